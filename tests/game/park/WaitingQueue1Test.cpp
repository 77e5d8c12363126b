/*
 * Checks the waiting line: who holds which slot, when the front event is raised, and what
 * resizing, pre-filling or an unreachable slot does to the guests. A guest added to the queue
 * walks to the entrance, which is the position of the last slot, and from there to the first free
 * slot. It counts towards the queue's capacity from the moment it is added. GetFirstInQueue takes
 * the front guest out and moves the rest up, after which the caller must give that guest its next
 * order.
 */
#include "game/park/WaitingQueue1.h"

#include <gtest/gtest.h>

#include <vector>

#include "ParkTestWorld.h"
#include "engine/core/Log.h"
#include "game/park/ObjectsPool.h"

namespace game::test {
namespace {

class WaitingQueue1Test : public ParkTestWorld {
protected:
    int frontEvents = 0;
    // Holds the subscriptions for as long as the fixture lives; a scoped connection that was
    // dropped at once would end the counting before the first event.
    std::vector<engine::ScopedConnection> kept;
    void CountFront(WaitingQueue1& queue) {
        kept.push_back(queue.OnGuestArrivedAtFrontOfQueue.Subscribe([this] { ++frontEvents; }));
    }
    // The index is not checked, so the queue must hold more guests than that.
    static MyAIPath* At(WaitingQueue1& queue, std::size_t index) {
        return queue.guestAiList[index]->GetGuest();
    }
};

TEST_F(WaitingQueue1Test, EmptyQueueHasRoomAndHandsOutNobody) {
    WaitingQueue1& queue = MakeQueue(Line(3), 2);
    EXPECT_TRUE(queue.CanAddGuest());
    EXPECT_EQ(queue.GetFirstInQueue(), nullptr);
    EXPECT_TRUE(queue.guestAiList.empty());
    // Three markers are given but the size is 2, so the slots are at x = 0 and x = -1 and the
    // entrance is at -1, not at the last marker.
    EXPECT_EQ(queue.positionList.size(), 2u);
    EXPECT_EQ(queue.entrancePosition(), glm::vec3(-1, 0, 0));
}

TEST_F(WaitingQueue1Test, GuestsWalkingToTheEntranceUseTheirPlaces) {
    WaitingQueue1& queue = MakeQueue(Line(5), 5);
    for (int i = 0; i < 3; ++i) queue.AddGuest(MakeGuest({-5.0f, 0, static_cast<float>(i)}));
    Run(4.0);
    // These two start too far away to arrive during the test. With the three already in line they
    // use up the five slots, although two slots still have nobody standing on them.
    queue.AddGuest(MakeGuest({-30, 0, 0}));
    queue.AddGuest(MakeGuest({-30, 0, 2}));
    EXPECT_EQ(queue.guestAiList[3]->state, GuestAI1::State::GoingToEntrancePos);
    EXPECT_FALSE(queue.CanAddGuest());
}

// A is added first but has 10 units to walk to the entrance at x = -2, while B has 2. The list
// starts in the order of adding, and B moves ahead of A when it reaches the entrance first.
TEST_F(WaitingQueue1Test, LineIsOrderedByArrivalAtTheEntrance) {
    WaitingQueue1& queue = MakeQueue(Line(3), 3);
    CountFront(queue);
    MyAIPath& a = MakeGuest({-12, 0, 0}, "A");
    MyAIPath& b = MakeGuest({-4, 0, 0}, "B");
    queue.AddGuest(a);
    queue.AddGuest(b);
    ASSERT_EQ(At(queue, 0), &a);

    Run(1.5);  // B is at the entrance, A still walking
    EXPECT_EQ(At(queue, 0), &b);
    EXPECT_EQ(At(queue, 1), &a);
    EXPECT_TRUE(queue.guestAiList[0]->IsWaitingInMiddle());
    EXPECT_FALSE(queue.guestAiList[1]->IsWaitingInMiddle());

    Run(1.5);  // B stands on slot 0
    EXPECT_LT(Flat(b.transform().position(), {0, 0, 0}), 0.25f);
    EXPECT_EQ(frontEvents, 1);

    Run(4.0);  // A reached the entrance later and took the next slot; no front event for it
    EXPECT_EQ(At(queue, 1), &a);
    EXPECT_LT(Flat(a.transform().position(), {-1, 0, 0}), 0.25f);
    EXPECT_EQ(frontEvents, 1);
}

TEST_F(WaitingQueue1Test, HandingOutTheFrontWalksTheLineUpAndRaisesTheFrontAgain) {
    WaitingQueue1& queue = MakeQueue(Line(3), 3);
    CountFront(queue);
    MyAIPath& first = MakeGuest({-3, 0, 0}, "first");
    queue.AddGuest(first);
    Run(2.0);
    MyAIPath& second = MakeGuest({-3, 0, 0}, "second");
    queue.AddGuest(second);
    Run(3.0);
    ASSERT_EQ(frontEvents, 1);
    ASSERT_LT(Flat(second.transform().position(), {-1, 0, 0}), 0.25f);

    EXPECT_EQ(queue.GetFirstInQueue(), &first);
    // The guest has already left the list and the next one is now in front, before a frame has
    // run. The second front event comes later, when that guest has walked to slot 0.
    first.MoveTo({5, 0, 5}, [] {});  // the owner's next order
    EXPECT_EQ(At(queue, 0), &second);
    Run(2.0);
    EXPECT_LT(Flat(second.transform().position(), {0, 0, 0}), 0.25f);
    EXPECT_EQ(frontEvents, 2);
}

TEST_F(WaitingQueue1Test, FrontGuestStillWalkingToTheEntranceIsHandedOut) {
    WaitingQueue1& queue = MakeQueue(Line(3), 3);
    MyAIPath& guest = MakeGuest({-20, 0, 0});
    queue.AddGuest(guest);
    Frames(3);
    EXPECT_EQ(queue.GetFirstInQueue(), &guest);
    EXPECT_TRUE(queue.guestAiList.empty());
    // Its entrance callback was retired by the owner's order: it never claims a slot.
    guest.MoveTo({-20, 0, 3}, [] {});
    // Long enough for the first walk to have reached the entrance, so an entrance callback that
    // was still alive would have put the guest back in the list by now.
    Run(12.0);
    EXPECT_TRUE(queue.guestAiList.empty());
}

struct ResizeCase {
    const char* name;
    int startSize;
    // A plain function pointer, which the cases can fill with lambdas because none of them
    // captures anything.
    void (*resize)(WaitingQueue1&);
    int slots;
};

class WaitingQueue1Resize : public ParkTestWorld, public testing::WithParamInterface<ResizeCase> {};

TEST_P(WaitingQueue1Resize, TakesTheFirstMarkers) {
    const ResizeCase& c = GetParam();
    WaitingQueue1& queue = MakeQueue(Line(10), c.startSize);
    c.resize(queue);
    ASSERT_EQ(static_cast<int>(queue.positionList.size()), c.slots);
    for (int i = 0; i < c.slots; ++i) EXPECT_EQ(queue.positionList[i], glm::vec3(-1.0f * i, 0, 0));
    EXPECT_EQ(queue.entrancePosition(), queue.positionList.back());
}

// The size is kept between 1 and the number of markers: 9 + 3 stops at 10, a size of 0 becomes 1,
// and a starting size of 14 on ten markers becomes 10 before a resize is asked for.
INSTANTIATE_TEST_SUITE_P(
    Sizes, WaitingQueue1Resize,
    testing::Values(ResizeCase{"AddThreeToNineOfTen", 9, [](WaitingQueue1& q) { q.AddAditionalLine(3); }, 10},
                    ResizeCase{"AddThreeToTwo", 2, [](WaitingQueue1& q) { q.AddAditionalLine(3); }, 5},
                    ResizeCase{"UpdateToSeven", 2, [](WaitingQueue1& q) { q.UpdateLineSize(7); }, 7},
                    ResizeCase{"UpdateShorter", 8, [](WaitingQueue1& q) { q.UpdateLineSize(3); }, 3},
                    ResizeCase{"MaxOut", 2, [](WaitingQueue1& q) { q.MaxOutLineSize(); }, 10},
                    ResizeCase{"ZeroKeepsOneSlot", 4, [](WaitingQueue1& q) { q.UpdateLineSize(0); }, 1},
                    ResizeCase{"BeyondMarkers", 4, [](WaitingQueue1& q) { q.UpdateLineSize(12); }, 10},
                    ResizeCase{"DefaultBeyondMarkers", 14, [](WaitingQueue1&) {}, 10}),
    [](const testing::TestParamInfo<ResizeCase>& info) { return std::string(info.param.name); });

TEST_F(WaitingQueue1Test, LengtheningMovesNobodyAndMovesTheEntrance) {
    WaitingQueue1& queue = MakeQueue(Line(10), 2);
    MyAIPath& a = MakeGuest({-2, 0, 0}, "A");
    MyAIPath& b = MakeGuest({-2, 0, 1}, "B");
    queue.AddGuest(a);
    Run(2.0);
    queue.AddGuest(b);
    Run(2.0);
    // Slots are counted from the front, so A and B keep slots 0 and 1 while the entrance moves
    // from x = -1 to x = -6. A guest added later comes in there and walks up to slot 2.
    queue.UpdateLineSize(7);
    Run(2.0);
    EXPECT_LT(Flat(a.transform().position(), {0, 0, 0}), 0.25f);
    EXPECT_LT(Flat(b.transform().position(), {-1, 0, 0}), 0.25f);
    EXPECT_EQ(queue.entrancePosition(), glm::vec3(-6, 0, 0));

    MyAIPath& c = MakeGuest({-6, 0, 4}, "C");
    queue.AddGuest(c);
    Run(1.5);  // at the new entrance
    EXPECT_EQ(At(queue, 2), &c);
    Run(3.0);
    EXPECT_LT(Flat(c.transform().position(), {-2, 0, 0}), 0.25f);
}

// A line shortened below the guests in it keeps them all: those beyond the last slot wait on
// their markers, move up as the front is served, and nobody is lost or left without a slot.
TEST_F(WaitingQueue1Test, ShorteningBelowTheGuestsInLineLosesNobody) {
    engine::LogCapture log;
    WaitingQueue1& queue = MakeQueue(Line(6), 6);
    std::vector<MyAIPath*> guests;
    for (int i = 0; i < 5; ++i) {
        guests.push_back(&MakeGuest({-5, 0, 3}));
        queue.AddGuest(*guests.back());
        Run(3.0);
    }
    guests.push_back(&MakeGuest({-5, 0, 30}));  // still walking to the old entrance
    queue.AddGuest(*guests.back());
    Frames(2);

    queue.UpdateLineSize(3);
    // Six guests belong to a line of three, so room returns only after enough of them have been
    // served. The two standing beyond the new end stay on markers 3 and 4.
    EXPECT_FALSE(queue.CanAddGuest());
    Run(2.0);
    for (int i = 3; i < 5; ++i)
        EXPECT_LT(Flat(guests[i]->transform().position(), {-1.0f * i, 0, 0}), 0.25f) << i;

    std::vector<MyAIPath*> served;
    // The front guest is taken out from inside the queue's own event, so the queue must bear being
    // changed while it raises it. Each removal moves the line up, and the next arrival at slot 0
    // raises the event again until the line is empty.
    engine::ScopedConnection frontConnection = queue.OnGuestArrivedAtFrontOfQueue.Subscribe([&] {
        MyAIPath* front = queue.GetFirstInQueue();
        // A fatal assertion leaves just this lambda, which is enough to keep the null pointer from
        // being used below; the test itself goes on.
        ASSERT_NE(front, nullptr);
        served.push_back(front);
        front->MoveTo({10, 0, static_cast<float>(served.size())},
                      [front] { front->gameObject().SetActive(false); });
    });
    queue.RelocateAllGuests();  // the front stands there already: walk it again to raise the event
    Run(40.0);
    EXPECT_EQ(served, guests);
    EXPECT_TRUE(queue.guestAiList.empty());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "no slot"));

