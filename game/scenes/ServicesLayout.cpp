#include "game/scenes/ServicesLayout.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/ConnectionKeeper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/scenes/ParkScene.h"
#include "game/scenes/WidgetKit.h"
#include "game/services/AdsHelper.h"
#include "game/services/AdsService.h"
#include "game/services/AudioManager.h"
#include "game/services/DefaultProductCatalog.h"
#include "game/services/IAPManager.h"
#include "engine/platform/Locale.h"
#include "game/services/LanguageSetting.h"
#include "game/services/NotationSetting.h"
#include "game/services/SaveTransfer.h"
#include "game/services/SettingMenu.h"
#include "game/services/SoundEvents.h"

namespace game {
namespace {

using engine::Color;
using engine::DefaultControls;
using engine::GameObject;

constexpr int kSettingCanvasOrder = 40;  // above the HUD and its popups

// The resources the services read by path; a restart of the scene keeps the first registration.
void RegisterResources() {
    // Each path is tested by itself, so one that is already registered is kept while a missing one
    // is still added.
    if (!engine::Resources::Exists(IAPManager::kCatalogResource))
        engine::Resources::AddText(IAPManager::kCatalogResource, std::string(DefaultProductCatalog::Json()));
    if (!engine::Resources::Exists(SettingMenu::IMAGE_TOGGLE_ON_PATH)) {
        engine::Sprite on;
        on.size = {220.0f, 110.0f};
        on.shape = engine::SpriteShape::RoundedRectangle;
        on.color = Color::FromBytes(96, 200, 96);
        on.secondaryColor = Color::white();
        on.label = "ON";
        on.icon = engine::SpriteIcon::ToggleOn;
        engine::Resources::AddSprite(SettingMenu::IMAGE_TOGGLE_ON_PATH, on);
    }
    // Size, shape and secondary colour match the ON picture, so the two can stand in for each
    // other on a switch; fill, label and icon tell them apart.
    if (!engine::Resources::Exists(SettingMenu::IMAGE_TOGGLE_OFF_PATH)) {
        engine::Sprite off;
        off.size = {220.0f, 110.0f};
        off.shape = engine::SpriteShape::RoundedRectangle;
        off.color = Color::FromBytes(170, 170, 170);
        off.secondaryColor = Color::white();
        off.label = "OFF";
        off.icon = engine::SpriteIcon::ToggleOff;
        engine::Resources::AddSprite(SettingMenu::IMAGE_TOGGLE_OFF_PATH, off);
    }
}

// The notice the ads helper shows while no ad is ready.
GameObject& BuildLoadingAdNotice(GameObject& parent) {
    // The text becomes a child of the panel, so the returned object stands for the whole notice
    // and destroying it takes both away.
    engine::Image& panel =
        DefaultControls::CreateImage("LoadingAdNotice", &parent, {760.0f, 180.0f}, Color(0.0f, 0.0f, 0.0f, 0.75f));
    // Neither panel nor text takes touches, so the game under the notice can still be used while
    // it shows.
    panel.raycastTarget = false;
    engine::Text& text = DefaultControls::CreateText("Text", &panel.gameObject(), "Loading ad, please try again", 44,
                                                     {720.0f, 160.0f});
    text.color = Color::white();
    text.raycastTarget = false;
    return panel.gameObject();
}

// The settings board stacks its rows from the top, one row a setting, so another setting is one
// more row: the board grows to fit and the close button stays under the last row.
constexpr float kSettingBoardWidth = 860.0f;
constexpr float kSettingTitleHeight = 170.0f;  // the title band above the first row
constexpr float kSettingRowHeight = 148.0f;     // a fingertip-tall control and a gap
constexpr float kSettingCloseHeight = 190.0f;  // the close button's band under the last row
// The board sits this far above the screen's middle, clear of the banner under it.
constexpr float kSettingBoardRaise = 55.0f;
constexpr Color kSettingButtonColor = Color::FromBytes(40, 90, 190);

// Running state of the board while its rows are added. NextRowFromTop both answers and claims a
// row, so call it once a row and reuse the result for everything on that line. The first call
// gives 200 + 170 * 0.5 = 285, the second 200 + 170 * 1.5 = 455.
struct SettingBoard {
    // Must be set before the first row is built; the row builders use it without a test.
    engine::Image* image = nullptr;
    int rows = 0;

