/*
 * Runs emitter components inside a whole engine and checks what reaches a backend that records
 * what it is given. The fixture hands that backend to the audio system and registers two events; a
 * test then adds an emitter to a game object, steps the engine, and reads the recorder's events
 * and the system's instance counts. Playback is triggered by direct calls to Play and Stop, or by
 * the game events passed to the emitter's constructor. A start is recorded once a mix has taken it
 * up, so the tests step the engine before they count starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestFixture.h"
#include "engine/audio/EventEmitter.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using engine::EmitterGameEvent;
using engine::EventEmitter;
using engine::GameObject;
using Kind = engine::RecordedAudioEvent::Kind;

namespace {

// An engine whose audio system records, with a looping "hum" and a one-shot "blip".
class EventEmitterTest : public ::testing::Test {
protected:
    EventEmitterTest() {
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        // The raw pointer has to be taken before the move below gives the backend away. It doesn't
        // own the object, so it is good only as long as the engine holds the system.
        recorder = backend.get();
        audio = &engine->AddSystem<engine::AudioSystem>(100, std::move(backend));
        audio->AddBus("bus:/SFX");
        for (auto [reference, name, looping] : {std::tuple{audiotest::kHum, "hum", true},
                                                std::tuple{audiotest::kBlip, "blip", false}}) {
            engine::EventDescription event;
            event.reference = reference;
            event.name = name;
            event.busPath = "bus:/SFX";
            event.looping = looping;
            event.generator = audiotest::SteadyTone(0.1f);
            audio->RegisterEvent(event);
        }
    }

    // One step of 1/60 s asks the mixer for 800 sample frames at 48000 a second.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->Step(1.0 / 60.0);
    }

    // Built in place with the fixture's members, so it already exists when the constructor body
    // adds the audio system to it.
    std::optional<engine::Engine> engine{std::in_place};
    engine::AudioSystem* audio = nullptr;
    engine::RecordingAudioBackend* recorder = nullptr;
};

TEST_F(EventEmitterTest, TheEngineMixesItsAudioSystemEveryFrame) {
    EXPECT_EQ(engine::AudioSystem::Instance(), audio);
    Frames(30);
    // 30 steps of 1/60 s make 0.5 s, which is 24000 frames. They arrive although nothing plays,
    // because silence is mixed too.
    EXPECT_EQ(recorder->FramesReceived(), 24000);
}

TEST_F(EventEmitterTest, PlaysOnEnableAtItsObjectAndStopsOnDisable) {
    GameObject& speaker = GameObject::Create("speaker");
    speaker.transform().SetPosition({3.0f, 0.0f, 1.0f});
    EventEmitter& emitter =
        speaker.AddComponent<EventEmitter>(audiotest::kHum, EmitterGameEvent::ObjectEnable, EmitterGameEvent::ObjectDisable);
    Frames(2);
    EXPECT_TRUE(emitter.IsPlaying());
    ASSERT_EQ(recorder->Count(Kind::Started, "hum"), 1);
    // The ASSERT above ends the test if nothing was recorded, so index 0 exists here.
    EXPECT_EQ(recorder->Events()[0].position, glm::vec3(3.0f, 0.0f, 1.0f));

    // The sound follows its object.
    speaker.transform().SetPosition({-2.0f, 0.0f, 0.0f});
    // The instance gets the object's new position during a step, so one frame must pass before it
    // is read back.
    Frames(1);
    engine::Attributes3D placed;
    emitter.instance().Get3DAttributes(placed);
    EXPECT_EQ(placed.position, glm::vec3(-2.0f, 0.0f, 0.0f));

    speaker.SetActive(false);
    // The emitter reads as not playing straight away, while its instance is still fading. The
    // record of the stop and the empty instance count are therefore checked ten frames, about 0.17
    // s, later.
    EXPECT_FALSE(emitter.IsPlaying());
    Frames(10);  // the fade-out
    EXPECT_EQ(recorder->Count(Kind::Stopped, "hum"), 1);
    EXPECT_EQ(audio->InstanceCount(), 0);

    speaker.SetActive(true);
    // Activating the object raises ObjectEnable again, which gives a second start on the same
    // emitter.
    Frames(1);
    EXPECT_EQ(recorder->Count(Kind::Started, "hum"), 2);
}

TEST_F(EventEmitterTest, PlayedOnStartAndStoppedWhenTold) {
    GameObject& speaker = GameObject::Create("speaker");
    EventEmitter& emitter = speaker.AddComponent<EventEmitter>(audiotest::kHum, EmitterGameEvent::ObjectStart);
    // ObjectStart comes with the first engine step, not with AddComponent, so the emitter is still
    // silent here.
    EXPECT_FALSE(emitter.IsPlaying());
    Frames(1);
    EXPECT_TRUE(emitter.IsPlaying());
    emitter.Play();  // a loop already playing carries on
    Frames(1);
    EXPECT_EQ(recorder->Count(Kind::Started, "hum"), 1);

    // Without the fade-out, Stop finishes inside the call: the handle is invalid and the stop is
    // recorded with no frame in between.
    emitter.allowFadeout = false;
    emitter.Stop();
    EXPECT_FALSE(emitter.instance().IsValid());
    EXPECT_EQ(recorder->Count(Kind::Stopped, "hum"), 1);
    emitter.Stop();  // nothing left to stop
}

TEST_F(EventEmitterTest, OneShotPlayedTwiceOverlapsAndADestroyedLoopDoesNotPlayOn) {
    GameObject& speaker = GameObject::Create("speaker");
    EventEmitter& shots = speaker.AddComponent<EventEmitter>(audiotest::kBlip);
    shots.Play();
    Frames(1);
    // The first blip is one frame, about 17 ms, into its 0.1 s. A second Play leaves it running
    // and adds another instance, whereas a loop that is already playing is left alone.
    shots.Play();
    Frames(1);
    EXPECT_EQ(audio->PlayingInstanceCount(), 2);

    EventEmitter& loop = speaker.AddComponent<EventEmitter>(audiotest::kHum, EmitterGameEvent::ObjectEnable);
    Frames(1);
    EXPECT_EQ(recorder->Count(Kind::Started, "hum"), 1);
    GameObject::Destroy(&speaker);
    // Twenty frames are a third of a second, enough for both blips to run out and for the
    // destroyed object's loop to finish stopping, so no instance may remain.
    Frames(20);
    EXPECT_EQ(recorder->Count(Kind::Stopped, "hum"), 1);
    EXPECT_EQ(audio->InstanceCount(), 0);
    (void)loop;
}

TEST_F(EventEmitterTest, ChangedEventReplacesTheOldSoundAndAMissingOneIsLogged) {
    GameObject& speaker = GameObject::Create("speaker");
    EventEmitter& emitter = speaker.AddComponent<EventEmitter>(audiotest::kHum);
    emitter.Play();
    Frames(1);
    emitter.eventReference = audiotest::kBlip;
    // Play starts a loop again only if the reference has changed. Here it has, so the hum is
    // stopped and the blip takes its place.
    emitter.Play();
    Frames(10);
    EXPECT_EQ(recorder->Count(Kind::Stopped, "hum"), 1);
    EXPECT_EQ(recorder->Count(Kind::Started, "blip"), 1);

    // The capture must exist before the Play below, or it would miss the warning.
    engine::LogCapture log;
    emitter.eventReference = {};
    emitter.Play();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Audio: emitter on \"speaker\" has no event to play"));
}

// Uses a plain TEST, as the fixture would put an audio system into the engine. Instance() is
// checked before and after the engine is built, so the test also fails if a system from an earlier
// test were still registered.
TEST(EventEmitterWithoutAudio, StaysSilentWhenTheEngineHasNoAudioSystem) {
    EXPECT_EQ(engine::AudioSystem::Instance(), nullptr);
    engine::Engine engine;
    EXPECT_EQ(engine::AudioSystem::Instance(), nullptr);
    GameObject& speaker = GameObject::Create("speaker");
    EventEmitter& emitter = speaker.AddComponent<EventEmitter>(audiotest::kHum, EmitterGameEvent::ObjectEnable);
    engine.Step(1.0 / 60.0);
    EXPECT_FALSE(emitter.IsPlaying());
}

}  // namespace