    MyAIPath& late = MakeGuest({-2, 0, 5});
    ASSERT_TRUE(queue.CanAddGuest());
    queue.AddGuest(late);
    EXPECT_EQ(queue.entrancePosition(), glm::vec3(-2, 0, 0));
}

TEST_F(WaitingQueue1Test, PreFillTakesOneGuestPerSlotUntilThePoolRunsOut) {
    engine::GameObject& poolObject = engine::GameObject::Create("pool");
    ObjectsPool& pool = poolObject.AddComponent<ObjectsPool>();
    pool.maxNodeCreated = 3;
    pool.npcTemplate = ObjectTemplate([](engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& npc = engine::GameObject::Create("npc", parent);
        npc.AddComponent<MyAIPath>();
        return npc;
    });
    // The last argument turns on pre-filling. The pool has to exist by then, as the guests come
    // from it, and its limit of 3 is below the five slots.
    WaitingQueue1& queue = MakeQueue(Line(5, {0, 0, 4}), 5, true);
    std::vector<double> times;
    std::vector<glm::vec3> placed;
    engine::ScopedConnection addedConnection = queue.OnGuestAdded.Subscribe([&] {
        times.push_back(engine::Time::time());
        placed.push_back(queue.guestAiList.back()->GetGuest()->transform().position());
    });
    Frames(1);
    const double firstFrame = engine::Time::time();
    Run(8.0);
    ASSERT_EQ(times.size(), 3u);
    const double frame = 1.0 / kFps;
    for (int i = 0; i < 3; ++i) {
        // The first guest comes 2.5 seconds after the first frame and the others half a second
        // apart, at 3.0 and 3.5. The fifth slot's turn would be at 4.5, so a run of 8 seconds
        // shows that nothing follows once the pool is used up.
        EXPECT_NEAR(times[i] - firstFrame, 2.5 + 0.5 * i, frame + 1e-6) << i;
        EXPECT_EQ(placed[i], glm::vec3(-4, 0, 3.5f)) << i;
    }
    EXPECT_EQ(pool.totoalNodeCreated, 3);
}

