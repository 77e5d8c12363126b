/*
 * Checks the routines and delayed calls that components start: the frame in which each wait ends,
 * how nested routines follow one another, and what stops them. Waiter's routines note the frame
 * they resume in and count their completions, and the tests step an engine and compare those
 * records or the engine's count of live routines. The engine is built first in each test, before
 * any object is created.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class Waiter : public Component {
public:
    std::vector<std::uint64_t> resumedAt;  // frame numbers
    int finished = 0;

    Routine AfterSeconds(float s) {
        co_await WaitForSeconds{s};
        resumedAt.push_back(Time::frameCount());
        ++finished;
    }
    Routine AfterRealSeconds(float s) {
        co_await WaitForSecondsRealtime{s};
        resumedAt.push_back(Time::frameCount());
        ++finished;
    }
    Routine Child() {
        co_await NextFrame{};
        resumedAt.push_back(Time::frameCount());
    }
    // Each await holds the parent until the child is done. The second child starts in the frame in
    // which the first one ends, so the two resume in frames 1 and 2 with no idle frame between
    // them.
    Routine Parent() {
        co_await Child();
        co_await Child();
        ++finished;
    }
    // Has no end of its own, so it disappears from the engine's count only when something stops
    // it.
    Routine Forever() {
        while (true) co_await NextFrame{};
    }
    Routine DeactivatesItself() {
        co_await NextFrame{};
        // Deactivating the object does not unwind the running body. Execution goes on to the next
        // co_await and is dropped there, so finished ends at 1 and not 2.
        gameObject().SetActive(false);
        ++finished;  // still runs to the next wait
        co_await NextFrame{};
        ++finished;
    }
};

struct RoutineCase {
    float timeScale;
    bool realTime;
    float wait;
    // Zero stands for a wait that does not end within the test's 50 steps.
    std::uint64_t expectedFrame;  // 10 frames per second
};

class RoutineTimeScaleTest : public ::testing::TestWithParam<RoutineCase> {};

TEST_P(RoutineTimeScaleTest, WaitsTheRightClock) {
    Engine engine;
    const RoutineCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    Waiter& w = GameObject::Create("w").AddComponent<Waiter>();
    w.StartCoroutine(c.realTime ? w.AfterRealSeconds(c.wait) : w.AfterSeconds(c.wait));
    // 50 steps of 0.1 s are 5 s of real time, well past each finite wait in the table.
    for (int i = 0; i < 50; ++i) engine.Step(0.1);
    if (c.expectedFrame == 0) {
        EXPECT_EQ(w.finished, 0);
    } else {
        ASSERT_EQ(w.resumedAt.size(), 1u);
        EXPECT_EQ(w.resumedAt[0], c.expectedFrame);
    }
}

// At scale 2 a step is worth 0.2 s of game time, so a 1 s wait ends in frame 5, while a real-time
// wait still takes 10 frames. At scale 0 only the real-time wait ends. A wait of zero seconds
// still resumes in frame 1, not at once.
INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimeScaleTest,
                         ::testing::Values(RoutineCase{1.0f, false, 1.0f, 10}, RoutineCase{2.0f, false, 1.0f, 5},
                                           RoutineCase{0.0f, false, 1.0f, 0}, RoutineCase{0.0f, true, 1.0f, 10},
                                           RoutineCase{2.0f, true, 1.0f, 10}, RoutineCase{1.0f, false, 0.0f, 1}));

TEST(Routine, NestedRoutinesRunInOrder) {
    Engine engine;
    Waiter& w = GameObject::Create("w").AddComponent<Waiter>();
    w.StartCoroutine(w.Parent());
    engine.RunFrames(5);
    EXPECT_EQ(w.finished, 1);
    EXPECT_EQ(w.resumedAt, (std::vector<std::uint64_t>{1, 2}));
}

TEST(Routine, DeactivationStopsButComponentDisableDoesNot) {
    Engine engine;
    GameObject& o = GameObject::Create("w");
    Waiter& w = o.AddComponent<Waiter>();
    w.StartCoroutine(w.Forever());
    // A disabled component keeps its routines; only the state of its object counts.
    w.SetEnabled(false);
    engine.RunFrames(2);
    EXPECT_EQ(engine.routineCount(), 1u);
    o.SetActive(false);
    // The count drops at the deactivation itself, with no step in between.
    EXPECT_EQ(engine.routineCount(), 0u);
    LogCapture capture;
    // Starting on an inactive object gives back an empty handle and logs a warning.
    EXPECT_FALSE(w.StartCoroutine(w.Forever()));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "inactive"));
}

TEST(Routine, RoutineThatDeactivatesItsObjectStopsSafely) {
    Engine engine;
    Waiter& w = GameObject::Create("w").AddComponent<Waiter>();
    w.StartCoroutine(w.DeactivatesItself());
    engine.RunFrames(5);
    EXPECT_EQ(w.finished, 1);
    EXPECT_EQ(engine.routineCount(), 0u);
}

TEST(Routine, DestroyedComponentTakesItsRoutinesAlong) {
    Engine engine;
    GameObject& o = GameObject::Create("w");
    Waiter& w = o.AddComponent<Waiter>();
    w.StartCoroutine(w.Forever());
    // A wait this long cannot run out in two frames, so only the destruction can remove it.
    w.StartCoroutine(w.AfterSeconds(10));
    GameObject::Destroy(&o);
    engine.RunFrames(2);
    EXPECT_EQ(engine.routineCount(), 0u);
}

TEST(Routine, StopOneKeepsOthers) {
    Engine engine;
    Waiter& w = GameObject::Create("w").AddComponent<Waiter>();
    // Both routines wait equally long, so a single completion shows that the handle stopped one of
    // them and left the other alone.
    CoroutineHandle first = w.StartCoroutine(w.AfterSeconds(0.5f));
    w.StartCoroutine(w.AfterSeconds(0.5f));
    w.StopCoroutine(first);
    engine.RunFrames(30);
    EXPECT_EQ(w.finished, 1);
}

TEST(Routine, WaitUntilChecksEveryFrame) {
    Engine engine;
    bool flag = false;
    int done = 0;
    struct Host : Component {};
    Host& h = GameObject::Create("h").AddComponent<Host>();
    // The pointers are passed as parameters because those are copied into the coroutine's own
    // frame. Captures would live in the lambda object, which the coroutine does not keep alive.
    auto routine = [](bool* f, int* d) -> Routine {
        co_await WaitUntil{[f] { return *f; }};
        ++*d;
    };
    h.StartCoroutine(routine(&flag, &done));
    engine.RunFrames(3);
    EXPECT_EQ(done, 0);
    flag = true;
    engine.Step(0.1);
    EXPECT_EQ(done, 1);
}

TEST(DelayedCall, FiresOnceInGameTimeAndCancels) {
    Engine engine;
    struct Host : Component {};
    Host& h = GameObject::Create("h").AddComponent<Host>();
    int fired = 0, repeated = 0;
    h.Invoke("once", 1.0f, [&] { ++fired; });
    // Adds 100 so that a call that fires despite being cancelled cannot be mistaken for the single
    // expected one.
    h.Invoke("cancelled", 1.0f, [&] { fired += 100; });
    h.InvokeRepeating("tick", 0.5f, 0.5f, [&] { ++repeated; });
    EXPECT_TRUE(h.IsInvoking("cancelled"));
    h.CancelInvoke("cancelled");
    EXPECT_FALSE(h.IsInvoking("cancelled"));
    engine.RunSeconds(2.0, 10.0);
    EXPECT_EQ(fired, 1);
    // Due at 0.5, 1.0, 1.5 and 2.0 s of game time, the last one right at the end of the run.
    EXPECT_EQ(repeated, 4);
    Time::SetTimeScale(0.0f);
    engine.RunSeconds(2.0, 10.0);
    EXPECT_EQ(repeated, 4);  // game time stood still
}

}  // namespace
