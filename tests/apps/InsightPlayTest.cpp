#include <string>

#include "ScriptPlayWorld.h"

namespace sim::test {
namespace {

// Figures by hand from the tables (gate row 1: vehicle of 1 guest every 10 + 3 s with the walk,
// booth 0 selling a 72 ticket every 5 s; Japan row 1: a 100 meal over 11 s of cooking and
// 3.365 s of walking):
//   new game: gate min(1 / 13.5, 1 / 5) x 72 = 5.33/s, Japan 100 / 14.365 = 6.96/s.
//   vehicle size 8 (8 to 45 guests, 26 on average): arrival 26 / 26 = 1/s, so the booth's 0.2/s
//   sets the gate at 0.2 x 72 = 14.4/s.
// Gain per gold of the affordable upgrades, new game: vehicle size (2 guests, 10.29/s) 4.95 for
// 100 = 0.0495; frequency 0.43 for 150; ticket price 0.81 for 200; Japan's food price 7.66 for
// 500 = 0.0153. With the vehicle at size 8: booth 0's ticket price 2.2 for 200 = 0.011, its
// service time 0.29 for 250; the frequency and the booth line add nothing to the gate's figure.
game::GameData Save(double gold, int vehicleSize = 1) {
    game::GameData save;
    save.playerData.gold = gold;
    save.gateData.transportSizeLvl = vehicleSize;
    return save;
}

class InsightPlay : public ScriptPlayWorld {};

TEST_F(InsightPlay, BestValueBadgeMarksTheAffordableUpgradeWithTheMostIncomePerGold) {
    struct Case {
        const char* what;
        game::GameData save;
        const char* button;  // null: no badge
    };
    const Case cases[] = {
        {"nothing affordable", Save(40), nullptr},
        {"vehicle size beats everything", Save(150), "GateButtonGroup/Main2Upgrade"},
        {"arrivals cover the booth: its ticket price", Save(210, 8), "GateButtonGroup/Booth1/Sub2Upgrade"},
        {"Japan's food price once it is affordable", Save(1000, 8), "JapanButtonGroup/Main1Upgrade"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session_.reset();
        WriteSave(c.save);
        ASSERT_TRUE(StartPlaying());
        Do("advance 1");
        const ordered_json mark = Insight()["bestValue"];
        if (c.button) {
            EXPECT_EQ(mark, c.button);
        } else {
            EXPECT_TRUE(mark.is_null()) << mark;
        }
    }
}

TEST_F(InsightPlay, BestValueBadgeFollowsTheWalletAndThePurchases) {
    WriteSave(Save(0));
    ASSERT_TRUE(StartPlaying());
    EXPECT_TRUE(Insight()["bestValue"].is_null());
    // Tickets sold fill the wallet; once it holds more than 100 the vehicle size is marked.
    ASSERT_TRUE(AdvanceUntil([](const ordered_json& s) { return s["gold"].get<double>() > 100.5; }, 120, 1));
    Do("advance 0.1");
    EXPECT_EQ(Insight()["bestValue"], "GateButtonGroup/Main2Upgrade");
    // Bought, it goes up a level and the mark leaves it (or the wallet no longer covers any upgrade).
    ASSERT_TRUE(Tap("GateButtonGroup/Main2Upgrade"));
    Do("advance 0.1");
    const ordered_json after = State();
    EXPECT_EQ(after["gate"]["transportSizeLvl"], 2);
    if (after["gold"].get<double>() <= 100.0) {
        EXPECT_TRUE(Insight()["bestValue"].is_null());
    }
}

TEST_F(InsightPlay, ReportShowsIncomeGuestsAndTheStageThatLimits) {
    struct Case {
        const char* what;
        game::GameData save;
        double gateIncome;  // by hand
        const char* gate;
        const char* total;
        double arrivingPerMinute;     // by hand: the gate's arrival rate
        const char* sentenceOpening;  // the limiting stage
        const char* sentenceEnd;      // the upgrade that widens it
    };
    const Case cases[] = {
        // Japan serves one guest per 14.4 s of walk and cooking (4.2 a minute), fewer than the 4.4
        // a minute the vehicle brings: its queue fills and sends ticket holders away.
        {"new game: Japan's queue overflows", Save(0), 72.0 / 13.5, "5.3/s", "12.3/s", 60.0 / 13.5,
         "of the ticket holders find the food queues full", ": a longer food queue in Japan earns the most"},
        {"big vehicle: the booth turns guests away", Save(0, 8), 14.4, "14.4/s", "21.4/s", 60.0,
         "of the arriving guests find the booth queues full", ": a longer booth line earns the most"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session_.reset();
        WriteSave(c.save);
        ASSERT_TRUE(StartPlaying());
        Do("advance-game 300");
        ASSERT_TRUE(Tap("ReportButton"));
        ASSERT_TRUE(HasPopup(State(), "ReportPopup"));
        const ordered_json figures = Insight()["report"];
        EXPECT_NEAR(figures["gateIncome"].get<double>(), c.gateIncome, 1e-4);
        EXPECT_NEAR(figures["areaIncome"][0].get<double>(), 100.0 / 14.365, 1e-4);
        EXPECT_EQ(WidgetText("GateIncomeValue"), c.gate);
        EXPECT_EQ(WidgetText("JapanIncomeValue"), "7/s");
        EXPECT_EQ(WidgetText("TotalIncomeValue"), c.total);
        EXPECT_EQ(WidgetText("ChinaIncomeValue"), "");  // a closed area has no line
        EXPECT_EQ(WidgetText("GuestsHeading"), "GUESTS PER MINUTE, LAST 5 MIN");
        const double arriving = std::stod(WidgetText("ArrivingValue"));
        // The vehicle's timing wobbles around the formula's rate.
        EXPECT_NEAR(arriving, c.arrivingPerMinute, c.arrivingPerMinute * 0.35);
        const double booths = std::stod(WidgetText("ServedAtBoothsValue"));
        EXPECT_LE(booths, arriving + 1.0);
        EXPECT_LE(std::stod(WidgetText("ServedInJapanValue")), booths + 1.0);
        const std::string sentence = WidgetText("ReportSentence");
        EXPECT_NE(sentence.find(c.sentenceOpening), std::string::npos) << sentence;
        EXPECT_EQ(sentence.substr(sentence.size() - std::string(c.sentenceEnd).size()), c.sentenceEnd) << sentence;
        ASSERT_TRUE(Tap("ReportCloseButton"));
        EXPECT_FALSE(HasPopup(State(), "ReportPopup"));
    }
}

TEST_F(InsightPlay, WelcomeBackSaysHowLongThePlayerWasAwayAndWhatEarned) {
    WriteSave(Save(0));
    ASSERT_TRUE(StartPlaying());
    Do("advance 5");
    // Away 2 h 14 min: the park pays for its first 5 minutes, 300 s x 12.29/s.
    Do("restart +8040");
    ASSERT_TRUE(AdvanceUntil([](const ordered_json& s) { return HasPopup(s, "WelcomeBackPopup"); }, 30, 0.5));
    EXPECT_EQ(WidgetText("WelcomeBack/AwaySummary"), "Away 2 h 14 min \u2014 the park earned for the first 5 min");
    EXPECT_EQ(WidgetText("WelcomeBackMoney"), "3.7K");
    EXPECT_EQ(WidgetText("WelcomeBackAdsMoney"), "11.1K");

    // A doubled income running when the player leaves: earned at x2, and the boost waits.
    ASSERT_TRUE(Tap("WelcomeBackClaimButton"));
    ASSERT_TRUE(AdvanceUntil([](const ordered_json& s) { return !HasPopup(s, "WelcomeBackPopup"); }, 10, 0.5));
    // The button takes a tap only while it stands in its slot; the ad then plays for a few seconds.
    auto boosted = [](const ordered_json& s) { return s["boosts"]["money"].get<double>() > 0; };
    for (int attempt = 0; attempt < 5 && !boosted(State()); ++attempt) {
        Tap("X2MoneyAdsButton");
        AdvanceUntil(boosted, 8, 0.5);
    }
    ASSERT_TRUE(boosted(State()));
    Do("restart +600");
    ASSERT_TRUE(AdvanceUntil([](const ordered_json& s) { return HasPopup(s, "WelcomeBackPopup"); }, 30, 0.5));
    const std::string line = WidgetText("WelcomeBack/AwaySummary");
    const std::string waiting = "Away 10 min \u2014 the park earned for the first 5 min at x2. No boost ran out: x2 income resumes at ";
    EXPECT_EQ(line.rfind(waiting, 0), 0u) << line;
    EXPECT_EQ(line.size(), waiting.size() + 5) << line;  // and the boost's "mm:ss"
}

// A game kept open in the background (a hidden tab, a minimised window, a phone's app switcher)
// pays for the time away when it comes back, as a restart after the same absence does; a short
// absence pays nothing, and nothing is paid twice.
TEST_F(InsightPlay, AReturnToAKeptGamePaysAsARestartDoes) {
    struct Case {
        double away;
        const char* summary;  // null: no welcome back
        const char* money;
    };
    const Case cases[] = {
        {8060, "Away 2 h 14 min \u2014 the park earned for the first 5 min", "3.7K"},
        {299, nullptr, nullptr},
        {310, "Away 5 min \u2014 the park earned for the first 5 min", "3.7K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        session_.reset();
        WriteSave(Save(0));
        ASSERT_TRUE(StartPlaying());
        Do("advance 5");
        Do("pause");
        Do("advance " + std::to_string(c.away));
        Do("resume");
        Do("advance 0.5");
        if (!c.summary) {
            EXPECT_FALSE(HasPopup(State(), "WelcomeBackPopup"));
            continue;
        }
        ASSERT_TRUE(HasPopup(State(), "WelcomeBackPopup"));
        EXPECT_EQ(WidgetText("WelcomeBack/AwaySummary"), c.summary);
        EXPECT_EQ(WidgetText("WelcomeBackMoney"), c.money);
        Do("advance 1");
        const double before = State()["gold"].get<double>();
        ASSERT_TRUE(Tap("WelcomeBackClaimButton"));
        ASSERT_TRUE(AdvanceUntil([](const ordered_json& s) { return !HasPopup(s, "WelcomeBackPopup"); }, 10, 0.5));
        Do("advance 3");
        EXPECT_GE(State()["gold"].get<double>() - before, 3600.0);  // 300 s at 12.29/s, sales aside
        // Back again at once: the absence was paid already.
        Do("pause");
        Do("advance 20");
        Do("resume");
        Do("advance 0.5");
        EXPECT_FALSE(HasPopup(State(), "WelcomeBackPopup"));
    }
}

// Left again while the park is still loading after a long absence: the welcome back still pays
// that absence once the park is up.
TEST_F(InsightPlay, LeavingDuringTheLoadingKeepsTheAbsenceToPay) {
    WriteSave(Save(0));
    ASSERT_TRUE(StartPlaying());
    Do("advance 5");
    Do("restart +8060");
    // The park's scene is there, its opening still to come.
    ASSERT_TRUE(AdvanceUntil([](const ordered_json& s) { return s["scene"] == "BehaviourTest"; }, 30, 0.1));
    ASSERT_FALSE(HasPopup(State(), "WelcomeBackPopup"));
    Do("pause");
    Do("advance 30");
    Do("resume");
    ASSERT_TRUE(AdvanceUntil([](const ordered_json& s) { return HasPopup(s, "WelcomeBackPopup"); }, 30, 0.5));
    EXPECT_EQ(WidgetText("WelcomeBack/AwaySummary"), "Away 2 h 14 min \u2014 the park earned for the first 5 min");
}

}  // namespace
}  // namespace sim::test
