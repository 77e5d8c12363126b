/*
 * Shows the current settings on five toggles and passes each change on to the code that owns the
 * setting. Awake finds the toggles' images, and it has to run before OnEnable, which fills in
 * toggles and pictures each time the panel opens. After that a toggle's handler reads the new
 * state from the toggle, swaps the picture and hands the state on. The panel stores no setting
 * itself, so a change made elsewhere shows up at the next opening.
 */
#include "game/services/SettingMenu.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/services/AdsService.h"
#include "game/services/AudioManager.h"
#include "game/services/BatterySaver.h"
#include "game/services/LargerText.h"
#include "game/progression/GuideProgress.h"

namespace game {
namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

const std::string& PicturePath(bool on) {
    return on ? SettingMenu::IMAGE_TOGGLE_ON_PATH : SettingMenu::IMAGE_TOGGLE_OFF_PATH;
}

// Empty when the image or its sprite is missing, so the log line can be built either way.
std::string SpriteName(const engine::Ref<engine::Image>& image) {
    return image && image->sprite ? image->sprite->name : std::string();
}

void ShowPicture(const engine::Ref<engine::Image>& image, bool on) {
    if (image) image->SetSprite(PicturePath(on));
}

}  // namespace

void SettingMenu::Awake() {
    // A toggle the scene left out leaves its image unset, and ShowPicture skips it.
    if (sfxToggle) sfxToggleIMG = sfxToggle->GetComponent<engine::Image>();
    if (musicToggle) musicToggleIMG = musicToggle->GetComponent<engine::Image>();
    if (batterySaverToggle) batterySaverToggleIMG = batterySaverToggle->GetComponent<engine::Image>();
    if (largerTextToggle) largerTextToggleIMG = largerTextToggle->GetComponent<engine::Image>();
    if (tipsToggle) tipsToggleIMG = tipsToggle->GetComponent<engine::Image>();
}

void SettingMenu::OnEnable() {
    LoadDataFromAudio();
    LoadBatterySaver();
    if (settingBoard) {
        // Set back at each opening; otherwise the second one would start at full size and show no
        // growth from 0.1 to 1.
        settingBoard->localScale = glm::vec3(kBoardStartScale);
        engine::Tween::Scale(*settingBoard, 1.0f, kBoardScaleSeconds).SetEase(engine::Ease::Linear);
    }
    if (AdsService::instance) AdsService::instance->LoadBannerAd();
}

void SettingMenu::OnDisable() {
    if (AdsService::instance) AdsService::instance->DestroyBannerAd();
}

void SettingMenu::LoadDataFromAudio() {
    AudioManager* audio = AudioManager::instance;
    // Without an audio manager the two toggles stay as they were.
    if (!audio) return;
    // The flags say muted while the toggles say on, so each is turned round: musicMute false gives
    // musicOn true and the "on" picture.
    const bool musicOn = !audio->musicMute;
    const bool sfxOn = !audio->sfxMute;
    // Without notifying: showing the settings is not a change to save.
    if (musicToggle) musicToggle->SetIsOnWithoutNotify(musicOn);
    if (sfxToggle) sfxToggle->SetIsOnWithoutNotify(sfxOn);
    ShowPicture(musicToggleIMG, musicOn);
    ShowPicture(sfxToggleIMG, sfxOn);
    engine::Log::Warning(std::string("LOAD SETTING ICON: Music isON ") + BoolText(musicOn) + " SFX isOn " +
                         BoolText(sfxOn));
    engine::Log::Warning("LOAD SETTING ICON: Music Img " + PicturePath(musicOn) + " SFX img " + PicturePath(sfxOn));
    // The line before names the pictures asked for; this one names the sprites the images really
    // hold afterwards.
    engine::Log::Warning("LOAD SETTING ICON: Music Sprite " + SpriteName(musicToggleIMG) + " SFX img " +
                         SpriteName(sfxToggleIMG));
}

void SettingMenu::OnToggleSFX() {
    AudioManager* audio = AudioManager::instance;
    if (!sfxToggle || !audio) return;
    const bool on = sfxToggle->isOn();
    ShowPicture(sfxToggleIMG, on);
    // Turned round again on the way back, and set before UpdateAudioVolume, which is not given the
    // new state as an argument.
    audio->sfxMute = !on;
    audio->UpdateAudioVolume(true);
}

void SettingMenu::OnToggleMusic() {
    AudioManager* audio = AudioManager::instance;
    if (!musicToggle || !audio) return;
    const bool on = musicToggle->isOn();
    ShowPicture(musicToggleIMG, on);
    // Only the music flag changes; the sound effects keep theirs.
    audio->musicMute = !on;
    audio->UpdateAudioVolume(true);
}

void SettingMenu::LoadBatterySaver() {
    // These three settings come from static calls, so they are filled in even when there is no
    // audio manager.
    const bool on = BatterySaver::IsOn();
    if (batterySaverToggle) batterySaverToggle->SetIsOnWithoutNotify(on);
    ShowPicture(batterySaverToggleIMG, on);
    const bool larger = LargerText::IsOn();
    if (largerTextToggle) largerTextToggle->SetIsOnWithoutNotify(larger);
    ShowPicture(largerTextToggleIMG, larger);
    const bool tips = GuideProgress::TipsOn();
    if (tipsToggle) tipsToggle->SetIsOnWithoutNotify(tips);
    ShowPicture(tipsToggleIMG, tips);
}

void SettingMenu::OnToggleBatterySaver() {
    if (!batterySaverToggle) return;
    const bool on = batterySaverToggle->isOn();
    ShowPicture(batterySaverToggleIMG, on);
    // Passes on the state the toggle shows and not a flip of the stored one, so the setting
    // follows what the player sees.
    BatterySaver::Set(on);
}

void SettingMenu::OnToggleLargerText() {
    if (!largerTextToggle) return;
    const bool on = largerTextToggle->isOn();
    ShowPicture(largerTextToggleIMG, on);
    LargerText::Set(on);
}

void SettingMenu::OnToggleTips() {
    if (!tipsToggle) return;
    const bool on = tipsToggle->isOn();
    ShowPicture(tipsToggleIMG, on);
    GuideProgress::SetTipsOn(on);
}

// Only deactivates the panel: OnDisable then takes the banner away, and the object stays ready for
// the next opening.
void SettingMenu::OnCloseSettingClick() { gameObject().SetActive(false); }

}  // namespace game
