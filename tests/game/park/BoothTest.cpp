/*
 * Checks a ticket booth by running it in a simulated world and reading back gold, experience,
 * queue contents and who holds each stand. The fixture builds the economy objects, the HUD and an
 * exit first, then assembles booths in code. Guests are put straight into a booth's line or handed
 * to its routing call, and time moves on only when a test advances frames or seconds. The expected
 * numbers rest on a base price of 70 and a service time of 6 seconds, so changing either default
 * breaks many of these tests.
 */
#include "game/park/Booth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ParkTestWorld.h"
#include "engine/core/Random.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UserLevel.h"
#include "game/hud/FloatingText.h"
#include "game/hud/UIManager.h"
#include "game/park/Lane.h"
#include "game/park/Stand.h"
#include "support/EventRaise.h"

namespace game::test {
namespace {

class BoothTest : public ParkTestWorld {
protected:
    // The economy objects and the HUD exist before a test makes its booth. The exit at z = 12 is
    // the point BoothRoute measures a leaving guest against.
    BoothTest() {
        gold = &engine::GameObject::Create("gold").AddComponent<GoldManager>();
        level = &engine::GameObject::Create("level").AddComponent<UserLevel>();
        hud = &engine::GameObject::Create("hud").AddComponent<UIManager>();
        exitPoint = &engine::GameObject::Create("exit");
        exitPoint->transform().SetPosition({0, 0, 12});
    }

    // The stand's own transform doubles as its waiting position, so a guest is served exactly at
    // `at`. Booths here sit at the origin, which makes positions under them equal to world
    // positions.
    Stand& MakeStand(engine::GameObject& parent, glm::vec3 at, const std::string& name) {
        engine::GameObject& object = engine::GameObject::Create(name, &parent);
        object.transform().SetPosition(at);
        Stand& stand = object.AddComponent<Stand>();
        stand.waitPos = &object.transform();
        return stand;
    }

    // A booth with its line along -x from (-1, 0, 0) and `stands` spots at x = 0, 1, 2 ... z = 1.
    Booth& MakeBooth(int stands, int lineSize = 4) {
        engine::GameObject& object = engine::GameObject::Create("booth");
        // The object stays inactive until its queue, lanes, stands and exit are wired up, so
        // activating it at the end of this method finds a complete booth rather than empty lists.
        object.SetActive(false);
        WaitingQueue1& queue = object.AddComponent<WaitingQueue1>();
        // Six slots are laid out whatever the line size; `lineSize` goes only into defaultSize.
        for (glm::vec3 p : Line(6, {-1, 0, 0})) {
            engine::GameObject& marker = engine::GameObject::Create("slot", &object);
            marker.transform().SetPosition(p);
            queue.positionTFList.push_back(&marker.transform());
        }
        queue.defaultSize = lineSize;
        Lane& lane = object.AddComponent<Lane>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& piece = engine::GameObject::Create("lane", &object);
            // Lane pieces start hidden, so a visible one is the result of a lane upgrade.
            piece.SetActive(false);
            lane.laneList.push_back(&piece);
        }
        Booth& booth = object.AddComponent<Booth>();
        for (int i = 0; i < stands; ++i)
            booth.standList.push_back(&MakeStand(object, {static_cast<float>(i), 0, 1}, "stand"));
        // `exist` holds the way out. BoothRoute clears it again for its case without an exit.
        booth.exist = &exitPoint->transform();
        // The text is created under whatever parent the caller passes. The sale test looks it up
        // by the name "gold text" among the booth's children, so the name must match there.
        booth.floatingTextTemplate = ObjectTemplate([](engine::GameObject* parent) -> engine::GameObject& {
            engine::GameObject& text = engine::GameObject::Create("gold text", parent);
            text.AddComponent<FloatingText>();
            return text;
        });
        object.SetActive(true);
        return booth;
    }

    // The default start is 3 units behind the front slot at x = -1. The returned reference is what
    // tests compare with a stand's guest to tell who is being served.
    MyAIPath& Join(Booth& booth, glm::vec3 from = {-4, 0, 0}) {
        MyAIPath& guest = MakeGuest(from);
        booth.waitingQueue->AddGuest(guest);
        return guest;
    }

    double Gold() const { return gold->currentGold.getValue(); }