// A guest in line whose slot cannot be reached keeps its place and keeps trying; it says so once.
TEST_F(WaitingQueue1Test, AGuestThatCannotReachItsSlotKeepsItsPlaceAndTriesAgain) {
    WalkableOnly({{{-10.0f, 0.0f, -5.0f}, {-0.5f, 0.0f, 5.0f}}});  // slot 0, at x = 0, is off the ground
    engine::LogCapture log;
    WaitingQueue1& queue = MakeQueue(Line(3), 3);
    MyAIPath& guest = MakeGuest({-6, 0, 0});
    queue.AddGuest(guest);
    // Time for many attempts at the slot. The guest has passed the entrance, so it counts as
    // waiting in the middle throughout, and the single log line shows that repeated failures are
    // not reported again.
    Run(20.0);
    ASSERT_EQ(queue.guestAiList.size(), 1u);
    EXPECT_EQ(queue.guestAiList[0]->GetGuest(), &guest);
    EXPECT_TRUE(queue.guestAiList[0]->IsWaitingInMiddle());
    EXPECT_TRUE(guest.gameObject().activeSelf());
    EXPECT_EQ(Mentions(log, "keeps its place and tries again"), 1);
    // Handed out, it goes wherever its new owner sends it.
    EXPECT_EQ(queue.GetFirstInQueue(), &guest);
    guest.MoveTo({-3, 0, 0}, [&guest] { guest.gameObject().SetActive(false); });
    Run(3.0);
    EXPECT_FALSE(guest.gameObject().activeSelf());
}

}  // namespace
}  // namespace game::test
