/*
 * Drives the game's audio settings through the real services on a recording backend: a mute flag
 * travels from AudioManager to its bus, into the save file and back into the next run. Each test
 * builds a ServicesRun, steps it in fixed frames, and reads the outcome from the recorder, the
 * buses or the file on disk. The fixture points the data folder and preferences at a temporary
 * folder first, so two runs in one test share one save. The services are reached through static
 * instance pointers, so a test with two runs ends the first in its own scope before building the
 * second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/ads/AdNetwork.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/EventEmitter.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "game/services/StandardSoundBank.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Toggle.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/persistence/FileDataHandler.h"
#include "game/scenes/ParkScene.h"
#include "game/scenes/ServicesLayout.h"
#include "game/services/AdsService.h"
#include "game/services/AudioManager.h"
#include "game/services/SettingMenu.h"
#include "game/services/SoundEvents.h"

using namespace game;
using engine::GameObject;
using Kind = engine::RecordedAudioEvent::Kind;

namespace {

constexpr double kFrame = 1.0 / 30.0;

// One run of the game's services on the test's data folder, shared between runs: the audio system with
// the recording backend and the standard bank, the save manager, and the services layout
// (audio manager, sound events, settings panel, ads).
class ServicesRun {
public:
    ServicesRun() {
        engine.emplace();
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        // The pointer is taken before the move hands the backend to the audio system, so it is
        // good only while the engine lives.
        recorder = backend.get();
        audio = &engine->AddSystem<engine::AudioSystem>(900, std::move(backend));
        game::StandardSoundBank::Load(*audio);
        engine::AdsConfig ads;
        // About three frames of loading, well within the 12 frames the banner test steps before it
        // opens the settings.
        ads.loadSeconds = 0.1;
        engine->AddSystem<engine::AdNetwork>(engine::AdNetwork::kOrder, ads);

        GameObject& save = GameObject::Create("SaveSystem");
        save.SetActive(false);
        saves = &save.AddComponent<DataPersistenceManager>();
        save.SetActive(true);

        BuildServicesLayout(scene);
        // Called after the layout, so the services already exist when the save manager starts.
        saves->init();
    }
    // The engine is ended by hand because member order would destroy it last, after `scene`; the
    // shared resources are cleared once nothing in the run can use them.
    ~ServicesRun() {
        engine.reset();
        engine::Resources::Clear();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(kFrame);
    }
    // The answer comes through an out parameter; the starting false stands if the call leaves it
    // untouched.
    bool Muted(const engine::Bus& bus) const {
        bool muted = false;
        bus.GetMute(muted);
        return muted;
    }

    std::optional<engine::Engine> engine;
    engine::AudioSystem* audio = nullptr;
    engine::RecordingAudioBackend* recorder = nullptr;
    DataPersistenceManager* saves = nullptr;
    ParkSceneRefs scene;
    // Declared after `scene`, because members are initialised in order and this one binds to a
    // part of it.
    ServicesRefs& refs = scene.services;
};

class AudioSettingsTest : public ::testing::Test {
protected:
    // Runs before the test body, so both settings are in place when the body builds its
    // ServicesRun.
    void SetUp() override {
        engine::DataFolder::SetOverride(folder.Path());
        engine::Preferences::Open(folder.Path());
    }
    // Runs are locals of the test body and are gone by now, while `folder` is deleted only after
    // this, with the fixture.
    void TearDown() override {
        engine::Preferences::Close();
        engine::DataFolder::ClearOverride();
    }

    // Reads the file with a handler of its own, so a test sees what reached the disk and not what
    // the live manager holds. With no file the expectation fails and a default GameData keeps the
    // test going.
    GameData SavedFile() {
        std::optional<GameData> data = FileDataHandler(folder.Path(), "gamedata0", false).Load();
        EXPECT_TRUE(data.has_value());
        return data.value_or(GameData{});
    }

    engine::TemporaryFolder folder;
};

TEST_F(AudioSettingsTest, TheSoundEventsAreTheBanksNamedEvents) {
    ServicesRun run;
    SoundEvents* events = SoundEvents::instance;
    ASSERT_EQ(events, run.refs.soundEvents);
    for (const SoundEvents::Property& property : SoundEvents::kProperties) {
        // Checked first, since two null references could compare equal below and hide a missing
        // event.
        EXPECT_FALSE((events->*property.field).IsNull()) << property.name;
        EXPECT_EQ(events->*property.field, run.audio->FindEvent(property.name)) << property.name;
    }
}

TEST_F(AudioSettingsTest, MusicOffMutesOnlyTheMusicBusIsSavedWithTheFrameAndLoadsMutedNextRun) {
    {
        ServicesRun run;
        AudioManager& manager = *AudioManager::instance;
        manager.InitializeMusic(SoundEvents::instance->gameplayBGM);
        manager.musicMute = true;
        manager.UpdateAudioVolume(true);
        EXPECT_TRUE(run.Muted(manager.musicBus));
        EXPECT_FALSE(run.Muted(manager.sfxBus));
        EXPECT_FALSE(run.Muted(manager.masterBus));
        run.Step();  // written as the frame ends
        EXPECT_TRUE(SavedFile().gameSetting.muteMusic);
        EXPECT_FALSE(SavedFile().gameSetting.muteSFX);

        // Played while the music is muted, at a position off the origin, so a lost position would
        // show.
        manager.PlayOneShot(SoundEvents::instance->upgrade, {1.0f, 0.0f, 2.0f});
        run.Step(3);
        EXPECT_EQ(run.recorder->Count(Kind::Started, "upgrade"), 1);  // effects still play
        // The events are not filtered by kind: each one recorded for this sound must carry the
        // position. The count above ensures there is at least one.
        for (const engine::RecordedAudioEvent& e : run.recorder->Events())
            if (e.name == "upgrade") {
                EXPECT_EQ(e.position, glm::vec3(1.0f, 0.0f, 2.0f));
            }
    }
    // The test sets no flag and applies no volume in this run, so both the flags and the muted bus
    // must come from loading the save.
    ServicesRun next;
    EXPECT_TRUE(AudioManager::instance->musicMute);
    EXPECT_FALSE(AudioManager::instance->sfxMute);
    EXPECT_TRUE(next.Muted(AudioManager::instance->musicBus));
    EXPECT_FALSE(next.Muted(AudioManager::instance->sfxBus));
}

TEST_F(AudioSettingsTest, TheLoopStartsOnceAndStoppingNothingDoesNothing) {
    ServicesRun run;
    AudioManager& manager = *AudioManager::instance;
    const engine::EventReference spin = SoundEvents::instance->spinLoop;
    manager.StopLoopSfx(spin);  // nothing plays yet
    manager.PlayLoopSfx(spin);
    run.Step(2);
    // The loop is already playing, so this call must not start a second instance.
    manager.PlayLoopSfx(spin);
    run.Step(2);
    EXPECT_EQ(run.recorder->Count(Kind::Started, "spinLoop"), 1);
    manager.StopLoopSfx(spin);
    run.Step(2);
    EXPECT_EQ(run.recorder->Count(Kind::Stopped, "spinLoop"), 1);
    manager.StopLoopSfx(spin);
    manager.PlayLoopSfx(spin);  // a stopped loop may start again
    run.Step(2);
    // The recorder counts over the whole run: one start from before the stop and one from after
    // it.
    EXPECT_EQ(run.recorder->Count(Kind::Started, "spinLoop"), 2);
}

TEST_F(AudioSettingsTest, MasterToggleSilencesEveryEvent) {
    ServicesRun run;
    // The argument means silenced, not switched on.
    AudioManager::instance->ToggleMasterAudio(true);
    EXPECT_TRUE(run.audio->AllEventsMuted());
    AudioManager::instance->ToggleMasterAudio(false);
    EXPECT_FALSE(run.audio->AllEventsMuted());
}

TEST_F(AudioSettingsTest, CleanUpStopsWhatTheManagerStartedButADuplicateLeavesItAlone) {
    ServicesRun run;
    AudioManager& manager = *AudioManager::instance;
    manager.InitializeMusic(SoundEvents::instance->gameplayBGM);
    GameObject& speaker = GameObject::Create("Speaker");
    auto& emitter = speaker.AddComponent<engine::EventEmitter>();
    // The speaker already has an emitter, which must be reused and given the event rather than a
    // second one added.
    EXPECT_EQ(manager.InitializeEventEmitter(SoundEvents::instance->newArea, speaker), &emitter);
    EXPECT_EQ(emitter.eventReference, SoundEvents::instance->newArea);
    emitter.Play();
    run.Step(2);

    GameObject& copy = GameObject::Create("AudioManager copy");
    copy.AddComponent<AudioManager>();
    run.Step(2);
    EXPECT_EQ(copy.GetComponent<AudioManager>(), nullptr) << "the second manager removes itself";
    EXPECT_EQ(AudioManager::instance, &manager);
    // The duplicate's own clean-up must not stop the music that the first manager started.
    EXPECT_EQ(run.recorder->Count(Kind::Stopped, "gameplayBGM"), 0);

    // Destroying the real manager must stop both the music and the emitter it was given; the two
    // frames let the removal and the stops take effect.
    GameObject::Destroy(run.refs.audioManager);
    run.Step(2);
    EXPECT_EQ(run.recorder->Count(Kind::Stopped, "gameplayBGM"), 1);
    EXPECT_FALSE(emitter.IsPlaying());
    EXPECT_EQ(AudioManager::instance, nullptr);
}

TEST_F(AudioSettingsTest, OpeningTheSettingsShowsTheSavedStateAndABanner) {
    {
        ServicesRun run;
        AudioManager::instance->musicMute = true;
        // No frame is stepped after this, so the setting has to reach the file by the time the run
        // is torn down.
        AudioManager::instance->UpdateAudioVolume(true);
    }
    ServicesRun run;
    run.Step(12);  // the ads service has started
    run.refs.settingPanel->SetActive(true);
    SettingMenu& menu = *run.refs.settingMenu;
    // A toggle shows sound on, the reverse of the mute flag: musicMute true gives isOn false.
    EXPECT_FALSE(menu.musicToggle->isOn());
    EXPECT_TRUE(menu.sfxToggle->isOn());
    EXPECT_EQ(menu.musicToggleIMG->sprite->path, SettingMenu::IMAGE_TOGGLE_OFF_PATH);
    EXPECT_EQ(menu.sfxToggleIMG->sprite->path, SettingMenu::IMAGE_TOGGLE_ON_PATH);
    EXPECT_NE(AdsService::instance->bannerView, nullptr);
    // No frame has passed since the panel opened, so the board is still at its start scale; six
    // frames, 0.2 s, bring it to full size.
    EXPECT_FLOAT_EQ(menu.settingBoard->localScale->x, SettingMenu::kBoardStartScale);
    run.Step(6);
    EXPECT_FLOAT_EQ(menu.settingBoard->localScale->x, 1.0f);

    menu.OnCloseSettingClick();
    EXPECT_FALSE(run.refs.settingPanel->activeSelf());
    EXPECT_EQ(AdsService::instance->bannerView, nullptr);
}

TEST_F(AudioSettingsTest, TogglingEffectsAppliesAndSavesWithTheFrame) {
    ServicesRun run;
    run.refs.settingPanel->SetActive(true);
    SettingMenu& menu = *run.refs.settingMenu;
    // The flag, the bus and the picture must change within this call; only the file waits for the
    // frame.
    menu.sfxToggle->SetIsOn(false);  // as a tap does
    EXPECT_TRUE(AudioManager::instance->sfxMute);
    EXPECT_TRUE(run.Muted(AudioManager::instance->sfxBus));
    EXPECT_EQ(menu.sfxToggleIMG->sprite->path, SettingMenu::IMAGE_TOGGLE_OFF_PATH);
    run.Step();  // written as the frame ends
    EXPECT_TRUE(SavedFile().gameSetting.muteSFX);

    menu.sfxToggle->SetIsOn(true);
    EXPECT_FALSE(run.Muted(AudioManager::instance->sfxBus));
    // The second save must overwrite the first, or effects would stay muted in the file.
    run.Step();
    EXPECT_FALSE(SavedFile().gameSetting.muteSFX);
    EXPECT_FALSE(SavedFile().gameSetting.muteMusic);
}

}  // namespace
