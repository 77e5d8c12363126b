/*
 * Checks the words and choices shown to the player: numbers in three notations, the summary of
 * time away, the upgrade advice and the sentence about what holds the park back. Tables of cases
 * run through static functions, with upgrades built by Choice and Plan and handed straight to the
 * advisor or the sentence, so no park is simulated. Notation style and locale are shared by the
 * whole process, so a test that changes them must put them back.
 */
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

// Sets the shared style for one scope and resets it even when the scope is left early. The end
// sets Letters, not the style found before, so an inner scope would leave an outer one in Letters.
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
    // Letters keep one decimal, the other two styles three significant digits, and trailing zeros
    // are dropped: 123456 is 123.5K, 1.23e5 or 123e3. Letter a stands for 1e15; 1e99 is 28 factors
    // of 1000 further, and since aa follows z, that is ac.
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
    // Saved by name so the locale can be set back before the final check, leaving later tests
    // untouched whatever its outcome.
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
    // Both times are in seconds: 8040 is 2 h 14 min, 90000 is one day and one hour. Paid equal to
    // away reads as all the time, a boost with 0 s left is not named, and remaining seconds round
    // up, so 59.2 shows as 01:00.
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

// The plan figures start as copies of the single level's, so a choice ranks the same by either
// pair until Plan replaces them.
UpgradeChoice Choice(int zone, UpgradeKind kind, double price, double gain, int levelNeeded = 0) {
    UpgradeChoice choice;
    choice.zone = zone;
    choice.kind = kind;
    choice.price = price;
    choice.gain = gain;
    choice.planPrice = price;
    choice.planGain = gain;
    choice.playerLevelNeeded = levelNeeded;
    return choice;
}
// An upgrade that pays only over `levels` levels costing `planPrice` in all.
UpgradeChoice Plan(UpgradeChoice choice, int levels, double planPrice, double planGain) {
    // The argument is a copy, and its price and gain stay those of one level, so a plan may gain
    // nothing at its first level yet pay overall.
    choice.planLevels = levels;
    choice.planPrice = planPrice;
    choice.planGain = planGain;
    return choice;
}

