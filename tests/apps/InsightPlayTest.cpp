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

class InsightPlay : public ScriptPlayWorld {
protected:
    // The widget is on show and takes taps (by its tap name or a path end).
    bool Interactable(const std::string& name) {
        const ordered_json answer = Do("widgets");
        for (const auto& widget : answer["widgets"]) {
            const std::string tap = widget["tap"].get<std::string>();
            if (tap == name || (name.size() > tap.size() && name.compare(name.size() - tap.size(), tap.size(), tap) == 0 &&
                                name[name.size() - tap.size() - 1] == '/'))
                return widget["interactable"].get<bool>();
        }
        return false;
    }
};

// The mark stands on the advice's upgrade: bought now when it is the best per gold or nearly as
// good, else the one to save up for; on another zone's panel its tab carries the mark.
TEST_F(InsightPlay, BestValueBadgeMarksTheAdvicesUpgradeOrItsZonesTab) {
    struct Case {
        const char* what;
        game::GameData save;
        const char* mark;
        bool affordable;
        const char* afterTab;  // the tab to press, then the button the mark moves to; null: none
        const char* button;
    };
    const Case cases[] = {
        {"saving up for the vehicle size", Save(40), "GateButtonGroup/Main2Upgrade", false, nullptr, nullptr},
        {"vehicle size beats everything", Save(150), "GateButtonGroup/Main2Upgrade", true, nullptr, nullptr},
        // Arrivals cover the booth: its ticket price is nearly as good per gold as Japan's food
        // price, which the wallet does not cover yet.
        {"the ticket price while saving would take long", Save(210, 8), "GateButtonGroup/Booth1/Sub2Upgrade", true,
         nullptr, nullptr},
        {"Japan's food price, on Japan's tab", Save(1000, 8), "Navigation/Japan", true, "Navigation/Japan",
         "JapanButtonGroup/Main1Upgrade"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session_.reset();
        WriteSave(c.save);
        ASSERT_TRUE(StartPlaying());
        Do("advance 1");
        ordered_json insight = Insight();
        EXPECT_EQ(insight["bestValue"], c.mark);
        EXPECT_EQ(insight["bestValueAffordable"], c.affordable);
        if (!c.afterTab) continue;
        ASSERT_TRUE(Tap(c.afterTab));
        Do("advance 2");
        EXPECT_EQ(Insight()["bestValue"], c.button);
    }
}

TEST_F(InsightPlay, BestValueBadgeFollowsTheWalletAndThePurchases) {
    WriteSave(Save(0));
    ASSERT_TRUE(StartPlaying());
    Do("advance 0.5");
    // An empty wallet: the mark names the upgrade to save up for.
    EXPECT_EQ(Insight()["bestValue"], "GateButtonGroup/Main2Upgrade");
    EXPECT_EQ(Insight()["bestValueAffordable"], false);
    // Tickets sold fill the wallet; once it holds more than 100 the vehicle size can be bought.
    ASSERT_TRUE(AdvanceUntil([](const ordered_json& s) { return s["gold"].get<double>() > 100.5; }, 120, 1));
    Do("advance 0.1");
    EXPECT_EQ(Insight()["bestValue"], "GateButtonGroup/Main2Upgrade");
    EXPECT_EQ(Insight()["bestValueAffordable"], true);
    // Bought, it goes up a level and the mark moves on at once.
    ASSERT_TRUE(Tap("GateButtonGroup/Main2Upgrade"));
    Do("advance 0.1");
    EXPECT_EQ(State()["gate"]["transportSizeLvl"], 2);
    EXPECT_EQ(Insight()["bestValueAffordable"], false);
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
        const char* sentenceEnd;      // the upgrade the advice names
        const char* upgrade;          // its widget
        const char* difference = "";  // the report's line on a zone far from its computed income
        double japanIncome = 100.0 / 14.365;
        const char* japan = "7/s";
    };
    game::GameData bigStall = Save(0, 8);
    bigStall.japanStall.stallLvl = 10;  // four stands, 9 % on the price
    bigStall.japanStall.foodPriceLvl = 6;
    const Case cases[] = {
        // Japan serves one guest per 14.4 s of walk and cooking (4.2 a minute), fewer than the 4.4
        // a minute the vehicle brings: its queue fills and sends ticket holders away.
        // More guests sell more tickets; a longer queue in Japan would only hold guests its stall
        // cannot serve.
        {"new game: Japan's queue overflows", Save(0), 72.0 / 13.5, "5.3/s", "12.3/s", 60.0 / 13.5,
         "of the ticket holders find the food queues full", ": bigger vehicles earn the most per gold",
         "GateButtonGroup/Main2Upgrade"},
        // The booth sells all it can and Japan's stall serves all it can: dearer food earns most.
        {"big vehicle: the booth turns guests away", Save(0, 8), 14.4, "14.4/s", "21.4/s", 60.0,
         "of the arriving guests find the booth queues full", ": dearer food in Japan earns the most per gold",
         "JapanButtonGroup/Main1Upgrade"},
        // The panel counts one stand; the booth's guests keep two or three of the four busy.
        {"four stands", bigStall, 14.4, "14.4/s", "69/s", 60.0, "of the arriving guests find the booth queues full",
         nullptr, nullptr, "Japan: 54.6/s possible, ", 720.0 * 1.09 / 14.365, "54.6/s"},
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
        EXPECT_NEAR(figures["areaIncome"][0].get<double>(), c.japanIncome, 1e-3);
        EXPECT_EQ(WidgetText("GateIncomeValue"), c.gate);
        EXPECT_EQ(WidgetText("JapanIncomeValue"), c.japan);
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
        if (c.sentenceEnd) {
            EXPECT_EQ(sentence.substr(sentence.size() - std::string(c.sentenceEnd).size()), c.sentenceEnd) << sentence;
            // The sentence names the upgrade, which the script names as its widget.
            EXPECT_EQ(figures["upgrade"], c.upgrade);
        }
        // Beside each computed income, what the sales paid; a zone far from its figure says why.
        for (const char* line : {"GateIncomeNow", "JapanIncomeNow", "TotalIncomeNow"}) {
            const std::string now = WidgetText(line);
            ASSERT_GE(now.size(), 3u) << line;
            EXPECT_EQ(now.substr(now.size() - 2), "/s") << line;
        }
        std::string differences;
        for (const auto& line : figures["differences"]) differences += (differences.empty() ? "" : "\n") + line.get<std::string>();
        EXPECT_EQ(WidgetText("ReportDifferencesText"), differences);
        EXPECT_EQ(differences.find(c.difference) != std::string::npos, true) << differences;
        EXPECT_EQ(differences.empty(), *c.difference == 0) << differences;
        ASSERT_TRUE(Tap("ReportCloseButton"));
        EXPECT_FALSE(HasPopup(State(), "ReportPopup"));
    }
}

