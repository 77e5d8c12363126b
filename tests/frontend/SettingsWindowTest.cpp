/*
 * Plays the game in a test window, changes its settings by clicking widgets by name, and restarts
 * the run to check that the choices were kept. A widget that FindWidget returns counts as open,
 * and null means it is not there. Both tests look their widgets up again after a change or a
 * restart instead of holding on to earlier pointers.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameWindowTest.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Locale.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/hud/UIManager.h"
#include "game/persistence/FileDataHandler.h"
#include "game/scenes/CoreLayout.h"
#include "game/services/AudioManager.h"
#include "game/services/SettingMenu.h"

namespace {

class SettingsWindowTest : public GameWindowTest {
public:
    // Also gives null when there is no AudioManager, and then the event system is not asked at
    // all.
    static engine::GameObject* Panel() {
        return game::AudioManager::instance ? engine::EventSystem::current()->FindWidget("SettingPanel") : nullptr;
    }
    static engine::Toggle* MusicToggle() {
        engine::GameObject* toggle = engine::EventSystem::current()->FindWidget("MusicToggle");
        return toggle ? toggle->GetComponent<engine::Toggle>() : nullptr;
    }
};

TEST_F(SettingsWindowTest, TheGearOpensTheSettingsAndMusicOffLastsIntoTheNextRun) {
    StartRun();
    // StartRun can skip the test, but that returns only from StartRun, so the test has to leave by
    // itself.
    if (IsSkipped()) return;
    EXPECT_EQ(Panel(), nullptr);
    // The gear is a finger's size: 48 dp of a phone about 392 dp wide is 132 reference pixels.
    engine::GameObject* gear = engine::EventSystem::current()->FindWidget("SettingsButton");
    ASSERT_NE(gear, nullptr);
    const glm::vec2 size = engine::RectTransform::Of(*gear).rect().size();
    EXPECT_GE(std::min(size.x, size.y), 132.0f);

    Click("SettingsButton");
    ASSERT_NE(Panel(), nullptr);
    ASSERT_NE(MusicToggle(), nullptr);
    // The toggle shows whether music plays, so it is the opposite of musicMute: on here, and off
    // once the mute is set.
    EXPECT_TRUE(MusicToggle()->isOn());
    Screenshot("settings_panel");
    Click("MusicToggle");
    EXPECT_TRUE(game::AudioManager::instance->musicMute);
    Click("SettingsCloseButton");
    EXPECT_EQ(Panel(), nullptr);

    Restart();
    game::AudioManager& audio = *game::AudioManager::instance;
    EXPECT_TRUE(audio.musicMute);
    EXPECT_FALSE(audio.sfxMute);
    // The saved flag alone does not silence anything, so the bus is asked too. Starting from
    // false, the variable passes only if GetMute really writes true.
    bool muted = false;
    audio.musicBus.GetMute(muted);
    EXPECT_TRUE(muted);
    Click("SettingsButton");
    ASSERT_NE(MusicToggle(), nullptr);
    EXPECT_FALSE(MusicToggle()->isOn());
    const engine::Image* picture = MusicToggle()->GetComponent<engine::Image>();
    ASSERT_TRUE(picture && picture->sprite);
    EXPECT_EQ(picture->sprite->path, game::SettingMenu::IMAGE_TOGGLE_OFF_PATH);
}

// The window plays in the device's language until the player picks one in Settings; the pick
// is kept for the next run, whatever the device says.
TEST_F(SettingsWindowTest, TheLanguageFollowsTheDeviceUntilChosenInSettings) {
    const char* before = std::getenv("LC_ALL");
    // The text is copied because setenv may invalidate the pointer from getenv; afterwards the
    // pointer is only compared with null.
    const std::string kept = before ? before : "";
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    followDeviceLanguage = true;
    StartRun();
    if (IsSkipped()) return;
    EXPECT_EQ(engine::Locale::Current().name, "de-DE");
    Click("SettingsButton");
    engine::GameObject* toggle = engine::EventSystem::current()->FindWidget("LanguageToggle");
    ASSERT_NE(toggle, nullptr);
    // Held by reference, so the same caption can be read again after the click has changed its
    // text.
    const engine::Text& caption = *toggle->GetComponentInChildren<engine::Text>();
    // Searching backwards from position 0 matches only at the start, so the caption may go on
    // after the language name.
    EXPECT_EQ(caption.text.rfind("DEUTSCH", 0), 0u) << caption.text;
    Screenshot("settings_language_de");
    Click("LanguageToggle");
    EXPECT_EQ(engine::Locale::Current().name, "en-US");
    EXPECT_EQ(caption.text.rfind("ENGLISH", 0), 0u) << caption.text;
    Click("SettingsCloseButton");
    // LC_ALL still names German here, so a run that followed the device again would come up as
    // de-DE.
    Restart();
    EXPECT_EQ(engine::Locale::Current().name, "en-US") << "the choice outlasts the device's locale";
    // The environment belongs to the whole process, so later tests would otherwise start with the
    // German setting.
    if (before) setenv("LC_ALL", kept.c_str(), 1); else unsetenv("LC_ALL");
    engine::Locale::SetCurrent("en-US");
}

}  // namespace
