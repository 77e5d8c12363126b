#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Locale.h"
#include "game/economy/IdleNumber.h"
#include "game/economy/NumberNotation.h"
#include "game/insight/AwaySummary.h"
#include "game/insight/ParkInsight.h"
#include "game/insight/UpgradeAdvisor.h"

namespace game::test {
namespace {

using Style = NumberNotation::Style;

class NotationScope {
public:
    explicit NotationScope(Style style) { NumberNotation::Set(style); }
    ~NotationScope() { NumberNotation::Set(Style::Letters); }
};

TEST(NumberNotation, EveryStyleWritesTheSameAmounts) {
    struct Case {
        double value;
        const char* letters;
        const char* scientific;
        const char* engineering;
    };
    const Case cases[] = {
        {0, "0", "0", "0"},
        {999, "999", "999", "999"},  // below 1000 all three read alike
        {0.05, "0.1", "0.1", "0.1"},
        {1500, "1.5K", "1.5e3", "1.5e3"},
        {12345, "12.3K", "1.23e4", "12.3e3"},
        {123456, "123.5K", "1.23e5", "123e3"},
        {1234567, "1.2M", "1.23e6", "1.23e6"},
        {99960, "100K", "1e5", "100e3"},        // rounding carries into the next digit
        {999999, "1M", "1e6", "1e6"},      // and into the next unit
        {-2500, "-2.5K", "-2.5e3", "-2.5e3"},
        {2.5e15, "2.5a", "2.5e15", "2.5e15"},
        {4.56e100, "45.6ac", "4.56e100", "45.6e99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::pair<Style, const char*> expected[] = {
            {Style::Letters, c.letters}, {Style::Scientific, c.scientific}, {Style::Engineering, c.engineering}};
        for (const auto& [style, text] : expected) {
            NotationScope scope(style);
            IdleNumber number(c.value, 0);
            EXPECT_EQ(number.ToString(), text) << NumberNotation::Name(style);
        }
    }
}

TEST(NumberNotation, FollowsTheLocaleDecimalSeparator) {
    const std::string previous = engine::Locale::Current().name;
    ASSERT_TRUE(engine::Locale::SetCurrent("de-DE"));
    NotationScope scope(Style::Engineering);
    IdleNumber number(12345, 0);
    const std::string text = number.ToString();
    engine::Locale::SetCurrent(previous);
    EXPECT_EQ(text, "12" + engine::Locale::Find("de-DE")->decimalSeparator + "3e3");
}

TEST(AwaySummary, SaysHowLongAndWhichPartEarned) {
    struct Case {
        double away, paid;
        bool doubled;
        std::vector<AwaySummary::Boost> boosts;
        const char* line;
    };
    const Case cases[] = {
        {8040, 300, false, {}, "Away 2 h 14 min \u2014 the park earned for the first 5 min"},
        {300, 300, false, {}, "Away 5 min \u2014 the park earned all the time"},
        {90000, 300, true, {}, "Away 1 d 1 h \u2014 the park earned for the first 5 min at x2"},
        {3600, 120.5, false, {}, "Away 1 h \u2014 the park earned for the first 2 min"},  // the cap cut it short
        {600, 300, false, {{"x2 income", 90}, {"x2 speed", 0}},
         "Away 10 min \u2014 the park earned for the first 5 min. No boost ran out: x2 income resumes at 01:30"},
        {600, 300, false, {{"x2 income", 59.2}, {"x2 speed", 3725}},
         "Away 10 min \u2014 the park earned for the first 5 min. No boost ran out: x2 income resumes at 01:00, "
         "x2 speed resumes at 02:05"},
    };
    for (const Case& c : cases) EXPECT_EQ(AwaySummary::Line(c.away, c.paid, c.doubled, c.boosts), c.line);
}

UpgradeChoice Choice(int zone, UpgradeKind kind, double price, double gain, int levelNeeded = 0) {
    UpgradeChoice choice;
    choice.zone = zone;
    choice.kind = kind;
    choice.price = price;
    choice.gain = gain;
    choice.playerLevelNeeded = levelNeeded;
    return choice;
}

TEST(UpgradeAdvisor, BestAffordableTakesTheMostIncomePerGoldAndTheCheaperOfATie) {
    struct Case {
        const char* what;
        std::vector<UpgradeChoice> options;
        double gold;
        int best;  // index into options, -1 for none
    };
    const Case cases[] = {
        {"the best per gold", {Choice(0, UpgradeKind::Main1, 100, 1), Choice(1, UpgradeKind::Main1, 200, 4)}, 1000, 1},
        {"the best is out of reach", {Choice(0, UpgradeKind::Main1, 100, 1), Choice(1, UpgradeKind::Main1, 2000, 40)}, 1000, 0},
        {"gold equal to the price is not enough", {Choice(0, UpgradeKind::Main1, 100, 1)}, 100, -1},
        {"a tie goes to the cheaper", {Choice(0, UpgradeKind::Main1, 200, 2), Choice(1, UpgradeKind::Main2, 100, 1)}, 1000, 1},
        {"no gain, no mark", {Choice(0, UpgradeKind::Main3, 100, 0), Choice(1, UpgradeKind::Sub1, 50, -1)}, 1000, -1},
        {"a level not reached", {Choice(1, UpgradeKind::Decoration, 100, 50, 9), Choice(0, UpgradeKind::Main1, 100, 1)}, 1000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const UpgradeChoice* best = UpgradeAdvisor::BestAffordable(c.options, c.gold, 5);
        if (c.best < 0) {
            EXPECT_EQ(best, nullptr);
        } else {
            EXPECT_EQ(best, &c.options[static_cast<std::size_t>(c.best)]);
        }
    }
}

TEST(ParkInsight, LimitSentenceNamesTheStageAndTheUpgradeThatWidensIt) {
    const std::vector<UpgradeChoice> options = {
        Choice(0, UpgradeKind::Main1, 150, 0.4),         Choice(0, UpgradeKind::Main2, 100, 5),
        Choice(0, UpgradeKind::Main3, 100, 0),           Choice(0, UpgradeKind::BoothService, 250, 3),
        Choice(1, UpgradeKind::Main2, 500, 0.25),        Choice(1, UpgradeKind::Main3, 1000, 0.07),
        Choice(2, UpgradeKind::Main2, 800, 2),           Choice(1, UpgradeKind::Sub2, 1000, 0),
        Choice(2, UpgradeKind::Sub2, 900, 0),
    };
    struct Case {
        LimitingStage limit;
        const char* sentence;
    };
    const Case cases[] = {
        {{"booths", "", 0.99, false}, "The booths are busy 99 % of the time: faster service at the booths earns the most"},
        {{"booths", "", 0.12, true}, "12 % of the arriving guests find the booth queues full: a longer booth line earns the most"},
        {{"stalls", "", 0.95, false}, "The stalls are busy 95 % of the time: faster cooking in China earns the most"},
        {{"stalls", "", 0.3, true}, "30 % of the ticket holders find the food queues full: a longer food queue in China earns the most"},
        {{"arrivals", "", 0.5, false}, "Every stage keeps up with the guests the vehicles bring: bigger vehicles earn the most"},
    };
    for (const Case& c : cases) EXPECT_EQ(ParkInsight::LimitSentence(c.limit, options), c.sentence);
    EXPECT_EQ(ParkInsight::LimitSentence({"arrivals", "", 0.5, false}, {}),
              "Every stage keeps up with the guests the vehicles bring: every upgrade that widens it is at its maximum");
}

}  // namespace
}  // namespace game::test
