/*
 * Checks that posted callbacks run in Dispatch once their due time is reached, earlier times first
 * and equal times in posting order. Dispatch returns how many ran.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/MainThreadQueue.h"

using namespace engine;

namespace {

TEST(MainThreadQueueTest, RunsDueEntriesInDueThenPostingOrder) {
    MainThreadQueue queue;
    std::string ran;
    queue.Post([&] { ran += 'c'; }, 2.0);
    queue.Post([&] { ran += 'a'; }, 1.0);
    queue.Post([&] { ran += 'b'; }, 1.0);
    queue.Post([&] { ran += 'x'; }, 5.0);
    EXPECT_EQ(queue.Dispatch(0.5), 0u);
    // An entry due exactly at the given time runs too; the one due at 5.0 stays queued.
    EXPECT_EQ(queue.Dispatch(2.0), 3u);
    EXPECT_EQ(ran, "abc");
    EXPECT_EQ(queue.size(), 1u);
}

TEST(MainThreadQueueTest, EntriesPostedWhileDispatchingWaitForTheNextDispatch) {
    MainThreadQueue queue;
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        queue.Post(again);  // would spin forever if run in the same dispatch
    };
    queue.Post(again);
    EXPECT_EQ(queue.Dispatch(0.0), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.Dispatch(0.0), 1u);
    EXPECT_EQ(runs, 2);
}

}  // namespace