    // The centre line of the next row, from the board's top edge (the board is laid out at the end).
    float NextRowFromTop() { return kSettingTitleHeight + kSettingRowHeight * (static_cast<float>(rows++) + 0.5f); }
    // Final only after the last row has been claimed. With the five rows built below it is 200 +
    // 170 * 5 + 220 = 1270.
    float Height() const { return kSettingTitleHeight + kSettingRowHeight * static_cast<float>(rows) + kSettingCloseHeight; }
};

// Hangs the widget from the middle of the board's top edge, so it keeps its distance from that
// edge when the board gets its height later. Anchored y grows upwards, hence the minus: 285 from
// the top becomes y = -285.
void PlaceOnBoard(engine::RectTransform& rect, float x, float fromTop) {
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetAnchoredPosition({x, -fromTop});
}

engine::Toggle& BuildSwitch(const std::string& name, const std::string& label, SettingBoard& board) {
    const float fromTop = board.NextRowFromTop();
    GameObject& parent = board.image->gameObject();
    engine::Text& caption = DefaultControls::CreateText(name + "Label", &parent, label, 56, {360.0f, 110.0f});
    caption.alignment = engine::TextAnchor::MiddleLeft;
    caption.raycastTarget = false;
    widget_kit::ShrinkToFit(caption, 32);  // a longer caption ("Battery saver") shrinks to fit
    PlaceOnBoard(caption.rectTransform(), -150.0f, fromTop);
    engine::Image& picture = DefaultControls::CreateImage(name, &parent, {240.0f, 130.0f});  // a fingertip tall
    PlaceOnBoard(picture.rectTransform(), 200.0f, fromTop);
    picture.SetSprite(SettingMenu::IMAGE_TOGGLE_ON_PATH);
    engine::Toggle& toggle = picture.gameObject().AddComponent<engine::Toggle>();
    toggle.targetGraphic = &picture;
    return toggle;
}

// Takes the row's position from the caller instead of claiming a row, so that several buttons can
// share a line, as export and import do.
engine::Button& BoardButton(const std::string& name, const std::string& caption, SettingBoard& board, float x,
                            float fromTop, glm::vec2 size, Color color) {
    engine::Button& button = DefaultControls::CreateButton(name, &board.image->gameObject(), caption, size);
    button.GetComponent<engine::Image>()->color = color;
    // The caption is looked up as the child named "Text". Without it the button is still coloured,
    // placed and returned, just with no caption styling.
    if (GameObject* label = button.gameObject().FindChild("Text")) {
        engine::Text& text = *label->GetComponent<engine::Text>();
        text.color = Color::white();
        text.fontSize = 40;
        text.fontStyle = engine::FontStyle::Bold;
        text.raycastTarget = false;
    }
    PlaceOnBoard(engine::RectTransform::Of(button.gameObject()), x, fromTop);
    return button;
}

engine::Text& RowLabel(const std::string& name, const std::string& label, SettingBoard& board, float fromTop) {
    // Its box ends short of the row's buttons, so a larger text shrinks before it meets them.
    engine::Text& caption = DefaultControls::CreateText(name, &board.image->gameObject(), label, 48, {280.0f, 110.0f});
    caption.alignment = engine::TextAnchor::MiddleLeft;
    caption.raycastTarget = false;
    PlaceOnBoard(caption.rectTransform(), -250.0f, fromTop);
    return caption;
}

// How amounts are written: one button that steps through the notations, showing the one in use.
// A row whose button steps through choices; its caption names the one in force.
void BuildChoiceRow(SettingBoard& board, const std::string& name, const std::string& label, const std::string& caption,
                    engine::Button*& button, engine::Text*& captionText) {
    const float fromTop = board.NextRowFromTop();
    RowLabel(name + "Label", label, board, fromTop);
    engine::Button& toggle =
        BoardButton(name + "Toggle", caption, board, 150.0f, fromTop, {500.0f, 130.0f}, kSettingButtonColor);
    if (GameObject* text = toggle.gameObject().FindChild("Text")) {
        engine::Text& shown = *text->GetComponent<engine::Text>();
        shown.fontSize = 36;
        widget_kit::ShrinkToFit(shown, 24);
        captionText = &shown;
    }
    button = &toggle;
}

void BuildNotationRow(SettingBoard& board, ServicesRefs& out) {
    BuildChoiceRow(board, "Notation", "Numbers", "LETTERS  12.3K", out.notationToggle, out.notationCaption);
}

void BuildLanguageRow(SettingBoard& board, ServicesRefs& out) {
    BuildChoiceRow(board, "Language", "Language", "ENGLISH  12.3K", out.languageToggle, out.languageCaption);
}

// The save code: export and import side by side, and under them the code or the message.
void BuildSaveCodeRows(SettingBoard& board, ServicesRefs& out) {
    const float fromTop = board.NextRowFromTop();
    RowLabel("SaveCodeLabel", "Save code", board, fromTop);
    out.exportSaveButton = &BoardButton("ExportSaveButton", "EXPORT", board, 20.0f, fromTop, {240.0f, 130.0f},
                                        kSettingButtonColor);
    out.importSaveButton = &BoardButton("ImportSaveButton", "IMPORT", board, 280.0f, fromTop, {240.0f, 130.0f},
                                        kSettingButtonColor);
    // Under them the code in short lines a player can read, and COPY beside it.
    const float textFromTop = board.NextRowFromTop();
    engine::Text& code = DefaultControls::CreateText("SaveCodeText", &board.image->gameObject(),
                                                     "Export shows your park as a code; import loads a copied code",
                                                     28, {580.0f, 160.0f});
    code.color = Color::FromBytes(60, 44, 32);
    code.raycastTarget = false;
    code.alignment = engine::TextAnchor::MiddleLeft;
    code.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    widget_kit::ShrinkToFit(code, 22);
    PlaceOnBoard(code.rectTransform(), -110.0f, textFromTop);
    out.saveCodeText = &code;
    out.copySaveButton = &BoardButton("CopySaveCodeButton", "COPY", board, 300.0f, textFromTop, {200.0f, 130.0f},
                                      kSettingButtonColor);
}

// The question before an import replaces the park: a dimmed screen over the settings, the
// sentence, REPLACE and CANCEL.
void BuildImportQuestion(GameObject& panel, ServicesRefs& out) {
    GameObject& question = DefaultControls::CreateUiObject("ImportQuestion", &panel);
    DefaultControls::Stretch(engine::RectTransform::Of(question));
    engine::Image& dim = question.AddComponent<engine::Image>();
    dim.color = Color(0.0f, 0.0f, 0.0f, 0.6f);  // the settings beneath take no tap meanwhile
    SettingBoard board;
    board.image = &DefaultControls::CreateImage("QuestionBoard", &question, {760.0f, 520.0f},
                                                 Color::FromBytes(255, 246, 222));
    engine::Text& text = DefaultControls::CreateText("ImportQuestionText", &board.image->gameObject(), "", 48,
                                                     {680.0f, 260.0f});
    text.color = Color::FromBytes(60, 44, 32);
    text.raycastTarget = false;
    text.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    widget_kit::ShrinkToFit(text, 32);
    PlaceOnBoard(text.rectTransform(), 0.0f, 170.0f);
    out.replaceParkButton = &BoardButton("ReplaceParkButton", "REPLACE", board, -175.0f, 420.0f, {300.0f, 130.0f},
                                         Color::FromBytes(200, 60, 50));
    out.keepParkButton = &BoardButton("KeepParkButton", "CANCEL", board, 175.0f, 420.0f, {300.0f, 130.0f},
                                      kSettingButtonColor);
    question.SetActive(false);
    out.importQuestion = &question;
    out.importQuestionText = &text;
}

void BuildSettingPanel(ServicesRefs& out) {
    engine::Canvas& canvas = DefaultControls::CreateCanvas("SettingCanvas", kSettingCanvasOrder);
    GameObject& panel = DefaultControls::CreateUiObject("SettingPanel", &canvas.gameObject());
    DefaultControls::Stretch(engine::RectTransform::Of(panel));
    panel.SetActive(false);  // opened by the HUD; the menu wakes once its links are set

    engine::Image& dim = panel.AddComponent<engine::Image>();
    dim.color = Color(0.0f, 0.0f, 0.0f, 0.55f);  // catches taps outside the board
    SettingBoard board;
    board.image = &DefaultControls::CreateImage("Board", &panel, {kSettingBoardWidth, 0.0f},
                                                 Color::FromBytes(255, 246, 222));
    engine::Text& title =
        DefaultControls::CreateText("Title", &board.image->gameObject(), "SETTINGS", 72, {600.0f, 120.0f});
    title.raycastTarget = false;
    PlaceOnBoard(title.rectTransform(), 0.0f, kSettingTitleHeight * 0.5f);
    engine::Toggle& music = BuildSwitch("MusicToggle", "Music", board);
    engine::Toggle& sfx = BuildSwitch("SfxToggle", "Sound", board);
    engine::Toggle& batterySaver = BuildSwitch("BatterySaverToggle", "Battery saver", board);
    engine::Toggle& largerText = BuildSwitch("LargerTextToggle", "Larger text", board);
    engine::Toggle& tips = BuildSwitch("TipsToggle", "Tips", board);
    BuildNotationRow(board, out);
    BuildLanguageRow(board, out);
    BuildSaveCodeRows(board, out);
    engine::Button& close =
        DefaultControls::CreateButton("SettingsCloseButton", &board.image->gameObject(), "CLOSE", {320.0f, 130.0f});
    PlaceOnBoard(engine::RectTransform::Of(close.gameObject()), 0.0f,
                 board.Height() - kSettingCloseHeight * 0.5f);
    board.image->rectTransform().SetSizeDelta({kSettingBoardWidth, board.Height()});
    board.image->rectTransform().SetAnchoredPosition({0.0f, kSettingBoardRaise});
    BuildImportQuestion(panel, out);

    SettingMenu& menu = panel.AddComponent<SettingMenu>();
    menu.musicToggle = &music;
    menu.sfxToggle = &sfx;
    menu.batterySaverToggle = &batterySaver;
    menu.largerTextToggle = &largerText;
    menu.tipsToggle = &tips;
    menu.settingBoard = &board.image->transform();
    engine::Ref<SettingMenu> bound(&menu);
    engine::ConnectionKeeper::Keep(music.gameObject(), music.onValueChanged.Subscribe([bound](bool) {
        if (bound) bound->OnToggleMusic();
    }));
    engine::ConnectionKeeper::Keep(sfx.gameObject(), sfx.onValueChanged.Subscribe([bound](bool) {
        if (bound) bound->OnToggleSFX();
    }));
    engine::ConnectionKeeper::Keep(batterySaver.gameObject(), batterySaver.onValueChanged.Subscribe([bound](bool) {
        if (bound) bound->OnToggleBatterySaver();
    }));
    engine::ConnectionKeeper::Keep(largerText.gameObject(), largerText.onValueChanged.Subscribe([bound](bool) {
        if (bound) bound->OnToggleLargerText();
    }));
    engine::ConnectionKeeper::Keep(tips.gameObject(), tips.onValueChanged.Subscribe([bound](bool) {
        if (bound) bound->OnToggleTips();
    }));
    engine::ConnectionKeeper::Keep(close.gameObject(), close.onClick.Subscribe([bound] {
        if (bound) bound->OnCloseSettingClick();
    }));

    out.settingMenu = &menu;
    out.settingPanel = &panel;
}

}  // namespace

void BuildServicesLayout(ParkSceneRefs& refs) {
    ServicesRefs& out = refs.services;
    RegisterResources();

    // A root of its own: the ads service outlives the scene. A copy built by a later load of
    // the scene finds the first one and removes itself.
    GameObject& ads = GameObject::Create("AdsService");
    ads.SetActive(false);
    out.adsHelper = &ads.AddComponent<AdsHelper>();
    out.adsHelper->loadingAdTemplate =
        ObjectTemplate([](GameObject* parent) -> GameObject& { return BuildLoadingAdNotice(*parent); });
    out.adsService = &ads.AddComponent<AdsService>();
    ads.SetActive(true);
    if (AdsService::instance != out.adsService) {
        out.adsService = AdsService::instance;
        out.adsHelper = AdsService::instance ? AdsService::instance->helper : nullptr;
    }

    GameObject& root = GameObject::Create("Services");
    GameObject& audio = GameObject::Create("AudioManager", &root);
    out.soundEvents = &audio.AddComponent<SoundEvents>();
    if (engine::AudioSystem* system = engine::AudioSystem::Instance()) {
        for (const SoundEvents::Property& property : SoundEvents::kProperties)
            out.soundEvents->*property.field = system->FindEvent(property.name);
    }
    out.audioManager = &audio.AddComponent<AudioManager>();

    GameObject& store = GameObject::Create("IAPManager", &root);
    out.iapManager = &store.AddComponent<IAPManager>();

    BuildSettingPanel(out);

    // The notation and the save code work from an object that is always awake: the stored
    // notation is in place before the first amount is written, and the headless game reaches
    // the save code without opening the panel.
    out.notationSetting = &root.AddComponent<NotationSetting>();
    out.notationSetting->button = out.notationToggle;
    out.notationSetting->caption = out.notationCaption;
    out.notationSetting->caption->text = NotationSetting::CaptionOf(NumberNotation::Current());
    // The language before the first amount is written too (amounts follow its culture).
    out.languageSetting = &root.AddComponent<LanguageSetting>();
    out.languageSetting->caption = out.languageCaption;
    out.languageSetting->caption->text = LanguageSetting::CaptionOf(engine::Locale::Current().name);
    engine::Ref<LanguageSetting> language(out.languageSetting);
    engine::ConnectionKeeper::Keep(out.languageToggle->gameObject(), out.languageToggle->onClick.Subscribe([language] {
        if (language) language->OnToggle();
    }));
    out.saveTransfer = &root.AddComponent<SaveTransfer>();
    out.saveTransfer->codeText = out.saveCodeText;
    out.saveTransfer->confirmPanel = out.importQuestion;
    out.saveTransfer->confirmText = out.importQuestionText;
    engine::Ref<NotationSetting> notation(out.notationSetting);
    engine::ConnectionKeeper::Keep(out.notationToggle->gameObject(), out.notationToggle->onClick.Subscribe([notation] {
        if (notation) notation->OnToggle();
    }));
    engine::Ref<SaveTransfer> transfer(out.saveTransfer);
    engine::ConnectionKeeper::Keep(out.exportSaveButton->gameObject(), out.exportSaveButton->onClick.Subscribe([transfer] {
        if (transfer) transfer->OnClickExport();
    }));
    engine::ConnectionKeeper::Keep(out.importSaveButton->gameObject(), out.importSaveButton->onClick.Subscribe([transfer] {
        if (transfer) transfer->OnClickImport();
    }));
    engine::ConnectionKeeper::Keep(out.copySaveButton->gameObject(), out.copySaveButton->onClick.Subscribe([transfer] {
        if (transfer) transfer->OnClickCopy();
    }));
    engine::ConnectionKeeper::Keep(out.replaceParkButton->gameObject(), out.replaceParkButton->onClick.Subscribe([transfer] {
        if (transfer) transfer->OnClickReplace();
    }));
    engine::ConnectionKeeper::Keep(out.keepParkButton->gameObject(), out.keepParkButton->onClick.Subscribe([transfer] {
        if (transfer) transfer->OnClickKeep();
    }));
}

}  // namespace game
