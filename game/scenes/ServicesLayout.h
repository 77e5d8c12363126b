#pragma once

namespace engine {
class GameObject;
}

namespace game {

class AdsHelper;
class AdsService;
class AudioManager;
class IAPManager;
class SettingMenu;
class SoundEvents;
struct ParkSceneRefs;

// Objects of the park scene built by the services/ subsystem, for the other builders to link to.
struct ServicesRefs {
    AdsService* adsService = nullptr;  // a root object that survives scene loads
    AdsHelper* adsHelper = nullptr;
    IAPManager* iapManager = nullptr;
    AudioManager* audioManager = nullptr;
    SoundEvents* soundEvents = nullptr;
    // The settings panel, hidden; a HUD control opens it by activating settingPanel.
    SettingMenu* settingMenu = nullptr;
    engine::GameObject* settingPanel = nullptr;
};

// Builds the services/ part of the park scene "BehaviourTest" under its own root object.
void BuildServicesLayout(ParkSceneRefs& refs);

}  // namespace game
