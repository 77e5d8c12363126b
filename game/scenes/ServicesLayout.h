#pragma once

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class AdsHelper;
class AdsService;
class AudioManager;
class IAPManager;
class LanguageSetting;
class NotationSetting;
class SaveTransfer;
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
    // On the panel: "NotationToggle" (its caption names the notation in use), "ExportSaveButton",
    // "ImportSaveButton" and "SaveCodeText", the code or the message of the last export or import.
    engine::Button* notationToggle = nullptr;
    engine::Text* notationCaption = nullptr;
    engine::Button* languageToggle = nullptr;  // "LanguageToggle": English or German
    engine::Text* languageCaption = nullptr;
    engine::Button* exportSaveButton = nullptr;
    engine::Button* importSaveButton = nullptr;
    engine::Text* saveCodeText = nullptr;
    // On the services root, always awake.
    NotationSetting* notationSetting = nullptr;
    LanguageSetting* languageSetting = nullptr;
    SaveTransfer* saveTransfer = nullptr;
};

// Builds the services/ part of the park scene "BehaviourTest" under its own root object.
void BuildServicesLayout(ParkSceneRefs& refs);

}  // namespace game
