/*
 * Checks how a guest handles walking orders and the callback tied to each: it runs once on
 * arrival, and is dropped when a newer order replaces it or the guest is switched off. Guests are
 * reused after being switched off, so nothing of an old order may survive into the next visit. The
 * tests log callback names in the order they run and look at the guest's pending list between
 * steps.
 */
#include "game/park/MyAIPath.h"

#include <gtest/gtest.h>

#include <vector>

#include "ParkTestWorld.h"

namespace game::test {
namespace {

class MyAIPathTest : public ParkTestWorld {
protected:
    std::vector<std::string> calls;
    MyAIPath::Callback Record(std::string name) {
        // The name is copied into the callback, because it runs long after Record has returned.
        return [this, name] { calls.push_back(name); };
    }
};

TEST_F(MyAIPathTest, NewOrderWhileWalkingCancelsThePreviousCallback) {
    MyAIPath& guest = MakeGuest({0, 0, 0});
    guest.MoveTo({4, 0, 0}, Record("a"));
    // Ten frames are too few to cover 4 units, so the second order arrives in mid-walk.
    Frames(10);
    guest.MoveTo({-2, 0, 0}, Record("b"));
    Run(4.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
    EXPECT_LT(Flat(guest.transform().position(), {-2, 0, 0}), 0.25f);
    EXPECT_TRUE(guest.subEventList.empty());
    EXPECT_FALSE(guest.almostReachedDest);
}

TEST_F(MyAIPathTest, OrderGivenInsideACallbackBecomesTheNextCallback) {
    MyAIPath& guest = MakeGuest({0, 0, 0});
    guest.MoveTo({1, 0, 0}, [&] {
        calls.push_back("a");
        guest.MoveTo({1, 0, 3}, Record("b"));
    });
    Run(1.0);
    ASSERT_EQ(calls, (std::vector<std::string>{"a"}));
    // Clearing up after the first callback must leave the order it has just given: one entry, the
    // new one.
    ASSERT_EQ(guest.subEventList.size(), 1u);
    EXPECT_EQ(guest.almostReachedDest, guest.subEventList.front());
    Run(3.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(guest.subEventList.empty());
    // Standing still afterwards runs nothing again.
    Run(1.0);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(MyAIPathTest, CallbackThatReturnsTheGuestLeavesItClean) {
    MyAIPath& guest = MakeGuest({0, 0, 0});
    guest.MoveTo({1, 0, 0}, [&] {
        calls.push_back("out");
        // The guest is switched off from inside its own callback, while its arrival is still being
        // handled.
        guest.gameObject().SetActive(false);
    });
    Run(1.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"out"}));
    EXPECT_FALSE(guest.gameObject().activeSelf());
    EXPECT_FALSE(guest.almostReachedDest);

    // Taken again: a plain walk runs nothing, the next order's callback runs once.
    guest.transform().SetPosition({5, 0, 5});
    guest.gameObject().SetActive(true);
    // An order without a callback: a leftover from the earlier visit would show up here as an
    // extra call.
    guest.MoveTo({6, 0, 5});
    Run(1.0);
    EXPECT_EQ(calls.size(), 1u);
    guest.MoveTo({6, 0, 7}, Record("next"));
    Run(2.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"out", "next"}));
}

TEST_F(MyAIPathTest, GuestReturnedWhileWalkingDropsItsCallback) {
    MyAIPath& guest = MakeGuest({0, 0, 0});
    guest.MoveTo({5, 0, 0}, Record("stale"));
    Frames(5);
    // Switched off before arrival, so the pending callback must go at this point and not run at
    // the next destination.
    guest.gameObject().SetActive(false);
    EXPECT_FALSE(guest.almostReachedDest);
    guest.gameObject().SetActive(true);
    guest.MoveTo({0, 0, 2}, Record("fresh"));
    Run(3.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"fresh"}));
    EXPECT_TRUE(guest.subEventList.empty());
}

TEST_F(MyAIPathTest, RandomPointStaysWithinTenUnitsOnTheGuestsHeight) {
    MyAIPath& guest = MakeGuest({3, 0.5f, -2});
    for (int i = 0; i < 200; ++i) {
        const glm::vec3 p = guest.PickRandomPoint();
        EXPECT_FLOAT_EQ(p.y, 0.5f);
        // The distance is measured on the ground plane; the tiny extra allows for float rounding.
        EXPECT_LE(Flat(p, {3, 0.5f, -2}), 10.0f + 1e-4f);
    }
    guest.UpdateSpeed(1.5f);
    EXPECT_FLOAT_EQ(guest.maxSpeed(), 1.5f);
}

}  // namespace
}  // namespace game::test
