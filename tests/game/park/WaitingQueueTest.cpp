/*
 * Checks a three-slot waiting queue in a simulated park world: guests start at set distances,
 * simulated time runs, and slot order, final positions and the count of front arrivals are
 * compared.
 */
#include "game/park/WaitingQueue.h"

#include <gtest/gtest.h>

#include "ParkTestWorld.h"

namespace game::test {
namespace {

using WaitingQueueTest = ParkTestWorld;

// The plain queue keeps the line rules of the scene queue over a fixed list of slots.
TEST_F(WaitingQueueTest, OrdersByArrivalAndWalksUpAfterTheFrontIsTaken) {
    WaitingQueue queue(Line(3));
    EXPECT_EQ(queue.entrancePosition(), glm::vec3(-2, 0, 0));
    int front = 0;
    engine::ScopedConnection onGuestArrivedAtFrontOfQueueConnection =
        queue.OnGuestArrivedAtFrontOfQueue.Subscribe([&] { ++front; });
    MyAIPath& a = MakeGuest({-12, 0, 0}, "A");
    MyAIPath& b = MakeGuest({-4, 0, 0}, "B");
    queue.AddGuest(a);
    queue.AddGuest(b);
    MyAIPath& c = MakeGuest({-30, 0, 0}, "C");
    queue.AddGuest(c);
    // All three slots are taken although nobody has walked yet, so guests on their way count too.
    EXPECT_FALSE(queue.CanAddGuest());
    Run(8.0);
    // B was added after A but starts at x = -4, not -12, so it reaches the entrance first and gets
    // index 0.
    EXPECT_EQ(queue.guestAiList[0]->GetGuest(), &b);
    EXPECT_EQ(queue.guestAiList[1]->GetGuest(), &a);
    EXPECT_EQ(front, 1);

    EXPECT_EQ(queue.GetFirstInQueue(), &b);
    b.MoveTo({4, 0, 4}, [] {});
    Run(2.0);
    EXPECT_LT(Flat(a.transform().position(), {0, 0, 0}), 0.25f);
    EXPECT_EQ(front, 2);
    Run(12.0);
    EXPECT_EQ(queue.guestAiList[1]->GetGuest(), &c);
    EXPECT_LT(Flat(c.transform().position(), {-1, 0, 0}), 0.25f);
}

}  // namespace
}  // namespace game::test
