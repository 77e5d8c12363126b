#include <gtest/gtest.h>

#include <string>

#include "GameWindowTest.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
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

}  // namespace
