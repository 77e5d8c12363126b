/*
 * Runs the zone bar from two sources, button presses and level-ups, which both end in Slide moving
 * the icons. Awake claims the shared pointer, Start subscribes to the buttons and the player
 * level, and Init shows the bar. The methods share currentIdx, isDisplay and each group's
 * isUnlocked; opening a zone sets that flag, and nothing here clears it.
 */
#include "game/progression/Navigation.h"

#include <glm/vec3.hpp>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraSystem.h"
#include "game/economy/UserLevel.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundEvents.h"

namespace game {
namespace {

int PlayerLevel() {
    // Without a UserLevel the level counts as 0, so UnlockNavigation newly opens only zones whose
    // unlockLvl is 0 or less.
    return UserLevel::Instance ? UserLevel::Instance->level : 0;
}

}  // namespace

void Navigation::Awake() {
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(this);
        return;
    }
    Instance = this;
}

void Navigation::Start() {
    // A duplicate rejected in Awake must not subscribe to anything.
    if (Instance != this) return;
    for (int i = 0; i < static_cast<int>(buttonGroupList.size()); ++i) {
        engine::GameObject* object =
            useIconNavInstead ? buttonGroupList[i].NavIconBtn : buttonGroupList[i].button;
        if (!object) continue;
        if (auto* control = object->GetComponent<engine::Button>()) {
            zoneConnections_.push_back(control->onClick.Subscribe([this, i] { SwitchZone(i); }, this));
        }
    }
    if (UserLevel* player = UserLevel::Instance) {
        progressConnection_ =
            player->Changed.Subscribe([this](const UserLevel::Progress& before, const UserLevel::Progress& after) {
                if (UserLevel::IsLevelUp(before, after)) UnlockNavigation();
            });
    }
}

void Navigation::OnDestroy() {
    // A rejected duplicate is destroyed too and must not clear the pointer to the live bar.
    if (Instance == this) Instance = nullptr;
}

void Navigation::Slide(ButtonGroup& group, float x, const std::shared_ptr<const engine::Sprite>& sprite) {
    if (!useIconNavInstead || !group.NavIconBtn) return;
    // A null sprite keeps the icon's present picture; Hide moves icons this way.
    if (sprite) {
        if (auto* image = group.NavIconBtn->GetComponent<engine::Image>()) image->sprite = sprite;
    }
    engine::RectTransform& rect = engine::RectTransform::Of(*group.NavIconBtn);
    // A newer slide replaces one still running, so the icon ends where it was last sent.
    engine::Tween::Kill(rect);
    engine::Tween::To(
        &rect, [&rect] { return rect.anchoredPosition().x; },
        [&rect](float value) {
            rect.SetAnchoredPosition({value, rect.anchoredPosition().y});
        },
        x, kSlideSeconds)
        .SetLink(*this);
}

void Navigation::Init() {
    isDisplay = true;
    // Must come before UnlockNavigation, which marks the icon at currentIdx.
    if (CameraSystem::Instance) currentIdx = CameraSystem::Instance->currentCenterIndex;
    UnlockNavigation();
}

void Navigation::Hide() {
    isDisplay = false;
    for (ButtonGroup& group : buttonGroupList) Slide(group, kHiddenX, nullptr);
}

void Navigation::UnlockNavigation() {
    // Level-ups while hidden open nothing here; the next Init catches up from the level then
    // reached.
    if (!isDisplay) return;
    const int level = PlayerLevel();
    // Zones open strictly in list order: the first one still out of reach stops the walk.
    for (ButtonGroup& group : buttonGroupList) {
        // With unlock levels 0, 20 and 45 and player level 25, the first two open and the third
        // ends the walk. A zone already opened passes whatever the level.
        if (group.unlockLvl > level && !group.isUnlocked) break;
        group.isUnlocked = true;
        Slide(group, kOpenX, group.inactiveSprite);
    }
    // The loop may have just sent the current icon to kOpenX; this later slide replaces that one.
    // The range check matters because NewLocationNotice can set currentIdx to -1.
    if (currentIdx >= 0 && currentIdx < static_cast<int>(buttonGroupList.size())) {
        ButtonGroup& current = buttonGroupList[currentIdx];
        Slide(current, kCurrentX, current.activeSprite);
    }
}

void Navigation::SwitchZone(int index) {
    // NewLocationNotice sets currentIdx to -1 beforehand to get past this check.
    if (index == currentIdx) return;
    if (AudioManager::instance && SoundEvents::instance) {
        AudioManager::instance->PlayOneShot(SoundEvents::instance->switchArea, glm::vec3(0.0f));
    }
    currentIdx = index;
    if (CameraSystem::Instance) CameraSystem::Instance->ChangeZone(index);
    for (ButtonGroup& group : buttonGroupList) {
        if (!group.isUnlocked) break;
        Slide(group, kOpenX, group.inactiveSprite);
    }
    if (index >= 0 && index < static_cast<int>(buttonGroupList.size())) {
        ButtonGroup& target = buttonGroupList[index];
        Slide(target, kCurrentX, target.activeSprite);
    }
}

void Navigation::ForceUnlock() {
    const int level = PlayerLevel();
    for (int i = 0; i < static_cast<int>(buttonGroupList.size()); ++i) {
        ButtonGroup& group = buttonGroupList[i];
        // Only an exact match counts: a zone with unlockLvl 20 opens here at level 20, not at 21.
        if (group.unlockLvl != level || group.isUnlocked) continue;
        isDisplay = true;
        // Set before SwitchZone, whose loop stops at the first zone still locked.
        group.isUnlocked = true;
        Slide(group, kOpenX, nullptr);
        SwitchZone(i);
        return;
    }
}

}  // namespace game