TEST(UpgradeAdvisor, BestAffordableTakesTheMostIncomePerGoldAndTheCheaperOfATie) {
    struct Case {
        const char* what;
        std::vector<UpgradeChoice> options;
        double gold;
        int best;  // index into options, -1 for none
    };
    // Ranked by gain over price: 4 / 200 = 0.02 beats 1 / 100 = 0.01. The price must be below the
    // gold, not equal to it, and the last case drops 50 / 100 because it needs level 9 while the
    // player is at 5.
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

// The report names the paid upgrade that earns the most per gold; of those within the flow
// model's margin of it, the one that adds the most income, so that a purchase shows in the
// takings rather than a cheap one whose gain is lost among the guests' chances.
TEST(UpgradeAdvisor, BestSingleNamesTheLargestGainAmongTheBestPerGold) {
    struct Case {
        const char* what;
        std::vector<UpgradeChoice> options;
        int best;  // index into options, -1 for none
    };
    // Gold plays no part here. 1700 / 6e6 is 2.83e-4 per gold and 1.9e4 / 7.3e7 is 2.60e-4, near
    // enough for the larger gain to win; 1.2e4 / 7.3e7 is 1.64e-4, only 0.58 of the best, and
    // loses. In the tie both cost 200 and the first listed is kept.
    const Case cases[] = {
        {"the best per gold", {Choice(0, UpgradeKind::Main1, 100, 1), Choice(1, UpgradeKind::Main1, 200, 4)}, 1},
        // 0.3 % of the income for 6 M, or 4 % for 73 M at nine tenths of its gain per gold.
        {"a far larger gain nearly as good per gold", {Choice(2, UpgradeKind::Sub2, 6e6, 1700), Choice(2, UpgradeKind::Main2, 7.3e7, 1.9e4)}, 1},
        {"a larger gain well below per gold", {Choice(2, UpgradeKind::Sub2, 6e6, 1700), Choice(2, UpgradeKind::Main2, 7.3e7, 1.2e4)}, 0},
        {"a tie goes to the cheaper", {Choice(0, UpgradeKind::Main1, 200, 2), Choice(1, UpgradeKind::Main2, 200, 2)}, 0},
        {"a free evolve is not named", {Choice(0, UpgradeKind::BoothEvolve, 0, 5), Choice(0, UpgradeKind::Main1, 100, 1)}, 1},
        {"no gain, none named", {Choice(0, UpgradeKind::Main3, 100, 0), Choice(1, UpgradeKind::Sub1, 50, -1)}, -1},
        {"a level not reached", {Choice(1, UpgradeKind::Decoration, 1000, 900, 9), Choice(0, UpgradeKind::Main1, 100, 1)}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const UpgradeChoice* best = UpgradeAdvisor::BestSingle(c.options, 5);
        if (c.best < 0) {
            EXPECT_EQ(best, nullptr);
        } else {
            EXPECT_EQ(best, &c.options[static_cast<std::size_t>(c.best)]);
        }
    }
}

// The sentence says where the park is held back, names the paid upgrade that earns the most per
// gold now, and the badge's plan when it is another.
TEST(ParkInsight, LimitSentenceNamesTheStageTheBestBuyAndThePlan) {
    const UpgradeChoice service = Choice(0, UpgradeKind::BoothService, 250, 3);
    // The kind alone does not fix the words: Main2 is cooking in zone 2 but vehicles in zone 0.
    const UpgradeChoice chinaCooking = Choice(2, UpgradeKind::Main2, 800, 2);
    const UpgradeChoice vehicles = Choice(0, UpgradeKind::Main2, 100, 5);
    const UpgradeChoice queue = Choice(1, UpgradeKind::Sub2, 1000, 1);
    // One level gains nothing, but 400 / 5000 = 0.08 per gold over 14 levels beats the vehicles' 5
    // / 100 = 0.05.
    const UpgradeChoice line = Plan(Choice(0, UpgradeKind::Main3, 100, 0), 14, 5000, 400);
    struct Case {
        LimitingStage limit;
        const UpgradeChoice* single;
        Advice advice;
        const char* sentence;
    };
    // The last field of the limit picks the wording: false tells how busy the stage is, true the
    // share of guests who find the queues full; for arrivals the share is not written. The advice
    // adds a clause when it is another choice than the single best, worded differently for a plan
    // over several levels.
    const Case cases[] = {
        {{"booths", "", 0.99, false}, &service, {&service, true},
         "The booths are busy 99 % of the time: faster service at the booths earns the most per gold"},
        {{"booths", "", 0.12, true}, &vehicles, {&line, true},
         "12 % of the arriving guests find the booth queues full: bigger vehicles earn the most per gold; over its "
         "next 14 levels a longer booth line pays more"},
        {{"stalls", "", 0.95, false}, &chinaCooking, {&chinaCooking, false},
         "The stalls are busy 95 % of the time: faster cooking in China earns the most per gold"},
        {{"stalls", "", 0.3, true}, &chinaCooking, {&queue, true},
         "30 % of the ticket holders find the food queues full: faster cooking in China earns the most per gold; a "
         "longer food queue in Japan is the best buy until then"},
        {{"arrivals", "", 0.5, false}, &vehicles, {&vehicles, true},
         "Every stage keeps up with the guests the vehicles bring: bigger vehicles earn the most per gold"},
        {{"arrivals", "", 0.5, false}, nullptr, {},
         "Every stage keeps up with the guests the vehicles bring: no upgrade would add income now"},
    };
    for (const Case& c : cases) EXPECT_EQ(ParkInsight::LimitSentence(c.limit, c.single, c.advice), c.sentence);
}

// The advice buys the best gain per gold when it can, something nearly as good when the best is
// out of reach, and otherwise names the best to save up for.
TEST(UpgradeAdvisor, AdviseBuysTheBestOrNearlyAsGoodElseSavesUp) {
    struct Case {
        const char* what;
        std::vector<UpgradeChoice> options;
        double gold;
        int choice;  // index into options, -1 for none
        bool affordable;
    };
    // Nearly as good is a matter of gain per gold: 0.006 against 0.01 is bought now, 0.004 is not,
    // and the best is named with affordable false. Plans count as a whole, so 40 / 1000 = 0.04
    // beats 0.01 although the next level gains nothing.
    const Case cases[] = {
        {"the best is affordable", {Choice(0, UpgradeKind::Main1, 100, 1), Choice(1, UpgradeKind::Main1, 200, 4)}, 1000, 1, true},
        {"nearly as good now", {Choice(0, UpgradeKind::Main1, 100, 0.6), Choice(1, UpgradeKind::Main1, 2000, 20)}, 1000, 0, true},
        {"save up for the best", {Choice(0, UpgradeKind::Main1, 100, 0.4), Choice(1, UpgradeKind::Main1, 2000, 20)}, 1000, 1, false},
        {"nothing affordable", {Choice(0, UpgradeKind::Main1, 100, 1)}, 50, 0, false},
        {"no gain anywhere", {Choice(0, UpgradeKind::Main3, 100, 0)}, 1000, -1, false},
        {"a level not reached", {Choice(1, UpgradeKind::Decoration, 10, 50, 9), Choice(0, UpgradeKind::Main1, 100, 1)}, 1000, 1, true},
        // One booth-line level adds nothing; fourteen open the next booth and pay best per gold.
        {"a plan over several levels", {Choice(0, UpgradeKind::Main1, 100, 1), Plan(Choice(0, UpgradeKind::Main3, 50, 0), 14, 1000, 40)}, 1000, 1, true},
        {"a free evolve first", {Choice(0, UpgradeKind::Main1, 100, 1), Choice(0, UpgradeKind::BoothEvolve, 0, 0.1)}, 10, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Advice advice = UpgradeAdvisor::Advise(c.options, c.gold, 5);
        if (c.choice < 0) {
            // Null stands for no gain at all; too little gold still yields a choice, marked as not
            // affordable.
            EXPECT_EQ(advice.choice, nullptr);
        } else {
            EXPECT_EQ(advice.choice, &c.options[static_cast<std::size_t>(c.choice)]);
            EXPECT_EQ(advice.affordable, c.affordable);
        }
    }
}

}  // namespace
}  // namespace game::test
