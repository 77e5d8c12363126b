#include "game/progression/NewLocationNotice.h"

#include <glm/vec3.hpp>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/platform/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraSystem.h"
#include "game/progression/Navigation.h"
#include "game/services/AdsService.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundEvents.h"

namespace game {
namespace {

void Show(engine::Image* image, bool shown) {
    if (image) image->gameObject().SetActive(shown);
}

}  // namespace

void NewLocationNotice::Start() {
    // The stored index is read when the button is pressed, so a later SetupDisplay counts.
    if (goBtn) goConnection_ = goBtn->onClick.Subscribe([this] { OnClickGo(index); }, this);
}

void NewLocationNotice::OnEnable() {
    transform().localScale = glm::vec3(kScaleInFrom);
    engine::Tween::Scale(transform(), 1.0f, kScaleInSeconds).SetEase(engine::Ease::Linear);
    if (autoOffAfter > 0.0f) {
        currentCountDown = autoOffAfter;
        StartCoroutine(CountDown());
    } else if (autoOffDisplay) {
        autoOffDisplay->text = "";
    }
    if (AdsService::instance) AdsService::instance->LoadBannerAd();
    if (AudioManager::instance && SoundEvents::instance) {
        AudioManager::instance->PlayOneShot(SoundEvents::instance->newArea, glm::vec3(0.0f));
    }
}

void NewLocationNotice::OnDisable() {
    if (AdsService::instance) AdsService::instance->DestroyBannerAd();
}

void NewLocationNotice::SetupDisplay(int lv) {
    if (lv == 20) {
        if (areaName) areaName->text = china_title;
        Show(areaIcon_China, true);
        Show(areaIcon_Mexico, false);
        index = kChinaZone;
    } else if (lv == 45) {
        if (areaName) areaName->text = mexico_title;
        Show(areaIcon_China, false);
        Show(areaIcon_Mexico, true);
        index = kMexicoZone;
    }
}

engine::Routine NewLocationNotice::CountDown() {
    while (true) {
        if (autoOffDisplay) {
            autoOffDisplay->text =
                "Auto Off After " + engine::NumberFormat::Format(currentCountDown, "G") + " Seconds";
        }
        if (currentCountDown <= 0.0f) break;
        co_await engine::WaitForSeconds{1.0f};
        currentCountDown -= 1.0f;
    }
    // Closing by hand stops this routine with the popup; the check keeps a popup closed some
    // other way from being closed twice.
    if (parent && parent->activeSelf()) PressClose();
}

void NewLocationNotice::OnClickGo(int idx) {
    if (Navigation* navigation = Navigation::Instance) {
        // The bar may hold the new zone as its current one already (its tab pressed while the
        // zone was closed, when the camera could not go), and would then ignore the switch:
        // going there is what the player asked for, so the switch always happens.
        if (navigation->currentIdx == idx) navigation->currentIdx = -1;
        navigation->SwitchZone(idx);
    } else if (CameraSystem::Instance) {
        CameraSystem::Instance->ChangeZone(idx);
    }
    PressClose();
}

void NewLocationNotice::PressClose() {
    if (closeBtn) closeBtn->Click();
}

}  // namespace game
