/*
 * Drives video players, skeleton animations and particle effects through a simulated engine,
 * checking when each one starts, finishes and raises its events. A test builds an Engine first,
 * adds a component to a new GameObject, sets its public fields, then steps frames by hand. Many
 * checks stop one frame short of an expected end and then take one more step, so a timing error of
 * a single frame shows. Callbacks write into locals of the test, and scoped connections hold the
 * subscriptions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/ParticleEffect.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/VideoPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// The frame counts in the tests are worked out for this step: 0.2 s is 6 frames, 1.5 s is 45 and 3
// s is 90.
constexpr double kFrame = 1.0 / 30.0;

TEST(VideoPlayer, PreparesPlaysAndEndsInRealTime) {
    Engine engine;
    VideoPlayer& video = GameObject::Create("intro").AddComponent<VideoPlayer>();
    video.playOnAwake = false;
    video.clip = "intro";
    video.length = 3.0;
    video.prepareTime = 0.2;
    std::vector<std::string> events;
    engine::ScopedConnection prepareCompletedConnection = video.prepareCompleted +=
        [&] { events.push_back("prepared"); };
    engine::ScopedConnection startedConnection = video.started += [&] { events.push_back("started"); };
    engine::ScopedConnection loopPointReachedConnection = video.loopPointReached +=
        [&] { events.push_back("end"); };
    Time::SetTimeScale(0.0f);  // the loading scene stops game time; the video goes on

    video.Prepare();
    // Five frames make about 0.167 s, short of the 0.2 s prepareTime. The sixth step below reaches
    // it.
    engine.RunFrames(5);
    EXPECT_FALSE(video.isPrepared());
    engine.Step(kFrame);
    EXPECT_TRUE(video.isPrepared());
    // Preparing alone must not start playback; that waits for Play().
    EXPECT_FALSE(video.isPlaying());
    video.Play();
    EXPECT_TRUE(video.isPlaying());
    engine.RunFrames(89);
    EXPECT_TRUE(video.isPlaying());
    // Frames count from zero, so after 89 of 90 steps the index is 89 and one step is still to go.
    EXPECT_EQ(video.frame(), 89);  // the last of 90
    engine.Step(kFrame);
    EXPECT_FALSE(video.isPlaying());
    EXPECT_EQ(events, (std::vector<std::string>{"prepared", "started", "end"}));
}

TEST(VideoPlayer, PlayWithoutPrepareLoadsFirstAndLoopsWhenAsked) {
    Engine engine;
    VideoPlayer& video = GameObject::Create("intro").AddComponent<VideoPlayer>();
    video.clip = "loop";
    video.length = 1.0;
    video.isLooping = true;
    video.timeUpdateMode = VideoPlayer::TimeUpdateMode::GameTime;
    int ends = 0;
    engine::ScopedConnection loopPointReachedConnection = video.loopPointReached += [&] { ++ends; };
    engine.RunFrames(3);  // playOnAwake: loads for 0.1 s from the first update, then plays
    EXPECT_TRUE(video.isPlaying());
    // Set only after loading, so the doubled speed applies to playback alone. Two real seconds
    // then give 4 s of game time, which is four ends of a 1 s clip.
    Time::SetTimeScale(2.0f);
    engine.RunSeconds(2.0);
    EXPECT_EQ(ends, 4);
    EXPECT_TRUE(video.isPlaying());
}

TEST(VideoPlayer, WithoutAClipItReportsAnErrorAndNeverPrepares) {
    Engine engine;
    LogCapture log;
    VideoPlayer& video = GameObject::Create("intro").AddComponent<VideoPlayer>();
    // The message is checked twice, once through the event and once in the log, because both must
    // carry the same text.
    std::string error;
    engine::ScopedConnection errorReceivedConnection = video.errorReceived +=
        [&](const std::string& e) { error = e; };
    video.Prepare();
    engine.RunSeconds(1.0);
    EXPECT_FALSE(video.isPrepared());
    EXPECT_EQ(error, "VideoPlayer on 'intro' has no clip to play");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "VideoPlayer on 'intro' has no clip to play"));
}

// Gives each test a graphic with a 1.5 s and a 0.5 s animation. Members are initialised in
// declaration order, so engine must come before host, and host before skgp, which is added to it.
class SkeletonTest : public ::testing::Test {
protected:
    Engine engine;
    GameObject& host = GameObject::Create("transition");
    SkeletonGraphic& skgp =
        host.AddComponent<SkeletonGraphic>(std::vector<SkeletonAnimation>{{"animation", 1.5f}, {"money", 0.5f}});
};

TEST_F(SkeletonTest, OneShotCompletesOnceAtItsDuration) {
    EXPECT_FLOAT_EQ(skgp.GetAnimationDuration("animation"), 1.5f);
    int entryCompletes = 0, completes = 0;
    engine::ScopedConnection completeConnection = skgp.Complete += [&](TrackEntry& e) {
        ++completes;
        EXPECT_EQ(e.animationName, "animation");
    };
    TrackEntry* entry = skgp.SetAnimation(0, "animation", false);
    // A fatal check, because the next line dereferences the entry.
    ASSERT_NE(entry, nullptr);
    // This callback belongs to the one entry, while skgp.Complete is raised for the graphic as a
    // whole. Both are expected to fire once.
    entry->Complete = [&](TrackEntry&) { ++entryCompletes; };
    skgp.timeScale = 1.0f;
    // 44 frames are one short of 1.5 s, so nothing may have completed yet.
    engine.RunFrames(44);
    EXPECT_EQ(completes, 0);
    engine.Step(kFrame);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(entryCompletes, 1);
    engine.RunSeconds(2.0);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(skgp.GetCurrent(0)->AnimationTime(), 1.5f);  // holds the last pose
}

TEST_F(SkeletonTest, LoopsCompleteEveryRoundAndHoldWhenStoppedOrDisabled) {
    int completes = 0;
    engine::ScopedConnection completeConnection = skgp.Complete += [&](TrackEntry&) { ++completes; };
    skgp.SetAnimation(0, "money", true);
    engine.RunSeconds(2.0);
    EXPECT_EQ(completes, 4);
    skgp.timeScale = 0.0f;
    engine.RunSeconds(2.0);
    EXPECT_EQ(completes, 4);
    skgp.timeScale = 1.0f;
    // A disabled graphic stands still even with its time scale back at 1.
    skgp.SetEnabled(false);
    engine.RunSeconds(2.0);
    EXPECT_EQ(completes, 4);
    skgp.SetEnabled(true);
    Time::SetTimeScale(0.0f);
    skgp.unscaledTime = true;
    engine.RunSeconds(1.0);
    // With game time stopped, unscaledTime lets one real second add two rounds of 0.5 s: 4 + 2 =
    // 6. A higher count would mean that the stopped or disabled seconds had been caught up
    // afterwards.
    EXPECT_EQ(completes, 6);
}

TEST_F(SkeletonTest, UnknownAnimationIsAnErrorAndChangesNothing) {
    LogCapture log;
    skgp.SetAnimation(0, "money", false);
    EXPECT_EQ(skgp.SetAnimation(0, "rocket", false), nullptr);
    EXPECT_EQ(skgp.GetAnimationDuration("rocket"), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Animation not found: rocket (on 'transition')"));
    // The failed call must leave track 0 on the animation set before it.
    EXPECT_EQ(skgp.GetCurrent(0)->animationName, "money");
}

TEST_F(SkeletonTest, StartingAnimationPlaysByItself) {
    SkeletonGraphic& loading = GameObject::Create("loading").AddComponent<SkeletonGraphic>(
        std::vector<SkeletonAnimation>{{"animation", 1.0f}});
    // Set after AddComponent but before the first frame, so the component has to read these fields
    // no earlier than that frame.
    loading.startingAnimation = "animation";
    loading.startingLoop = true;
    engine.RunFrames(15);
    ASSERT_NE(loading.GetCurrent(0), nullptr);
    EXPECT_NEAR(loading.GetCurrent(0)->AnimationTime(), 0.5f, 1e-4f);
}

TEST(ParticleEffect, EmitsForItsDurationThenStopsWhenTheLastParticleDies) {
    Engine engine;
    GameObject& puff = GameObject::Create("puff");
    ParticleEffect& fx = puff.AddComponent<ParticleEffect>();
    fx.playOnAwake = false;
    fx.duration = 0.5f;
    fx.startLifetime = 1.0f;
    fx.emissionRate = 20.0f;
    fx.burstCount = 3;
    int stops = 0;
    engine::ScopedConnection stoppedConnection = fx.stopped += [&] { ++stops; };
    EXPECT_FALSE(fx.isPlaying());
    fx.Play();
    EXPECT_EQ(fx.particleCount(), 3);
    engine.RunFrames(15);
    EXPECT_FALSE(fx.isEmitting());
    EXPECT_TRUE(fx.isPlaying());
    // 20 per second for 0.5 s gives 10, plus the burst of 3. None has died yet, since each lives 1
    // s.
    EXPECT_EQ(fx.particleCount(), 13);
    // This makes 44 frames. A particle born near 0.5 s lives until about 1.5 s, or frame 45, so
    // the effect still counts as playing although it no longer emits. The two frames after this
    // pass that point.
    engine.RunFrames(29);
    EXPECT_TRUE(fx.isPlaying());
    engine.RunFrames(2);
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_EQ(fx.particleCount(), 0);
    EXPECT_EQ(stops, 1);
}

TEST(ParticleEffect, PlaysOnAwakeAndCanDestroyItsObjectWhenDone) {
    Engine engine;
    GameObject& spark = GameObject::Create("spark");
    ParticleEffect& fx = spark.AddComponent<ParticleEffect>();
    fx.stopAction = ParticleEffect::StopAction::Destroy;
    engine.Step(kFrame);
    EXPECT_TRUE(fx.isPlaying());
    int stops = 0;
    engine::ScopedConnection stoppedConnection = fx.stopped += [&] { ++stops; };
    // Tells whether the object still exists after the stop action, when spark itself may no longer
    // be used.
    Ref<GameObject> ref(&spark);
    fx.Stop(true);
    EXPECT_FALSE(fx.isPlaying());
    engine.Step(kFrame);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(ref);

    GameObject& loop = GameObject::Create("loop");
    ParticleEffect& looping = loop.AddComponent<ParticleEffect>();
    looping.loop = true;
    engine.RunSeconds(5.0);
    EXPECT_TRUE(looping.isEmitting());
    // Births and deaths balance in a looping effect, so the count settles near 10 with the default
    // settings. The margin of 1 covers a particle that is born or dies right at a frame edge.
    EXPECT_NEAR(looping.particleCount(), 10, 1);
}

}  // namespace
