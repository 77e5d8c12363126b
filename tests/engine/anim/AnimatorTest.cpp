/*
 * Steps an engine frame by frame and checks what an Animator makes of its controller: the state it
 * is in, when fades end, which triggers still wait, and what its callbacks and warnings say. The
 * usual pattern is to set a parameter, run some frames of 1/30 s and read the state back. A
 * parameter reads back at once, but a transition waits for the next engine update, so a step has
 * to come in between. A jump or an arrival entered on one frame starts advancing on the next, and
 * several frame counts rest on that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerPresets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;
using P = AnimatorControllerPresets;

namespace {

constexpr double kFrame = 1.0 / 30.0;

// The engine is declared first because members are built in order of declaration: it has to exist
// before the initialisers after it create the object and its Animator. GoogleTest builds a new
// fixture for each test, so parameters and states do not carry over.
class AnimatorTest : public ::testing::Test {
protected:
    Engine engine;
    GameObject& figure = GameObject::Create("figure");
    Animator& anim = figure.AddComponent<Animator>(P::Guest());

    std::string State() const { return anim.GetCurrentAnimatorStateInfo(0).name; }
};

TEST_F(AnimatorTest, BoolMovesBetweenIdleAndWalkThroughACrossFade) {
    engine.Step(kFrame);
    EXPECT_EQ(State(), P::kIdle);
    anim.SetBool(P::kMoving, true);
    engine.Step(kFrame);
    EXPECT_TRUE(anim.IsInTransition(0));
    EXPECT_EQ(State(), P::kIdle);  // the source until the fade ends
    EXPECT_EQ(anim.GetNextAnimatorStateInfo(0).name, P::kWalk);
    engine.RunFrames(3);  // 0.1 s of fade
    EXPECT_FALSE(anim.IsInTransition(0));
    EXPECT_EQ(State(), P::kWalk);
    anim.SetBool(P::kMoving, false);
    // One frame starts the fade back and the others run it out. After a single step the state
    // would still read Walk, the source of the fade.
    engine.RunFrames(5);
    EXPECT_EQ(State(), P::kIdle);
}

// Parameters set by id (the name's hash) are the named ones; a wrong id or type is refused.
TEST_F(AnimatorTest, ParametersByIdAreTheNamedOnes) {
    LogCapture log;
    const int moving = Animator::StringToHash(P::kMoving);
    const int blend = Animator::StringToHash(P::kIdleBlend);
    anim.SetBool(moving, true);
    EXPECT_TRUE(anim.GetBool(P::kMoving));
    EXPECT_TRUE(anim.GetBool(moving));
    anim.SetFloat(blend, 3.0f);
    EXPECT_EQ(anim.GetFloat(P::kIdleBlend), 3.0f);
    engine.RunFrames(5);
    EXPECT_EQ(State(), P::kWalk);
    anim.SetBool(moving, false);
    engine.RunFrames(5);
    EXPECT_EQ(State(), P::kIdle);

    // Moving is false by now, so the last check of this test shows that neither refused call
    // turned it on.
    anim.SetFloat(moving, 2.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Parameter 'Moving' is a bool, not a float."));
    anim.SetBool(Animator::StringToHash("Flying"), true);
    // A hash cannot be turned back into a name, so an unknown id is reported as # and its number.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Parameter '#" + std::to_string(Animator::StringToHash("Flying")) +
                                                    "' does not exist."));
    EXPECT_FALSE(anim.GetBool(P::kMoving));
}

TEST_F(AnimatorTest, TriggerIsConsumedOnceAndWaitsUntilATransitionCanTakeIt) {
    engine.Step(kFrame);
    anim.SetTrigger(P::kJumpTrigger);
    // A trigger reads like a bool: true while it waits, false once a transition has taken it.
    EXPECT_TRUE(anim.GetBool(P::kJumpTrigger));
    engine.Step(kFrame);
    // During a fade State() would still give Idle, so reading Jump after one step means the jump
    // is entered without a fade.
    EXPECT_EQ(State(), P::kJump);
    EXPECT_FALSE(anim.GetBool(P::kJumpTrigger));  // consumed
    engine.RunSeconds(3.0);
    EXPECT_EQ(State(), P::kIdle);  // settled, and did not jump again

    // Set during a cross-fade, the trigger waits for the fade's end.
    anim.SetBool(P::kMoving, true);
    engine.Step(kFrame);
    ASSERT_TRUE(anim.IsInTransition(0));
    anim.SetTrigger(P::kJumpTrigger);
    engine.Step(kFrame);
    EXPECT_TRUE(anim.GetBool(P::kJumpTrigger));
    // The fade lasts 3 frames after the one that started it. One has passed, two more end it, and
    // the third leaves room for the waiting jump.
    engine.RunFrames(3);
    EXPECT_EQ(State(), P::kJump);
    EXPECT_FALSE(anim.GetBool(P::kJumpTrigger));

    // The first reset meets a trigger that is already consumed; the second takes back one that no
    // update has seen yet.
    anim.ResetTrigger(P::kJumpTrigger);
    anim.SetTrigger(P::kJumpTrigger);
    anim.ResetTrigger(P::kJumpTrigger);
    // Four frames are far less than the 0.9 s jump, so Moving leads from Jump to Walk without
    // waiting for the clip to end.
    engine.RunFrames(4);
    EXPECT_EQ(State(), P::kWalk);  // "Moving" is still set; the reset trigger did nothing
}

TEST_F(AnimatorTest, JumpEndIsVisibleBeforeItSettles) {
    // The guest's driver waits for the jump's normalised time to pass 1 outside a transition.
    engine.Step(kFrame);
    anim.SetTrigger(P::kJumpTrigger);
    int frames = 0;
    bool finished = false;
    while (!finished && frames < 100) {
        engine.Step(kFrame);
        ++frames;
        const AnimatorStateInfo info = anim.GetCurrentAnimatorStateInfo(0);
        // All three parts must hold in the same frame. A controller that began to leave Jump in
        // the very update that passed the end would not show this, and the loop would stop at its
        // limit of 100 with finished still false.
        finished = info.IsName(P::kJump) && info.normalizedTime > 1.0f && !anim.IsInTransition(0);
    }
    EXPECT_TRUE(finished);
    EXPECT_EQ(frames, 28);  // 0.9 s clip entered on the first frame, advancing from the second
    anim.SetBool(P::kMoving, true);
    engine.RunFrames(4);
    EXPECT_EQ(State(), P::kWalk);
}

TEST_F(AnimatorTest, NormalisedTimeCountsLoopsAndKeepsCountingAfterAOneShot) {
    auto controller = std::make_shared<AnimatorController>();
    // No default state is named; the first one added is the one that plays.
    controller->AddState("Loop", AnimationClip{"Loop", 2.0f, true, {}});
    controller->AddState("Once", AnimationClip{"Once", 0.5f, false, {}});
    anim.SetController(controller);
    engine.RunSeconds(1.0);
    AnimatorStateInfo info = anim.GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(info.length, 2.0f);
    EXPECT_TRUE(info.loop);
    engine.RunSeconds(2.0);
    // The whole part counts finished loops: 1 s + 2 s = 3 s of a 2 s clip gives 1.5.
    EXPECT_NEAR(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-4f);

    // The two factors cancel out: 2 * 0.5 = 1, so the clip advances one second per second of
    // engine time. After 1 + 1/30 s the 0.5 s clip stands at about 2.07, past 1 although it does
    // not loop.
    anim.speed = 2.0f;
    Time::SetTimeScale(0.5f);
    anim.Play("Once");
    engine.Step(kFrame);  // entered and advanced one frame
    engine.RunSeconds(1.0);
    info = anim.GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Once"));
    EXPECT_NEAR(info.normalizedTime, (1.0f + 1.0f / 30.0f) / 0.5f, 1e-3f);
    // At time scale 0 the ten frames add nothing, so the same value is expected again.
    Time::SetTimeScale(0.0f);
    engine.RunFrames(10);
    EXPECT_NEAR(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, (1.0f + 1.0f / 30.0f) / 0.5f, 1e-3f);
}

// Records its hooks; each animator gets its own copy of the configured prototype.
struct Recorder : StateMachineBehaviour {
    std::string tag = "unset";
    std::vector<std::string> calls;
    int updates = 0;
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int) override { calls.push_back("enter " + info.name); }
    void OnStateUpdate(Animator& a, const AnimatorStateInfo&, int) override {
        ++updates;
        a.SetFloat(P::kIdleBlend, static_cast<float>(updates));  // behaviours may write parameters
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override { calls.push_back("exit " + info.name); }
};

TEST_F(AnimatorTest, StateBehavioursGetEnterUpdateAndExitPerAnimator) {
    auto controller = P::Guest();
    // The tag is set on the controller's prototype before either animator receives the controller,
    // so finding it on an animator's own instance shows that configured values are copied too.
    controller->FindState(P::kIdle)->AddStateMachineBehaviour<Recorder>().tag = "idle";
    anim.SetController(controller);
    Animator& second = GameObject::Create("second").AddComponent<Animator>(controller);

    engine.RunFrames(3);
    Recorder* mine = anim.GetBehaviour<Recorder>();
    Recorder* theirs = second.GetBehaviour<Recorder>();
    ASSERT_TRUE(mine && theirs);
    EXPECT_NE(mine, theirs);
    EXPECT_EQ(mine->tag, "idle");
    EXPECT_EQ(mine->calls, (std::vector<std::string>{"enter Idle"}));
    // Three frames: the first enters Idle, the other two update it.
    EXPECT_EQ(mine->updates, 2);  // not on the entering update
    EXPECT_FLOAT_EQ(anim.GetFloat(P::kIdleBlend), 2.0f);

    anim.SetBool(P::kMoving, true);
    engine.RunFrames(5);
    EXPECT_EQ(mine->calls, (std::vector<std::string>{"enter Idle", "exit Idle"}));
    EXPECT_EQ(theirs->calls, (std::vector<std::string>{"enter Idle"}));
    // Moving was set on the first animator alone. The second shares the controller but not the
    // parameters, so it stays in Idle and its count goes from 2 to 2 + 5 = 7.
    EXPECT_EQ(theirs->updates, 7);
}

// What a behaviour is handed stays as it was handed while the behaviour changes the animator
// and asks it again.
struct Asker : StateMachineBehaviour {
    bool asked = false;
    float handed = 0.0f, heardBack = 0.0f, held = 0.0f;
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& info, int) override {
        // Only the first update counts: the speed stays at 2 afterwards, so a later update would
        // be handed 2 and overwrite the 1 recorded here.
        if (asked) return;
        asked = true;
        handed = info.speedMultiplier;
        a.speed = 2.0f;
        heardBack = a.GetCurrentAnimatorStateInfo(0).speedMultiplier;
        // Reads the handed info again after the animator was asked. If both shared one object that
        // each query refills, this would now be 2.
        held = info.speedMultiplier;
    }
};

TEST_F(AnimatorTest, ABehavioursInfoStaysAsHandedWhileItAsksTheAnimator) {
    auto controller = P::Guest();
    controller->FindState(P::kIdle)->AddStateMachineBehaviour<Asker>();
    anim.SetController(controller);
    engine.RunFrames(3);
    const Asker* asker = anim.GetBehaviour<Asker>();
    ASSERT_TRUE(asker && asker->asked);
    EXPECT_EQ(asker->handed, 1.0f);
    EXPECT_EQ(asker->heardBack, 2.0f);
    EXPECT_EQ(asker->held, 1.0f);
}

TEST_F(AnimatorTest, IdleBlendPicksTheVariantOfTheBlendTree) {
    engine.Step(kFrame);
    auto clips = anim.GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].clip->name, "Idle");
    anim.SetFloat(P::kIdleBlend, 3.0f);
    // No step is needed here: the clips are worked out from the parameter's present value when
    // asked for.
    clips = anim.GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].clip->name, "IdleVariant2");
    anim.SetFloat(P::kIdleBlend, 0.5f);
    // 0.5 lies between two variants, so both are blended and returned; at 3 a single clip is left.
    EXPECT_EQ(anim.GetCurrentAnimatorClipInfo(0).size(), 2u);
}

class VehicleAnimatorTest : public ::testing::Test {
protected:
    Engine engine;
    GameObject& bus = GameObject::Create("bus");
    Animator& anim = bus.AddComponent<Animator>(P::Vehicle());
    std::vector<std::string> calls;

    // Appends one word per callback, so a test can check both how often and in which order they
    // came.
    void Bind() {
        anim.SubscribeEvent(P::kOnArrived, [this] { calls.push_back("arrived"); }, this);
        anim.SubscribeEvent(P::kOnReturned, [this] { calls.push_back("returned"); }, this);
    }
};

TEST_F(VehicleAnimatorTest, ArrivalAndDepartureClipsCallBackAtTheirEnds) {
    Bind();
    engine.Step(kFrame);
    anim.SetTrigger(P::kCome);
    engine.Step(kFrame);  // enters the 2 s arrival
    EXPECT_EQ(anim.GetCurrentAnimatorStateInfo(0).name, P::kArrive);
    // The 2 s arrival takes 60 frames after the one that entered it. At 59 the callback must still
    // be silent; on the 60th it fires, and the same update already moves on to Parked.
    engine.RunFrames(59);
    EXPECT_TRUE(calls.empty());
    engine.Step(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"arrived"}));
    EXPECT_EQ(anim.GetCurrentAnimatorStateInfo(0).name, P::kParked);
    engine.RunSeconds(3.0);
    EXPECT_EQ(calls.size(), 1u);  // once per arrival

    anim.speed = 2.0f;  // the frequency upgrade speeds the vehicle up
    anim.SetTrigger(P::kGo);
    engine.Step(kFrame);
    // At speed 2 the 2 s departure needs 30 frames instead of 60.
    engine.RunFrames(30);
    EXPECT_EQ(calls, (std::vector<std::string>{"arrived", "returned"}));
    EXPECT_EQ(anim.GetCurrentAnimatorStateInfo(0).name, P::kAway);
}

TEST_F(VehicleAnimatorTest, ACallbackThatCallsTheNextVehicleStartsItAtOnce) {
    // Leaving with no guests: "Go" fired inside the arrival callback.
    anim.SubscribeEvent(P::kOnArrived, [this] { anim.SetTrigger(P::kGo); });
    int returned = 0;
    anim.SubscribeEvent(P::kOnReturned, [&] {
        ++returned;
        anim.SetTrigger(P::kCome);
    });
    anim.SetTrigger(P::kCome);
    // A round takes about 60 + 1 + 60 + 1 = 122 frames. 10 s are 300 frames: enough for two rounds
    // (244), too few for a third (366).
    engine.RunSeconds(10.0);
    // Each round: 2 s arriving, one frame parked, 2 s leaving, one frame away.
    EXPECT_EQ(returned, 2);
}

TEST_F(VehicleAnimatorTest, EventsWithoutReceiverAndBadParametersAreLogged) {
    LogCapture log;
    anim.SetTrigger(P::kCome);
    // Bind is not called in this test, so the event at the end of the 2 s arrival finds nobody
    // listening; the extra 0.2 s covers the frame that enters the state.
    engine.RunSeconds(2.2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AnimationEvent 'OnArrived' on animation 'Arrive' has no receiver"));
    anim.SetBool("Moving", true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Parameter 'Moving' does not exist."));
    anim.SetFloat(P::kGo, 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Parameter 'Go' is a trigger, not a float."));
    // Reading an unknown float gives 0.
    EXPECT_EQ(anim.GetFloat("nothing"), 0.0f);
}

TEST_F(VehicleAnimatorTest, DeactivatingResetsToTheDefaultStateUnlessKept) {
    anim.SetTrigger(P::kCome);
    engine.RunFrames(5);
    ASSERT_EQ(anim.GetCurrentAnimatorStateInfo(0).name, P::kArrive);
    // Go is left waiting during the arrival, so that the reset has a pending trigger to clear as
    // well as a state. If it survived, it could fire in some later Parked state.
    anim.SetTrigger(P::kGo);
    bus.SetActive(false);
    bus.SetActive(true);
    EXPECT_EQ(anim.GetCurrentAnimatorStateInfo(0).name, P::kAway);
    EXPECT_FALSE(anim.GetBool(P::kGo));
    engine.RunFrames(5);
    EXPECT_EQ(anim.GetCurrentAnimatorStateInfo(0).name, P::kAway);

    anim.keepAnimatorStateOnDisable = true;
    anim.SetTrigger(P::kCome);
    engine.RunFrames(5);
    bus.SetActive(false);
    engine.RunFrames(5);  // does not advance while inactive
    bus.SetActive(true);
    EXPECT_EQ(anim.GetCurrentAnimatorStateInfo(0).name, P::kArrive);
    // Five frames ran before the deactivation: one entered the arrival and four advanced it, out
    // of the 60 that its 2 s take. The five inactive frames add nothing.
    EXPECT_NEAR(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, 4.0f / 60.0f, 1e-4f);
}

// Builds a controller with one usable state graph problem per transition: a missing target,
// nothing to trigger it, an unknown parameter and a missing source. Each must be reported by name
// and then left out, while the states themselves still work.
TEST(AnimatorController, BrokenTransitionsAreReportedAndIgnored) {
    Engine engine;
    LogCapture log;
    auto c = std::make_shared<AnimatorController>();
    c->name = "Broken";
    c->AddParameter("Go", AnimatorControllerParameterType::Trigger);
    c->AddState("A");
    c->AddState("B");
    c->AddTransition("A", "Nowhere").AddCondition(AnimatorConditionMode::If, 0, "Go");
    c->AddTransition("A", "B");  // no condition, no exit time
    c->AddTransition("A", "B").AddCondition(AnimatorConditionMode::If, 0, "Missing");
    c->AddTransition("Ghost", "A");
    // The log is read before any frame has run, so the reports have to come while the component is
    // being added.
    Animator& anim = GameObject::Create("o").AddComponent<Animator>(c);
    EXPECT_TRUE(log.Contains("AnimatorController 'Broken': transition A -> Nowhere leads to no state and is ignored"));
    EXPECT_TRUE(log.Contains("AnimatorController 'Broken': transition A -> B has neither conditions nor exit time and is ignored"));
    EXPECT_TRUE(log.Contains("AnimatorController 'Broken': transition A -> B tests unknown parameter 'Missing' and is ignored"));
    EXPECT_TRUE(log.Contains("AnimatorController 'Broken': transition from unknown state 'Ghost' is ignored"));
    // This meets the condition of A -> Nowhere. Staying in A shows that the transition really was
    // dropped and not just reported.
    anim.SetTrigger("Go");
    engine.RunFrames(3);
    EXPECT_EQ(anim.GetCurrentAnimatorStateInfo(0).name, "A");
    EXPECT_FLOAT_EQ(anim.GetCurrentAnimatorStateInfo(0).length, 1.0f);  // an empty state lasts 1 s
}

}  // namespace