    // Seconds from the start of the stand's countdown to the end of the sale; `during` runs
    // once the countdown has begun.
    double TimeSale(Booth& booth, double goldAfter, void (*during)(Booth&) = nullptr) {
        // Both waits are capped, so a sale that doesn't happen ends in a wrong duration instead of
        // a hang. `goldAfter` is the total balance expected after the sale, not the price of that
        // sale: the second sale at 70 has to pass 140.
        Stand& stand = *booth.standList[0];
        for (int i = 0; i < 300 && !stand.timerIsRunning; ++i) Frames(1);
        const double started = engine::Time::time();
        if (during) during(booth);
        for (int i = 0; i < 600 && Gold() < goldAfter - 1e-6; ++i) Frames(1);
        return engine::Time::time() - started;
    }

    GoldManager* gold = nullptr;
    UserLevel* level = nullptr;
    UIManager* hud = nullptr;
    engine::GameObject* exitPoint = nullptr;
};

struct PriceCase {
    const char* name;
    // A plain function pointer, so the case's lambda can't capture and gets the booth as its
    // argument.
    void (*apply)(Booth&);
    double expected;
};

class BoothPrice : public BoothTest, public testing::WithParamInterface<PriceCase> {};

// The two bonuses add up before they multiply the base: 70 * (1 + 0.1 + 0.3) = 98. Compounding
// them would give 70 * 1.1 * 1.3 = 100.1, which the tolerance rejects.
TEST_P(BoothPrice, ChargesBaseTimesOnePlusBothBonuses) {
    Booth& booth = MakeBooth(1);
    GetParam().apply(booth);
    EXPECT_NEAR(booth.currentPrice.getValue(), GetParam().expected, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Bonuses, BoothPrice,
                         testing::Values(PriceCase{"BaseOnly", [](Booth&) {}, 70.0},
                                         PriceCase{"BothSlots",
                                                   [](Booth& b) {
                                                       b.UpdateTicketPricePercentage(0.1f, 0);
                                                       b.UpdateTicketPricePercentage(0.3f, 1);
                                                   },
                                                   98.0},
                                         PriceCase{"ZeroKeepsTheSlot",
                                                   [](Booth& b) {
                                                       b.UpdateTicketPricePercentage(0.1f, 0);
                                                       // A zero bonus leaves the slot as it was, so the
                                                       // price stays at 70 * 1.1 = 77 and does not fall
                                                       // back to 70.
                                                       b.UpdateTicketPricePercentage(0.0f, 0);
                                                   },
                                                   77.0},
                                         PriceCase{"NewBaseKeepsTheBonus",
                                                   [](Booth& b) {
                                                       b.UpdateTicketPricePercentage(0.1f, 0);
                                                       b.UpdateTicketPricePercentage(0.3f, 1);
                                                       // The new base is 2 with exponent 3, that is 2000,
                                                       // and the stored bonuses apply to it at once: 2000 *
                                                       // 1.4 = 2800.
                                                       b.UpdateTicketPrice(IdleNumber(2, 3));
                                                   },
                                                   2800.0}),
                         [](const testing::TestParamInfo<PriceCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(BoothTest, SalePaysThePriceOrDoubleAndOneExperienceEach) {
    Booth& booth = MakeBooth(1);
    booth.UpdateTicketPricePercentage(0.1f, 0);
    booth.UpdateTicketPricePercentage(0.3f, 1);
    Frames(1);
    // Experience is compared with this reading, so the test doesn't depend on the value a new game
    // starts with.
    const float startExperience = level->experience;
    Join(booth);
    Run(10.0);  // walk 3 units, 6 s of service
    EXPECT_NEAR(Gold(), 98.0, 1e-3);
    EXPECT_FLOAT_EQ(level->experience, startExperience + 1.0f);
    // The gold rises over the stand where the guest paid, not at the booth's origin.
    engine::GameObject* text = booth.gameObject().FindChild("gold text");
    ASSERT_NE(text, nullptr);
    const glm::vec3 stand = booth.standList[0]->transform().position();
    EXPECT_NEAR(text->transform().position().z, stand.z, 1e-3f);
    // The text may be shifted sideways by up to half a unit from the stand, while its z has to
    // match.
    EXPECT_LE(std::abs(text->transform().position().x - stand.x), 0.5f + 1e-3f);

    hud->OnClickX2Price(1);  // a minute of doubled income, as the shop grants it
    Join(booth);
    Run(10.0);
    // The balance is cumulative: 98 from the first sale plus 196 from the doubled one makes 294.
    // Experience still rises by one, as the boost touches gold alone.
    EXPECT_NEAR(Gold(), 98.0 * 3, 1e-3);
    EXPECT_FLOAT_EQ(level->experience, startExperience + 2.0f);
    EXPECT_NEAR(booth.currentPrice.getValue(), 98.0, 1e-3);  // the boost doubles the sale, not the price

    hud->remainingMoneyBoostCountdownTime = 0;  // the countdown runs out
    // Gives the HUD time to act on the expired countdown before the next guest pays. The third
    // sale then adds a plain 98, for 392 in total.
    Run(1.0);
    Join(booth);
    Run(10.0);
    EXPECT_NEAR(Gold(), 98.0 * 4, 1e-3);
}

// Guests join one second apart so that their sales end apart. At 6 s nobody has paid yet; at 8.7 s
// the first guest has paid 70 and the third has already taken over stand 0, while the second is
// still being served.
TEST_F(BoothTest, TwoFreeStandsServeTwoAtOnceAndTheThirdWhenOneFrees) {
    Booth& booth = MakeBooth(2);
    Frames(1);
    MyAIPath& a = Join(booth);
    Run(1.0);
    MyAIPath& b = Join(booth);
    Run(1.0);
    MyAIPath& c = Join(booth);
    Run(4.0);  // a and b are at the stands, c stands at the front of the line
    EXPECT_EQ(booth.standList[0]->guest, &a);
    EXPECT_EQ(booth.standList[1]->guest, &b);
    ASSERT_EQ(booth.waitingQueue->guestAiList.size(), 1u);
    EXPECT_EQ(booth.waitingQueue->guestAiList[0]->GetGuest(), &c);
    EXPECT_EQ(Gold(), 0.0);

    Run(2.7);  // a's sale has ended, b's not yet
    EXPECT_NEAR(Gold(), 70.0, 1e-6);
    EXPECT_TRUE(booth.waitingQueue->guestAiList.empty());
    EXPECT_EQ(booth.standList[0]->guest, &c);
    EXPECT_EQ(booth.standList[1]->guest, &b);
}

// The callback shortens the service to 4 s while a 6 s countdown is running. That countdown must
// finish at its old length, and the next guest gets the new one. Guests start on the front slot,
// which keeps the approach short.
TEST_F(BoothTest, ServiceTimeChangeAppliesFromTheNextGuest) {
    Booth& booth = MakeBooth(1, 1);
    Frames(1);
    Join(booth, {-1, 0, 0});
    const double first = TimeSale(booth, 70.0, [](Booth& b) { b.UpdateCDTimer(4.0f); });
    EXPECT_NEAR(first, 6.0, 0.1);
    Join(booth, {-1, 0, 0});
    EXPECT_NEAR(TimeSale(booth, 140.0), 4.0, 0.1);
}

struct RouteCase {
    const char* name;
    // Counts areas from the front of the list, so a value of 1 leaves China and Mexico closed even
    // when they have room.
    int openAreas;
    // The length also sets how many queues the booth gets, which lets a case list fewer areas than
    // it opens.
    std::vector<bool> roomInArea;  // Japan, China, Mexico
    bool hasExit;
    int joinsArea;  // -1: nobody joins
    bool leaves;    // walks out and goes back to the pool
};

class BoothRoute : public BoothTest, public testing::WithParamInterface<RouteCase> {};

TEST_P(BoothRoute, SendsTheGuestOnOrOut) {
    const RouteCase& c = GetParam();
    Booth& booth = MakeBooth(1);
    if (!c.hasExit) booth.exist = nullptr;
    std::vector<WaitingQueue1*> areas;
    for (std::size_t i = 0; i < c.roomInArea.size(); ++i) {
        WaitingQueue1& queue = MakeQueue(Line(1, {20.0f * (i + 1), 0, 0}), 1, false, "area");
        // Each area holds a single guest, so one filler is enough to make it full.
        if (!c.roomInArea[i]) queue.AddGuest(MakeGuest({20.0f * (i + 1), 0, 0}));
        areas.push_back(&queue);
        booth.nextWaitQueueList.push_back(&queue);
    }
    booth.totalAvailableNextWaitQueueList = c.openAreas;

    MyAIPath& guest = MakeGuest({0, 0, 0});
    // Routing takes effect within this call: the guest's place in a line is checked before any
    // frame runs.
    booth.TrySendGuestToNextStalls(guest);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        // A full area still contains its filler, so a non-empty line proves nothing; the last
        // entry has to be this guest.
        const bool joined =
            !areas[i]->guestAiList.empty() && areas[i]->guestAiList.back()->GetGuest() == &guest;
        EXPECT_EQ(joined, static_cast<int>(i) == c.joinsArea) << "area " << i;
    }
    Run(8.0);
    // A guest that joined an area stays active, and so does one with neither room nor exit. Only a
    // guest that has walked the 12 units out is inactive by now.
    EXPECT_EQ(!guest.gameObject().activeSelf(), c.leaves);
    if (c.leaves) {
        EXPECT_LT(Flat(guest.transform().position(), {0, 0, 12}), 0.25f);
    }
}

// The cases separate closed from full: an area with room is skipped while closed, and a full one
// is skipped while open. MoreOpenThanListed opens three areas with one in the list, so the count
// must not lead to reading past its end.
INSTANTIATE_TEST_SUITE_P(
    Areas, BoothRoute,
    testing::Values(RouteCase{"OnlyJapanOpen", 1, {true, true, true}, true, 0, false},
                    RouteCase{"JapanFullChinaClosed", 1, {false, true, true}, true, -1, true},
                    // The draw is over the open areas with room: only China.
                    RouteCase{"JapanFullChinaOpen", 2, {false, true, true}, true, 1, false},
                    RouteCase{"JapanAndChinaFullMexicoOpen", 3, {false, false, true}, true, 2, false},
                    RouteCase{"JapanFullMexicoClosed", 2, {false, false, true}, true, -1, true},
                    RouteCase{"AllFull", 3, {false, false, false}, true, -1, true},
                    RouteCase{"AllFullNoExit", 3, {false, false, false}, false, -1, false},
                    RouteCase{"MoreOpenThanListed", 3, {true}, true, 0, false}),
    [](const testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

TEST_F(BoothTest, OpenAreasAreSplitEvenly) {
    Booth& booth = MakeBooth(1);
    // Each line has room for 60, well above the 52 the check allows, so neither fills up and skews
    // the split.
    WaitingQueue1& japan = MakeQueue(Line(60, {30, 0, 0}), 60);
    WaitingQueue1& china = MakeQueue(Line(60, {30, 0, 10}), 60);
    booth.nextWaitQueueList = {&japan, &china};
    // One call has to open the second area too, or china would stay empty.
    booth.UpdateTotalAvailableNextWaitQueueList();
    for (int i = 0; i < 80; ++i) booth.TrySendGuestToNextStalls(MakeGuest({0, 0, 0}));
    // With an even draw the spread for 80 guests is about 4.5, so a margin of 12 allows for chance
    // yet still catches a clear bias. The sum below shows that nobody was sent to the exit.
    EXPECT_NEAR(static_cast<int>(japan.guestAiList.size()), 40, 12);
    EXPECT_EQ(japan.guestAiList.size() + china.guestAiList.size(), 80u);
}

// The gate manager prices every booth, open or not; a booth that opens later keeps those bonuses.
TEST_F(BoothTest, ClosedBoothKeepsItsBonusesWhenItOpens) {
    engine::GameObject& object = engine::GameObject::Create("late booth");
    object.SetActive(false);
    object.AddComponent<WaitingQueue1>();
    Booth& late = object.AddComponent<Booth>();
    // Both calls reach a booth that has not been active yet, so its start-up must not reset what
    // they stored: 100 * 1.1 = 110.
    late.UpdateTicketPricePercentage(0.1f, 0);
    late.UpdateTicketPrice(IdleNumber(100, 0));
    object.SetActive(true);
    EXPECT_NEAR(late.currentPrice.getValue(), 110.0, 1e-3);
    // The test never assigns the queue; the booth finds the one on its own object.
    EXPECT_EQ(late.GetQueue(), object.GetComponent<WaitingQueue1>());
}

TEST_F(BoothTest, OpenAreaCountStopsAtThree) {
    Booth& booth = MakeBooth(1);
    // The first area is open from the start, so three calls would reach 4 without the limit.
    for (int i = 0; i < 3; ++i) booth.UpdateTotalAvailableNextWaitQueueList();
    EXPECT_EQ(booth.totalAvailableNextWaitQueueList, 3);
}

TEST_F(BoothTest, EnablingHidesTheFenceAndLanesGrow) {
    engine::GameObject& fence = engine::GameObject::Create("fence");
    engine::GameObject& object = engine::GameObject::Create("closed booth");
    object.SetActive(false);
    object.AddComponent<WaitingQueue1>();
    Lane& lane = object.AddComponent<Lane>();
    for (int i = 0; i < 3; ++i) {
        lane.laneList.push_back(&engine::GameObject::Create("lane", &object));
        lane.laneList.back()->SetActive(false);
    }
    Booth& booth = object.AddComponent<Booth>();
    booth.fence = &fence;
    EXPECT_TRUE(fence.activeSelf());
    object.SetActive(true);
    EXPECT_FALSE(fence.activeSelf());

    // The first argument is the number of lanes shown: with 2, the pieces at index 0 and 1 are on
    // and index 2 stays hidden until the lanes are maxed out.
    booth.UpgradeLaneNLine(2, 1);
    EXPECT_TRUE(lane.laneList[1]->activeSelf());
    EXPECT_FALSE(lane.laneList[2]->activeSelf());
    booth.MaxOutLaneNLine();
    EXPECT_TRUE(lane.laneList[2]->activeSelf());
}

// Guests fed one at a time into a one-stand booth, so the decoration spot is free at every sale.
class BoothDecor : public BoothTest {
protected:
    // Sells to `guests` guests and returns how many of them stopped at the decoration. The gold
    // balance serves as the sales counter, with 1.0 of slack for rounding.
    int Stops(bool decorShown, int guests) {
        Booth& booth = MakeBooth(1);
        booth.UpdateCDTimer(3.0f);
        Stand& decor = MakeStand(booth.gameObject(), {3, 0, 3}, "decor");
        decor.gameObject().SetActive(decorShown);
        booth.decor1 = &decor;
        Frames(1);
        int stops = 0;
        MyAIPath* lastAtDecor = nullptr;
        int joined = 0;
        while (gold->currentGold.getValue() < 70.0 * guests - 1.0) {
            // The next guest is let in only once the line is empty and the stand is free, which
            // keeps one sale at a time.
            if (joined < guests && booth.waitingQueue->guestAiList.empty() &&
                booth.standList[0]->guest == nullptr) {
                Join(booth, {-1, 0, 0});
                ++joined;
            }
            Frames(1);
            // A visit lasts many frames, so it is counted only when the guest at the decoration
            // differs from the last one counted.
            if (decor.guest && decor.guest != lastAtDecor) {
                ++stops;
                lastAtDecor = decor.guest;
            }
        }
        // Lets a guest still at the decoration finish, so the check that the spot is released
        // holds for the last visit too.
        Run(4.0);
        EXPECT_EQ(decor.guest, nullptr);
        return stops;
    }
};

// At a rate of one in five, 40 guests would all pass by a working decoration only about once in
// 7,500 runs, so zero stops really does come from hiding it.
TEST_F(BoothDecor, HiddenDecorationIsNeverVisited) {
    EXPECT_EQ(Stops(false, 40), 0);
}

TEST_F(BoothDecor, ShownDecorationIsVisitedByAboutOneInFive) {
    // For 100 guests at one in five the mean is 20 and the spread 4, so the bounds of 8 and 34 lie
    // at least three spreads away.
    const int stops = Stops(true, 100);
    EXPECT_GE(stops, 8);
    EXPECT_LE(stops, 34);
}

// A stand a guest cannot reach is given up: the spot is free again and the guest leaves by the
// exit, while the booth's other stand goes on selling.
TEST_F(BoothTest, AGuestThatCannotReachItsStandFreesItAndLeaves) {
    // Everywhere but around the first stand at (0, 0, 1); the exit lane is open.
    WalkableOnly({{{-10.0f, 0.0f, -5.0f}, {-0.5f, 0.0f, 5.0f}},
                  {{0.5f, 0.0f, -5.0f}, {10.0f, 0.0f, 5.0f}},
                  {{-0.5f, 0.0f, 2.0f}, {0.5f, 0.0f, 20.0f}}});
    engine::LogCapture log;
    // Stand 0 at (0, 0, 1) falls in the gap between the walkable rectangles, while stand 1 at (1,
    // 0, 1) lies inside the second.
    Booth& booth = MakeBooth(2);
    Frames(1);
    MyAIPath& first = Join(booth);
    // A head start, so that the first guest is the one given the unreachable stand 0.
    Frames(10);
    MyAIPath& second = Join(booth);
    Run(3.0);
    // A stand is held from the moment a guest is sent to it, not from arrival, so the first guest
    // blocks it until it gives up.
    ASSERT_EQ(booth.standList[0]->guest, &first);
    ASSERT_EQ(booth.standList[1]->guest, &second);
    Run(6.0);
    EXPECT_EQ(booth.standList[0]->guest, nullptr);
    // Exactly one message: the second guest must reach its stand without giving up.
    EXPECT_EQ(Mentions(log, "gave up walking to booth stand"), 1);
    Run(10.0);
    EXPECT_FALSE(first.gameObject().activeSelf()) << "it left by the exit";
    EXPECT_NEAR(Gold(), 70.0, 1e-6) << "the other stand sold its ticket";
}

}  // namespace
}  // namespace game::test
