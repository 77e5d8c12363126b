#include "game/scenes/HudLayout.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/Tween.h"
#include "engine/core/ConnectionKeeper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Color.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Resources.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/hud/AdsIdleOnScreen.h"
#include "game/hud/InAppPuchasePopup.h"
#include "game/hud/LuckyWheel.h"
#include "game/hud/PopupNoticeHelper.h"
#include "game/hud/UIManager.h"
#include "game/hud/WelcomeBack.h"
#include "game/progression/NewLocationNotice.h"
#include "game/progression/ParkIncomeText.h"
#include "game/scenes/ParkScene.h"
#include "game/scenes/HudLook.h"
#include "game/scenes/HudPopupsLayout.h"

namespace game {
namespace {

using namespace hud_look;
using engine::DefaultControls;
using engine::RectTransform;

// ---- look ----

// ---- building blocks ----

// ---- the parts of the HUD ----

void BuildTopBar(UIManager& ui, GameObject& root, const ParkSceneRefs& scene) {
    Image& bar = Picture("TopBar", root, {0, 180}, palette::bar);
    RectTransform& rect = bar.rectTransform();
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1.0f});
    // The anchors span the root's width, so -40 is an amount taken off that width, 20 pixels at
    // each side, while 180 is the real height because both anchors share the same y.
    rect.SetSizeDelta({-40, 180});
    rect.SetAnchoredPosition({0, -30});
    GameObject& top = bar.gameObject();

    Image& badge = Icon("LevelBadge", top, {150, 150}, sprite::star);
    Place(badge.gameObject(), kLeft, {95, 0});
    // Dark letters on the star's gold, inside its body.
    ui.lvlTxt = &Label("LevelText", badge.gameObject(), "LV 1", 40, {104, 50}, palette::ink);
    Place(ui.lvlTxt->gameObject(), kCentre, {0, -6});

    // Between the star and the gold, clear of both.
    GameObject& barGroup = DefaultControls::CreateUiObject("LevelBarGroup", &top, {290, 60});
    Place(barGroup, kLeft, {325, 0});
    engine::Slider& slider = DefaultControls::CreateSlider("LevelSlider", &barGroup, {290, 40});
    slider.interactable = false;  // a progress bar, not a control
    // The parts are looked up by the names CreateSlider gives them. A part that is not found is
    // skipped and keeps its default look; one that is found has to carry an Image.
    if (GameObject* background = slider.gameObject().FindChild("Background")) {
        Image& image = *background->GetComponent<Image>();
        image.color = palette::chip;
        image.SetSprite(sprite::panel);
    }
    if (GameObject* fill = slider.gameObject().FindChild("Fill Area/Fill")) {
        Image& image = *fill->GetComponent<Image>();
        image.color = palette::green;
        image.SetSprite(sprite::panel);
    }
    // Nobody drags this slider, so its knob is hidden and only the background and the fill remain.
    if (GameObject* handle = slider.gameObject().FindChild("Handle Slide Area")) handle->SetActive(false);
    ui.lvlSlider = &slider;

    // Has the same position and width as the level bar group and is made after it, so it covers
    // the bar when shown. It starts hidden, which leaves the bar visible; moving one means moving
    // the other.
    Button& levelUp = MakeButton("LevelUpButton", top, "LEVEL UP!", {290, 100}, palette::green, 46);
    Place(levelUp.gameObject(), kLeft, {325, 0});
    PlaceCaption(levelUp, {0, 0}, {270, 80});
    FingerSized(levelUp);
    levelUp.gameObject().SetActive(false);
    ui.lvlUp = &levelUp;

    Image& goldChip = Picture("GoldPanel", top, {300, 96}, palette::chip);
    Place(goldChip.gameObject(), kRight, {-410, 0});
    Place(Icon("GoldIcon", goldChip.gameObject(), {76, 76}, sprite::coin).gameObject(), kLeft, {46, 0});
    Text& gold = Label("GoldText", goldChip.gameObject(), "0", 50, {200, 80}, palette::gold);
    Place(gold.gameObject(), kLeft, {190, 0});
    ui.globalGold = &gold;
    // The whole park's income under the wallet (the panels' "/s" is one zone's).
    Text& income = Label("IncomeText", top, "+0/s", 30, {280, 38}, palette::gold);
    // Shares the gold chip's x of -410 so that it stays under the wallet; the two offsets have to
    // change together.
    Place(income.gameObject(), kRight, {-410, -68});
    ParkIncomeText& incomeText = income.gameObject().AddComponent<ParkIncomeText>();
    incomeText.text = &income;
    // The gate and the area list are copied here once. Managers created after this point are not
    // counted, and a null gate or area simply adds nothing to the total.
    incomeText.gate = scene.progression.gateManager;
    incomeText.areas.assign(scene.progression.areaManagers.begin(), scene.progression.areaManagers.end());

