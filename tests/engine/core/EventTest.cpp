#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

// An event's owner: the only one that may raise it.
struct Signaller {
    Event<Signaller> event;
    Event<Signaller, int> number;
    void Raise() { event.Invoke(); }
    void Raise(int v) { number.Invoke(v); }
    void ClearAll() { event.Clear(); }
};

// A readable value and its change event, as a component that owns a value keeps them.
struct Counter {
    int value = 0;
    Event<Counter, const int&, const int&> Changed;
    void Set(int next) {
        const int before = value;
        value = next;
        Changed.Invoke(before, value);
    }
};

template <class E>
concept RaisableFromOutside = requires(E& e) {
    e.Invoke();
};

}  // namespace

// Subscribing is open to all; raising is the owner's alone.
static_assert(!RaisableFromOutside<Event<Signaller>>);

TEST(Event, ReentrantSubscribeUnsubscribeAndRaise) {
    Signaller owner;
    auto& event = owner.event;
    std::vector<std::string> calls;
    int ownerA = 0, ownerB = 0;
    int depth = 0;
    std::vector<ScopedConnection> late;
    ScopedConnection a = event.Subscribe([&] { calls.push_back("a"); }, &ownerA);
    ScopedConnection b = event.Subscribe(
        [&] {
            calls.push_back("b");
            event.Unsubscribe(&ownerA);                                         // already ran this raise
            late.push_back(event.Subscribe([&] { calls.push_back("late"); }));  // from the next raise on
            if (depth++ == 0) owner.Raise();                                    // nested raise
        },
        &ownerB);
    Connection c = event.Subscribe([&] { calls.push_back("c"); });
    owner.Raise();
    // Outer: a, b -> nested: b (a gone, late added after snapshot of nested raise? no: nested sees late),
    // then c in the nested and the outer raise.
    std::vector<std::string> expected = {"a", "b", "b", "c", "late", "c"};
    EXPECT_EQ(calls, expected);
    calls.clear();
    c.Disconnect();
    event.Unsubscribe(&ownerB);
    owner.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"late", "late"}));
}

TEST(Event, ScopedConnectionOutlivingTheEventIsHarmless) {
    auto owner = std::make_unique<Signaller>();
    int sum = 0;
    {
        ScopedConnection keep = owner->number.Subscribe([&](int v) { sum += v; });
        owner->Raise(2);
    }
    owner->Raise(3);
    EXPECT_EQ(sum, 2);
    ScopedConnection dangling = owner->number.Subscribe([&](int v) { sum += v; });
    owner.reset();  // ~ScopedConnection runs after the event is gone
}

// However a subscription ends, its connection says so, and says it only then.
TEST(Event, ConnectedTellsWhetherTheHandlerIsStillSubscribed) {
    struct Ending {
        const char* name;
        std::function<void(std::unique_ptr<Signaller>&, Connection&, int& owner)> end;
    };
    const std::vector<Ending> endings = {
        {"Disconnect", [](auto&, Connection& c, int&) { c.Disconnect(); }},
        {"UnsubscribeOwner", [](auto& s, Connection&, int& owner) { s->event.Unsubscribe(&owner); }},
        {"UnsubscribeConnection", [](auto& s, Connection& c, int&) { s->event.Unsubscribe(c); }},
        {"Clear", [](auto& s, Connection&, int&) { s->ClearAll(); }},
        {"EventGone", [](auto& s, Connection&, int&) { s.reset(); }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        auto signaller = std::make_unique<Signaller>();
        int owner = 0, other = 0, calls = 0;
        Connection mine = signaller->event.Subscribe([&] { ++calls; }, &owner);
        Connection theirs = signaller->event.Subscribe([] {}, &other);
        EXPECT_TRUE(mine.Connected());
        ending.end(signaller, mine, owner);
        EXPECT_FALSE(mine.Connected());
        if (signaller) {
            signaller->Raise();
            EXPECT_EQ(calls, 0);
            EXPECT_EQ(theirs.Connected(), signaller->event.Count() == 1);
        }
    }
    EXPECT_FALSE(Connection().Connected());
}

// A listener that connects after the value changed starts from the value in force, then hears
// every change with the value before and after it.
TEST(Event, WatchReadsTheValueOnConnectThenEveryChange) {
    Counter counter;
    counter.Set(5);
    std::vector<std::pair<int, int>> heard;
    ScopedConnection watch = Watch(counter.Changed, counter.value, [&](const int& before, const int& after) {
        heard.emplace_back(before, after);
    });
    counter.Set(7);
    watch.Disconnect();
    counter.Set(9);
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{5, 5}, {5, 7}}));
    EXPECT_FALSE(watch.Connected());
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