// Booths 2 and 3 can be raised before the booth line builds them: their buttons say when they
// open and wear the locked look, never carry the badge, and still buy.
TEST_F(InsightPlay, UpgradesOfBoothsNotYetBuiltLookForLaterAndStillBuy) {
    struct Case {
        int boothLine;
        const char* booth2Note;  // empty: booth 2 stands open
        const char* booth3Note;
    };
    const Case cases[] = {{1, "OPENS AT LINE 8", "OPENS AT LINE 15"}, {8, "", "OPENS AT LINE 15"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boothLine);
        session_.reset();
        game::GameData save = Save(1e6);
        save.gateData.boothLineLvl = c.boothLine;
        WriteSave(save);
        ASSERT_TRUE(StartPlaying());
        Do("advance 1");
        const std::pair<const char*, const char*> booths[] = {{"Booth2", c.booth2Note}, {"Booth3", c.booth3Note}};
        for (const auto& [booth, note] : booths) {
            for (const char* button : {"Sub1Upgrade", "Sub2Upgrade"}) {
                const std::string name = std::string("GateButtonGroup/") + booth + "/" + button;
                EXPECT_EQ(WidgetText(name + "/Later"), note) << name;
                EXPECT_TRUE(Interactable(name)) << name;  // still buyable
                EXPECT_NE(Insight()["bestValue"], name);
            }
        }
        // Still buyable: the service of a booth not yet built goes up a level.
        const int before = State()["gate"]["boothCdTimeLvl"][2].get<int>();
        ASSERT_TRUE(Tap("GateButtonGroup/Booth3/Sub1Upgrade"));
        Do("advance 0.1");
        EXPECT_EQ(State()["gate"]["boothCdTimeLvl"][2].get<int>(), before + 1);
    }
}

// Once the lines have settled, what the sales pay over the report's window is what the flow
// model works out from the levels, zone by zone: the check that the advice rests on the park's
// real flow.
TEST_F(InsightPlay, TheSalesBearTheFlowModelOut) {
    game::GameData busy = Save(0, 8);  // the booth turns guests away
    busy.japanStall.stallLvl = 10;     // four stands
    busy.japanStall.foodPriceLvl = 6;
    game::GameData china = Save(0, 5);
    china.playerData.level = 20;
    china.gateData.boothLineLvl = 9;
    china.chinaStall.isUnlocked = true;
    struct Case {
        const char* what;
        game::GameData save;
    };
    const Case cases[] = {{"new game", Save(0)}, {"busy gate, big stall", busy}, {"two booths, China open", china}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session_.reset();
        WriteSave(c.save);
        ASSERT_TRUE(StartPlaying());
        Do("advance-game 450");  // the window holds the last 5 minutes, past the lines' first fill
        const ordered_json r = Insight()["report"];
        const double total = r["modelTotalIncome"].get<double>();
        EXPECT_NEAR(r["measuredTotalIncome"].get<double>(), total, 0.15 * total) << r.dump();
        EXPECT_NEAR(r["measuredGateIncome"].get<double>(), r["modelGateIncome"].get<double>(),
                    0.15 * r["modelGateIncome"].get<double>());
        for (int id = 0; id < 2; ++id)
            EXPECT_NEAR(r["measuredAreaIncome"][id].get<double>(), r["modelAreaIncome"][id].get<double>(),
                        0.2 * r["modelAreaIncome"][id].get<double>() + 0.5)
                << id;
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