    Image& gemChip = Picture("GemPanel", top, {230, 96}, palette::chip);
    Place(gemChip.gameObject(), kRight, {-135, 0});
    Place(Icon("GemIcon", gemChip.gameObject(), {70, 70}, sprite::gem).gameObject(), kLeft, {44, 0});
    Text& gem = Label("GemText", gemChip.gameObject(), "0", 50, {140, 80}, palette::gem);
    Place(gem.gameObject(), kLeft, {150, 0});
    ui.globalGem = &gem;
}

// The gear in the top-left corner, under the top bar, opens the settings panel. 140 reference
// pixels are a little over 48 dp on a phone about 392 dp wide, the least a finger hits reliably.
constexpr float kSettingsButtonSide = 140;

GameObject& BuildSettingsButton(UIManager& ui, GameObject& root, GameObject* settingPanel) {
    Button& button = MakeButton("SettingsButton", root, "", {kSettingsButtonSide, kSettingsButtonSide}, palette::bar,
                                40, sprite::circle);
    Place(button.gameObject(), kTopLeft, {90, -285});
    Icon("SettingsGear", button.gameObject(), {96, 96}, sprite::gear);
    ShowPopupOnClick(button, settingPanel, true, ui);
    return button.gameObject();
}

void BuildBoostColumn(UIManager& ui, GameObject& root) {
    Button& ads = MakeButton("X2MoneyAdsButton", root, "x2 INCOME", {350, 90}, palette::green, 40);
    // The positions in this column come from UIManager's constants, so changing them there moves
    // the widgets here too. The button starts at its shown x, whereas the boost panels below start
    // at their hidden x.
    Place(ads.gameObject(), kTopLeft, {UIManager::kAdsButtonShownX, UIManager::kColumnTopY});
    PlaceCaption(ads, {-45, 0}, {230, 70});
    Place(Icon("X2MoneyAdsBadge", ads.gameObject(), {80, 56}, sprite::ad, palette::orange).gameObject(), kRight,
          {-50, 0});
    // Its finger-sized margin hangs below it, over the boost panels (which take no touches),
    // not above it into the settings gear.
    ads.GetComponent<Image>()->touchMargin = glm::vec4(0, kFingerSize - 90, 0, 0);
    OnClick(ads, Call(ui, &UIManager::onClickAdsMoneyX2));
    ui.x2MoneyAdsBtn = &ads;

    // Builds one boost panel and returns just its timer text, which is all UIManager is given; the
    // panel itself is the timer's parent. The name is a prefix: "MoneyBoost" yields
    // MoneyBoostPanel, MoneyBoostIcon and MoneyBoostTimer.
    auto boostPanel = [&root](const std::string& name, const char* icon, Color tint, float y) -> Text& {
        Image& panel = Picture(name + "Panel", root, {220, 80}, palette::chip);
        panel.raycastTarget = false;
        Place(panel.gameObject(), kTopLeft, {UIManager::kPanelHiddenX, y});
        Place(Icon(name + "Icon", panel.gameObject(), {60, 60}, icon, tint).gameObject(), kLeft, {42, 0});
        Text& timer = Label(name + "Timer", panel.gameObject(), "00:00", 42, {140, 64});
        Place(timer.gameObject(), kLeft, {146, 0});
        return timer;
    };
    ui.moneyBoostTimerTxt = &boostPanel("MoneyBoost", sprite::x2, palette::white, UIManager::kColumnMiddleY);
    ui.speedBoostTimerTxt = &boostPanel("SpeedBoost", sprite::rocket, palette::white, UIManager::kColumnBottomY);
}

