#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(Event, ReentrantSubscribeUnsubscribeAndRaise) {
    Event<> event;
    std::vector<std::string> calls;
    int ownerA = 0, ownerB = 0;
    int depth = 0;
    event.Subscribe([&] { calls.push_back("a"); }, &ownerA);
    event.Subscribe(
        [&] {
            calls.push_back("b");
            event.Unsubscribe(&ownerA);             // already ran this raise
            event.Subscribe([&] { calls.push_back("late"); });  // from the next raise on
            if (depth++ == 0) event.Invoke();       // nested raise
        },
        &ownerB);
    Connection c = event.Subscribe([&] { calls.push_back("c"); });
    event.Invoke();
    // Outer: a, b -> nested: b (a gone, late added after snapshot of nested raise? no: nested sees late),
    // then c in the nested and the outer raise.
    std::vector<std::string> expected = {"a", "b", "b", "c", "late", "c"};
    EXPECT_EQ(calls, expected);
    calls.clear();
    c.Disconnect();
    event.Unsubscribe(&ownerB);
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"late", "late"}));
}

TEST(Event, ScopedConnectionOutlivingTheEventIsHarmless) {
    auto event = std::make_unique<Event<int>>();
    int sum = 0;
    {
        ScopedConnection keep = event->Subscribe([&](int v) { sum += v; });
        event->Invoke(2);
    }
    event->Invoke(3);
    EXPECT_EQ(sum, 2);
    ScopedConnection dangling = event->Subscribe([&](int v) { sum += v; });
    event.reset();  // ~ScopedConnection runs after the event is gone
}

TEST(Random, RangesAndDeterminism) {
    RandomGenerator a(42), b(42);
    bool sawMin = false, sawMaxInt = false;
    for (int i = 0; i < 10000; ++i) {
        int v = a.Range(0, 3);
        EXPECT_EQ(v, b.Range(0, 3));
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawMin |= v == 0;
        sawMaxInt |= v == 3;
        float f = a.Range(1.0f, 2.0f);
        b.Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_FALSE(sawMaxInt);
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
    EXPECT_FLOAT_EQ(a.Range(3.0f, 3.0f), 3.0f);
}