void BuildRightColumn(UIManager& ui, GameObject& root, GameObject& luckyWheelPopup, GameObject& shopPopup) {
    Button& shop = MakeButton("ShopButton", root, "SHOP", {170, 170}, palette::purple, 40, sprite::circle);
    Place(shop.gameObject(), kTopRight, {-115, -320});
    ShowPopupOnClick(shop, &shopPopup, true, ui);

    Button& wheel = MakeButton("LuckyWheelButton", root, "SPIN", {170, 170}, palette::orange, 40, sprite::circle);
    Place(wheel.gameObject(), kTopRight, {-115, -520});
    ShowPopupOnClick(wheel, &luckyWheelPopup, true, ui);
    Image& notice = Icon("LuckyWheelNotice", wheel.gameObject(), {50, 50}, sprite::circle, palette::red);
    Place(notice.gameObject(), kTopRight, {-14, -14});
    ui.luckyWheelNoticeIcon = &notice;

    Text& timer = Label("LuckyWheelTimer", root, "00:00", 38, {200, 50});
    Place(timer.gameObject(), kTopRight, {-115, -630});
    timer.gameObject().SetActive(false);
    ui.luckyWheelTimerTxt = &timer;

    // No map button: the zone tabs keep their place on the right edge below the wheel, always
    // shown, and are the map (a tab per reachable zone; a tap goes there).
}

// Gathers three objects for each zone: the upgrade panel, the decoration button and the title
// indicator. The loop index is the zone index throughout, so titles, names, colours, the HudRefs
// arrays and UIManager's list must all keep the order gate, Japan, China, Mexico.
void BuildZones(UIManager& ui, GameObject& root, HudRefs& hud, const ParkSceneRefs& scene) {
    GameObject& zones = DefaultControls::CreateUiObject("ZoneGroups", &root);
    RectTransform& rect = RectTransform::Of(zones);
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({0, 600});
    rect.SetAnchoredPosition({0, 0});

    static constexpr const char* kTitles[kHudZoneCount] = {"GATE", "JAPAN", "CHINA", "MEXICO"};
    for (int i = 0; i < kHudZoneCount; ++i) {
        const std::size_t z = static_cast<std::size_t>(i);
        UIManager::AreaUIGroup group;
        group.name = kHudZoneNames[z];

        // The progression builder publishes the zone's panel and decoration button; a HUD built
        // on its own (its tests) makes stand-ins with the same names.
        group.buttonGroup = scene.progression.zoneButtonGroups[z];
        if (!group.buttonGroup) {
            GameObject& placeholder = DefaultControls::CreateUiObject(kZoneButtonGroupNames[z], &zones);
            RectTransform& area = RectTransform::Of(placeholder);
            area.SetAnchors({0, 0}, {1, 0});
            area.SetPivot({0.5f, 0.0f});
            area.SetSizeDelta({-40, 420});
            area.SetAnchoredPosition({0, 20});
            group.buttonGroup = &placeholder;
        }

        group.decalButton = scene.progression.zoneDecorButtons[z];
        if (!group.decalButton) {
            Button& button =
                MakeButton(kZoneDecorButtonNames[z], zones, "DECOR", {150, 150}, palette::teal, 30, sprite::circle);
            Place(button.gameObject(), {1, 0}, {-100, 520});
            Image& dot = Icon("NoticeDot", button.gameObject(), {44, 44}, sprite::circle, palette::red);
            Place(dot.gameObject(), kTopRight, {-12, -12});
            dot.gameObject().SetAsFirstSibling();  // the notice dot is the button's first child
            dot.gameObject().SetActive(false);
            group.decalButton = &button.gameObject();
        }

        Image& indicator = Picture(group.name + "Indicator", zones, {320, 84}, palette::zone[z]);
        indicator.raycastTarget = false;
        Place(indicator.gameObject(), {0, 0}, {190, 590});  // just above the upgrade panel
        Label(group.name + "IndicatorText", indicator.gameObject(), kTitles[i], 48, {300, 70});
        group.indicator = &indicator.gameObject();

        const bool shown = i == 0;  // the camera starts at the gate
        // This also applies to objects made by the progression builder, so the starting visibility
        // is decided here however they were left: zone 0 is on, zones 1 to 3 are off.
        group.buttonGroup->SetActive(shown);
        group.decalButton->SetActive(shown);
        group.indicator->SetActive(shown);
        hud.zoneButtonGroups[z] = group.buttonGroup;
        hud.zoneDecorButtons[z] = group.decalButton;
        hud.zoneIndicators[z] = group.indicator;
        // The list stores a copy of the group, so its panel, button and indicator must be set
        // before this line; later changes to the local variable would not reach UIManager.
        ui.AreaUIGroupList.push_back(group);
    }
}

AdsIdleOnScreen& BuildIdleMoneyReward(GameObject& root) {
    GameObject& start = DefaultControls::CreateUiObject("IdleMoneyStart", &root, {10, 10});
    Place(start, kTopLeft, {-220, -1000});
    GameObject& path = DefaultControls::CreateUiObject("IdleMoneyPath", &root, {10, 10});
    DefaultControls::Stretch(RectTransform::Of(path));
    // In from the left edge and back out of it, in the stretch of park between the map button
    // and the zone name: never under the HUD's buttons nor the zone tabs on the right edge.
    const glm::vec2 points[] = {{250, -900}, {560, -960}, {700, -1080}, {480, -1180}, {-220, -1120}};
    std::vector<engine::Transform*> targets;
    for (std::size_t i = 0; i < std::size(points); ++i) {
        GameObject& point = DefaultControls::CreateUiObject("IdleMoneyPoint" + std::to_string(i), &path, {10, 10});
        Place(point, kTopLeft, points[i]);
        targets.push_back(&point.transform());
    }

    Button& button = MakeButton("IdleMoneyReward", root, "", {280, 110}, palette::gold, 40);
    Place(button.gameObject(), kTopLeft, {-220, -1000});
    button.gameObject().SetActive(false);
    Place(Icon("IdleMoneyIcon", button.gameObject(), {80, 80}, sprite::coin).gameObject(), kLeft, {50, 0});
    Text& money = PlaceCaption(button, {25, 0}, {160, 80});
    money.color = palette::ink;
    FingerSized(button);
    Place(Icon("IdleMoneyAdBadge", button.gameObject(), {70, 48}, sprite::ad, palette::orange).gameObject(), kTopRight,
          {-10, 10});
    GameObject& burst = DefaultControls::CreateUiObject("IdleMoneyBurst", &button.gameObject(), {300, 300});
    auto& anim = burst.AddComponent<engine::SkeletonGraphic>(
        std::vector<engine::SkeletonAnimation>{{AdsIdleOnScreen::kRewardAnimation, 1.2f}});
    anim.style = engine::SkeletonStyle::CoinBurst;
    anim.SetEnabled(false);

    AdsIdleOnScreen& reward = button.gameObject().AddComponent<AdsIdleOnScreen>();
    reward.moneyDisplay = &money;
    reward.rewardAnim = &anim;
    reward.startPos = &start.transform();
    reward.targetList = targets;
    OnClick(button, Call(reward, &AdsIdleOnScreen::OnClikAds));
    return reward;
}

PopupNoticeHelper& BuildNotices(GameObject& root) {
    PopupNoticeHelper& helper = root.AddComponent<PopupNoticeHelper>();
    helper.noticeTemplate = [](GameObject& parent) -> GameObject& {
        Image& pill = Picture("Notice", parent, {700, 120}, palette::chip);
        pill.raycastTarget = false;
        // Over the park, below the map button and left of the zone tabs on the right edge.
        Place(pill.gameObject(), kCentre, {0, 40});
        Label("NoticeText", pill.gameObject(), "", 46, {660, 100});
        pill.transform().localScale = glm::vec3(0.8f);
        engine::Tween::Scale(pill.transform(), 1.0f, 0.15f).SetEase(engine::Ease::OutBack).SetLink(pill.gameObject());
        return pill.gameObject();
    };
    return helper;
}

// A column of test controls bound to UIManager. It is returned hidden, and HudRefs carries it for
// whoever is to show it.
GameObject& BuildDeveloperPanel(UIManager& ui, GameObject& root) {
    Image& panel = Picture("DevPanel", root, {300, 560}, palette::chip);
    Place(panel.gameObject(), kLeft, {170, 0});
    struct Control {
        const char* name;
        const char* caption;
        std::function<void()> action;
    };
    // One row per button: object name, caption and click action. The bool given to AddMoney tells
    // the +10M button from the +10B one.
    const Control controls[] = {
        {"DevAddTenMillion", "+10M", Call(ui, &UIManager::AddMoney, true)},
        {"DevAddTenBillion", "+10B", Call(ui, &UIManager::AddMoney, false)},
        {"DevForceLevelUp", "LEVEL+", Call(ui, &UIManager::ForceLvlUpClick)},
        {"DevBannerOn", "BANNER ON", Call(ui, &UIManager::LoadBannerAds)},
        {"DevBannerOff", "BANNER OFF", Call(ui, &UIManager::DestroyBannerAds)},
    };
    // The five buttons land at 220, 110, 0, -110 and -220, evenly about the panel's middle, with
    // 20 pixels between buttons 90 high. A sixth would land at -330, beyond the panel's lower edge
    // at -280, so a new row needs a taller panel.
    float y = 220;
    for (const Control& control : controls) {
        Button& button = MakeButton(control.name, panel.gameObject(), control.caption, {260, 90}, palette::purple, 34);
        Place(button.gameObject(), kCentre, {0, y});
        OnClick(button, control.action);
        y -= 110;
    }
    panel.gameObject().SetActive(false);
    return panel.gameObject();
}

constexpr int kIdleMoneySortingOrder = 5;  // below the upgrade panels and zone tabs (10) and the HUD (20)

HudRefs BuildHud(const ParkSceneRefs& scene) {
    RegisterSprites();
    HudRefs hud;
    // Above the upgrade panels (10), so its popups dim them; below the decoration popups and
    // settings (40).
    engine::Canvas& canvas = DefaultControls::CreateCanvas("HudCanvas", 20);
    canvas.ApplyScreenLayout();
    GameObject& root = canvas.gameObject();
    // Everything below wakes with its links in place when the HUD is shown at the end.
    root.SetActive(false);
    UIManager& ui = root.AddComponent<UIManager>();

    BuildTopBar(ui, root, scene);
    BuildBoostColumn(ui, root);
    hud.settingsButton = &BuildSettingsButton(ui, root, scene.services.settingPanel);
    BuildZones(ui, root, hud, scene);
    // The coin flies on a canvas of its own under every other screen widget: a button it
    // passes stays the button's, and the panels and tabs come first too.
    engine::Canvas& coinCanvas = DefaultControls::CreateCanvas("IdleMoneyCanvas", kIdleMoneySortingOrder);
    coinCanvas.ApplyScreenLayout();
    hud.idleMoneyReward = &BuildIdleMoneyReward(coinCanvas.gameObject());
    hud.devPanel = &BuildDeveloperPanel(ui, root);

    // Popups last, so they cover the rest of the HUD.
    hud.welcomeBack = &BuildWelcomeBack(ui, root, hud);
    hud.luckyWheelPopup = &PopupRoot("LuckyWheelPopup", root);
    hud.shopPopup = &PopupRoot("ShopPopup", root);
    BuildRightColumn(ui, root, *hud.luckyWheelPopup, *hud.shopPopup);
    // The right column was made after the popup roots; the popups go back on top.
    hud.luckyWheelPopup->SetAsLastSibling();
    hud.shopPopup->SetAsLastSibling();
    hud.welcomeBack->parent->SetAsLastSibling();
    hud.luckyWheel = &BuildLuckyWheel(ui, *hud.luckyWheelPopup);
    hud.shop = &BuildShop(ui, *hud.shopPopup);
    hud.noticeHelper = &BuildNotices(root);

    ui.welcomeBackPanel = hud.welcomeBack;
    ui.inAppPuschasePopup = hud.shop;
    ui.noticeHelper = hud.noticeHelper;
    hud.canvas = &canvas;
    hud.uiManager = &ui;

    canvas.ApplyScreenLayout();
    root.SetActive(true);
    hud.idleMoneyReward->gameObject().SetActive(true);  // its path is read now that the canvas is placed
    return hud;
}

}  // namespace

// Runs after the core, services and progression builders, whose refs it reads, then ties the
// finished HUD to the game manager and the new-location popup.
void BuildHudLayout(ParkSceneRefs& refs) {
    // The HUD is already awake when this returns. The links made below come later, so code that
    // runs as UIManager wakes cannot count on them.
    refs.hud = BuildHud(refs);
    UIManager& ui = *refs.hud.uiManager;
    // The game manager survives scene loads: the one of this run gets this scene's HUD.
    GameManager* manager = refs.core.gameManager ? refs.core.gameManager : GameManager::instance;
    // With no manager in the refs and no live instance, the HUD is simply left unlinked, which
    // lets it be built on its own. On a repeated scene load this replaces the pointer to the
    // earlier scene's HUD.
    if (manager) manager->uiManager = &ui;
    // The new-location popup belongs to the navigation builder; the HUD only opens it.
    ui.newLocationNoticePanel = refs.progression.newLocationNotice;
}

}  // namespace game
