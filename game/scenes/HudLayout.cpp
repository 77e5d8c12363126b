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
#include "game/scenes/ParkScene.h"

namespace game {
namespace {

using engine::Button;
using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;

// ---- look ----

namespace palette {
constexpr Color bar = Color::FromBytes(28, 36, 66, 225);
constexpr Color chip = Color::FromBytes(14, 20, 42, 210);
constexpr Color gold = Color::FromBytes(255, 212, 64);
constexpr Color gem = Color::FromBytes(96, 222, 255);
// Deep enough that white captions read at 4.5 : 1 or better.
constexpr Color green = Color::FromBytes(30, 128, 50);
constexpr Color orange = Color::FromBytes(196, 84, 0);
constexpr Color purple = Color::FromBytes(120, 64, 200);
constexpr Color teal = Color::FromBytes(0, 122, 122);
constexpr Color red = Color::FromBytes(232, 58, 58);
constexpr Color cream = Color::FromBytes(255, 248, 234);
constexpr Color card = Color::FromBytes(255, 236, 204);
constexpr Color ink = Color::FromBytes(60, 44, 32);
constexpr Color dim = Color::FromBytes(0, 0, 0, 160);
constexpr Color white = Color::white();
constexpr Color zone[kHudZoneCount] = {Color::FromBytes(50, 90, 200), Color::FromBytes(190, 40, 60),
                                       Color::FromBytes(150, 95, 0), Color::FromBytes(30, 125, 55)};
constexpr Color segment[LuckyWheel::kSegmentCount] = {
    Color::FromBytes(255, 196, 58), Color::FromBytes(150, 205, 255), Color::FromBytes(255, 140, 64),
    Color::FromBytes(185, 160, 250), Color::FromBytes(84, 200, 120), Color::FromBytes(250, 150, 190)};
}  // namespace palette

namespace sprite {
constexpr const char* panel = "Sprites/HUD/panel";
constexpr const char* circle = "Sprites/HUD/circle";
constexpr const char* coin = "Sprites/HUD/coin";
constexpr const char* gem = "Sprites/HUD/gem";
constexpr const char* star = "Sprites/HUD/star";
constexpr const char* x2 = "Sprites/HUD/x2";
constexpr const char* rocket = "Sprites/HUD/rocket";
constexpr const char* ad = "Sprites/HUD/ad";
constexpr const char* clock = "Sprites/HUD/clock";
constexpr const char* pointer = "Sprites/HUD/pointer";
constexpr const char* close = "Sprites/HUD/close";
constexpr const char* ring = "Sprites/HUD/ring";
constexpr const char* gear = "Sprites/HUD/gear";
}  // namespace sprite

// The HUD's pictures are drawn white and tinted by their widgets, so one shape serves every colour.
void RegisterSprites() {
    struct Entry {
        const char* path;
        engine::SpriteShape shape;
        Color fill;
        const char* label;
        engine::SpriteIcon icon;
    };
    using engine::SpriteIcon;
    const Entry entries[] = {
        {sprite::panel, engine::SpriteShape::RoundedRectangle, palette::white, "", SpriteIcon::Shape},
        {sprite::circle, engine::SpriteShape::Circle, palette::white, "", SpriteIcon::Shape},
        {sprite::coin, engine::SpriteShape::Circle, palette::gold, "$", SpriteIcon::Coin},
        {sprite::gem, engine::SpriteShape::Diamond, palette::gem, "", SpriteIcon::Gem},
        {sprite::star, engine::SpriteShape::Star, palette::gold, "", SpriteIcon::Star},
        {sprite::x2, engine::SpriteShape::RoundedRectangle, palette::gold, "x2", SpriteIcon::Shape},
        {sprite::rocket, engine::SpriteShape::Arrow, palette::gem, "", SpriteIcon::Speed},
        {sprite::ad, engine::SpriteShape::RoundedRectangle, palette::white, "AD", SpriteIcon::Shape},
        {sprite::clock, engine::SpriteShape::Ring, palette::white, "", SpriteIcon::Clock},
        {sprite::pointer, engine::SpriteShape::Triangle, palette::red, "", SpriteIcon::Tap},
        {sprite::close, engine::SpriteShape::Cross, palette::white, "", SpriteIcon::Close},
        {sprite::ring, engine::SpriteShape::Ring, palette::white, "", SpriteIcon::Shape},
        {sprite::gear, engine::SpriteShape::Gear, palette::white, "", SpriteIcon::Settings},
    };
    for (const Entry& e : entries) {
        if (engine::Resources::Exists(e.path)) continue;
        engine::Sprite picture;
        picture.shape = e.shape;
        picture.color = e.fill;
        picture.secondaryColor = Color::FromBytes(0, 0, 0, 70);
        if (e.shape == engine::SpriteShape::Gear) picture.secondaryColor = palette::bar;  // the hole shows the button
        picture.label = e.label;
        picture.icon = e.icon;
        engine::Resources::AddSprite(e.path, picture);
    }
}

// ---- building blocks ----

RectTransform& Place(GameObject& object, glm::vec2 anchor, glm::vec2 position) {
    RectTransform& rect = RectTransform::Of(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    return rect;
}

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
constexpr glm::vec2 kLeft{0.0f, 0.5f};
constexpr glm::vec2 kRight{1.0f, 0.5f};

Image& Picture(const std::string& name, GameObject& parent, glm::vec2 size, Color color,
               const char* path = sprite::panel) {
    Image& image = DefaultControls::CreateImage(name, &parent, size, color);
    image.SetSprite(path);
    return image;
}

// A picture that never takes a touch (icons and decorations over buttons).
Image& Icon(const std::string& name, GameObject& parent, glm::vec2 size, const char* path, Color color = palette::white) {
    Image& image = Picture(name, parent, size, color, path);
    image.raycastTarget = false;
    image.preserveAspect = true;
    return image;
}

Text& Label(const std::string& name, GameObject& parent, const std::string& text, int fontSize, glm::vec2 size,
            Color color = palette::white, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    Text& label = DefaultControls::CreateText(name, &parent, text, fontSize, size);
    label.color = color;
    label.fontStyle = engine::FontStyle::Bold;
    label.alignment = alignment;
    label.raycastTarget = false;
    label.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    return label;
}

Button& MakeButton(const std::string& name, GameObject& parent, const std::string& caption, glm::vec2 size,
                   Color color, int fontSize = 44, const char* path = sprite::panel) {
    Button& button = DefaultControls::CreateButton(name, &parent, caption, size);
    Image& background = *button.GetComponent<Image>();
    background.color = color;
    background.SetSprite(path);
    if (GameObject* child = button.gameObject().FindChild("Text")) {
        Text& label = *child->GetComponent<Text>();
        label.fontSize = fontSize;
        label.fontStyle = engine::FontStyle::Bold;
        label.color = palette::white;
        label.raycastTarget = false;
        label.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    }
    return button;
}

Text& Caption(Button& button) { return *button.gameObject().FindChild("Text")->GetComponent<Text>(); }

// A finger needs about 130 reference pixels; a slimmer button keeps its look and takes touches
// in a margin above and below it.
constexpr float kFingerSize = 130.0f;

void FingerSized(Button& button) {
    Image& image = *button.GetComponent<Image>();
    const glm::vec2 size = RectTransform::Of(button.gameObject()).sizeDelta();
    const float vertical = std::max(0.0f, (kFingerSize - size.y) * 0.5f);
    const float horizontal = std::max(0.0f, (kFingerSize - size.x) * 0.5f);
    image.touchMargin = glm::vec4(horizontal, vertical, horizontal, vertical);
}

// Places a button's caption in a box of its own, clear of the badges beside it.
Text& PlaceCaption(Button& button, glm::vec2 position, glm::vec2 size) {
    Text& caption = Caption(button);
    Place(caption.gameObject(), kCentre, position).SetSizeDelta(size);
    return caption;
}

void OnClick(Button& button, std::function<void()> action) {
    engine::ConnectionKeeper::Keep(button.gameObject(), button.onClick.Subscribe(std::move(action)));
}

// A handler that calls `method` on `component` while it exists.
template <class T, class... Args>
std::function<void()> Call(T& component, void (T::*method)(Args...), Args... args) {
    engine::Ref<T> target(&component);
    return [target, method, args...] {
        if (target) (target.get()->*method)(args...);
    };
}

// A full-screen dimmer that holds a popup and swallows the touches behind it.
GameObject& PopupRoot(const std::string& name, GameObject& parent) {
    Image& dimmer = DefaultControls::CreateImage(name, &parent, {0, 0}, palette::dim);
    DefaultControls::Stretch(dimmer.rectTransform());
    dimmer.gameObject().SetActive(false);
    return dimmer.gameObject();
}

// A popup window: a cream card with a ribbon title and a close button in its corner.
GameObject& Window(const std::string& name, GameObject& parent, glm::vec2 size, const std::string& title,
                   Button*& closeButton, const std::string& closeName) {
    Image& window = Picture(name, parent, size, palette::cream);
    Place(window.gameObject(), kCentre, {0, 0});
    Image& ribbon = Picture(name + "Ribbon", window.gameObject(), {size.x * 0.7f, 130}, palette::orange);
    ribbon.raycastTarget = false;
    Place(ribbon.gameObject(), kTop, {0, 0});
    Label(name + "Title", ribbon.gameObject(), title, 64, {size.x * 0.7f, 110});
    Button& close = MakeButton(closeName, window.gameObject(), "", {kFingerSize, kFingerSize}, palette::red, 44,
                               sprite::circle);
    Place(close.gameObject(), kTopRight, {-15, -15});
    Icon("Cross", close.gameObject(), {64, 64}, sprite::close);
    closeButton = &close;
    return window.gameObject();
}

// The upgrade panels' zone groups and decoration buttons, when the progression builder
// published them (it runs before the HUD). Written against the refs' type as a template so the
// HUD builds whether or not those fields exist yet; without them the HUD makes placeholders.
template <class Progression>
GameObject* PublishedZoneGroup(const Progression& progression, int zone) {
    if constexpr (requires { progression.zoneButtonGroups[0]; })
        return progression.zoneButtonGroups[static_cast<std::size_t>(zone)];
    else
        return nullptr;
}

template <class Progression>
GameObject* PublishedDecorButton(const Progression& progression, int zone) {
    if constexpr (requires { progression.zoneDecorButtons[0]; })
        return progression.zoneDecorButtons[static_cast<std::size_t>(zone)];
    else
        return nullptr;
}

template <class Progression>
NewLocationNotice* PublishedNewLocationNotice(const Progression& progression) {
    if constexpr (requires { progression.newLocationNotice; })
        return progression.newLocationNotice;
    else
        return nullptr;
}

// ---- the parts of the HUD ----

void BuildTopBar(UIManager& ui, GameObject& root) {
    Image& bar = Picture("TopBar", root, {0, 180}, palette::bar);
    RectTransform& rect = bar.rectTransform();
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1.0f});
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
    if (GameObject* handle = slider.gameObject().FindChild("Handle Slide Area")) handle->SetActive(false);
    ui.lvlSlider = &slider;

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
    engine::Ref<GameObject> panel(settingPanel);
    OnClick(button, [panel] {
        if (panel) panel->SetActive(true);
    });
    OnClick(button, Call(ui, &UIManager::TogglePopUpSFX, true));
    return button.gameObject();
}

void BuildBoostColumn(UIManager& ui, GameObject& root) {
    Button& ads = MakeButton("X2MoneyAdsButton", root, "x2 INCOME", {350, 90}, palette::green, 40);
    Place(ads.gameObject(), kTopLeft, {UIManager::kAdsButtonShownX, UIManager::kColumnTopY});
    PlaceCaption(ads, {-45, 0}, {230, 70});
    Place(Icon("X2MoneyAdsBadge", ads.gameObject(), {80, 56}, sprite::ad, palette::orange).gameObject(), kRight,
          {-50, 0});
    // Its finger-sized margin hangs below it, over the boost panels (which take no touches),
    // not above it into the settings gear.
    ads.GetComponent<Image>()->touchMargin = glm::vec4(0, kFingerSize - 90, 0, 0);
    OnClick(ads, Call(ui, &UIManager::onClickAdsMoneyX2));
    ui.x2MoneyAdsBtn = &ads;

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
    engine::Ref<GameObject> shopRoot(&shopPopup);
    OnClick(shop, [shopRoot] {
        if (shopRoot) shopRoot->SetActive(true);
    });
    OnClick(shop, Call(ui, &UIManager::TogglePopUpSFX, true));

    Button& wheel = MakeButton("LuckyWheelButton", root, "SPIN", {170, 170}, palette::orange, 40, sprite::circle);
    Place(wheel.gameObject(), kTopRight, {-115, -520});
    engine::Ref<GameObject> wheelRoot(&luckyWheelPopup);
    OnClick(wheel, [wheelRoot] {
        if (wheelRoot) wheelRoot->SetActive(true);
    });
    OnClick(wheel, Call(ui, &UIManager::TogglePopUpSFX, true));
    Image& notice = Icon("LuckyWheelNotice", wheel.gameObject(), {50, 50}, sprite::circle, palette::red);
    Place(notice.gameObject(), kTopRight, {-14, -14});
    ui.luckyWheelNoticeIcon = &notice;

    Text& timer = Label("LuckyWheelTimer", root, "00:00", 38, {200, 50});
    Place(timer.gameObject(), kTopRight, {-115, -630});
    timer.gameObject().SetActive(false);
    ui.luckyWheelTimerTxt = &timer;

    // On the left, under the boosts: the zone tabs take the right edge below the wheel.
    Button& navigation = MakeButton("NavigationButton", root, "MAP", {170, 110}, palette::teal, 40);
    Place(navigation.gameObject(), kTopLeft, {115, -730});
    PlaceCaption(navigation, {0, 0}, {150, 90});
    FingerSized(navigation);
    OnClick(navigation, Call(ui, &UIManager::onClickNavigation));
}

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

        group.buttonGroup = PublishedZoneGroup(scene.progression, i);
        if (!group.buttonGroup) {
            GameObject& placeholder = DefaultControls::CreateUiObject(kZoneButtonGroupNames[z], &zones);
            RectTransform& area = RectTransform::Of(placeholder);
            area.SetAnchors({0, 0}, {1, 0});
            area.SetPivot({0.5f, 0.0f});
            area.SetSizeDelta({-40, 420});
            area.SetAnchoredPosition({0, 20});
            group.buttonGroup = &placeholder;
        }

        group.decalButton = PublishedDecorButton(scene.progression, i);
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
        group.buttonGroup->SetActive(shown);
        group.decalButton->SetActive(shown);
        group.indicator->SetActive(shown);
        hud.zoneButtonGroups[z] = group.buttonGroup;
        hud.zoneDecorButtons[z] = group.decalButton;
        hud.zoneIndicators[z] = group.indicator;
        ui.AreaUIGroupList.push_back(group);
    }
}

AdsIdleOnScreen& BuildIdleMoneyReward(GameObject& root) {
    GameObject& start = DefaultControls::CreateUiObject("IdleMoneyStart", &root, {10, 10});
    Place(start, kTopLeft, {-220, -1000});
    GameObject& path = DefaultControls::CreateUiObject("IdleMoneyPath", &root, {10, 10});
    DefaultControls::Stretch(RectTransform::Of(path));
    const glm::vec2 points[] = {{250, -900}, {540, -1060}, {830, -920}, {1300, -1000}};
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

WelcomeBack& BuildWelcomeBack(UIManager& ui, GameObject& root, HudRefs& hud) {
    GameObject& popup = PopupRoot("WelcomeBackPopup", root);
    Button* close = nullptr;
    GameObject& window = Window("WelcomeBackWindow", popup, {900, 1120}, "WELCOME BACK!", close, "WelcomeBackCloseButton");
    window.SetActive(false);

    Text& message =
        Label("WelcomeBackMessage", window, "Your park kept earning while you were away", 40, {780, 110}, palette::ink);
    message.horizontalOverflow = engine::HorizontalWrapMode::Wrap;  // two lines rather than a small one
    Place(message.gameObject(), kTop, {0, -210});
    Place(Icon("WelcomeBackCoin", window, {180, 180}, sprite::coin).gameObject(), kTop, {0, -360});
    Text& money = Label("WelcomeBackMoney", window, "0", 96, {700, 120}, palette::ink);
    Place(money.gameObject(), kTop, {0, -520});
    // What the amount is: the time away, the part of it that earned, the boosts.
    GameObject& summaryHolder = DefaultControls::CreateUiObject("WelcomeBack", &window, {840, 100});
    Place(summaryHolder, kTop, {0, -635});
    Text& summary = Label("AwaySummary", summaryHolder, "", 32, {840, 100}, palette::ink);
    summary.fontStyle = engine::FontStyle::Normal;
    summary.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    summary.resizeTextForBestFit = true;
    summary.resizeTextMinSize = 22;
    summary.resizeTextMaxSize = 32;

    Button& ads = MakeButton("WelcomeBackAdsButton", window, "CLAIM x3", {620, 160}, palette::green, 50);
    Place(ads.gameObject(), kTop, {0, -780});
    PlaceCaption(ads, {-70, 28}, {400, 64});
    Text& adsMoney = Label("WelcomeBackAdsMoney", ads.gameObject(), "0", 44, {400, 60}, palette::white);
    Place(adsMoney.gameObject(), kCentre, {-70, -34});
    Place(Icon("WelcomeBackAdBadge", ads.gameObject(), {110, 76}, sprite::ad, palette::orange).gameObject(), kRight,
          {-80, 0});

    Button& claim = MakeButton("WelcomeBackClaimButton", window, "CLAIM", {400, 110}, palette::orange, 46);
    Place(claim.gameObject(), kTop, {0, -945});
    FingerSized(claim);
    Text& autoOff = Label("WelcomeBackAutoOff", window, "", 34, {700, 50}, palette::ink);
    Place(autoOff.gameObject(), kBottom, {0, 50});

    GameObject& burst = DefaultControls::CreateUiObject("CoinBurst", &root, {700, 700});
    Place(burst, kCentre, {0, 0});
    auto& coins = burst.AddComponent<engine::SkeletonGraphic>(
        std::vector<engine::SkeletonAnimation>{{WelcomeBack::kCoinAnimation, 1.5f}});
    coins.style = engine::SkeletonStyle::CoinBurst;
    coins.SetEnabled(false);

    WelcomeBack& panel = window.AddComponent<WelcomeBack>();
    panel.parent = &popup;
    panel.closeBtn = close;
    panel.moneyContent = &money;
    panel.adsMoneyContent = &adsMoney;
    panel.autoOffDisplay = &autoOff;
    panel.awaySummary = &summary;
    panel.adsBtn = &ads;
    panel.claimBtn = &claim;
    panel.skgp = &coins;
    engine::Ref<GameObject> popupRoot(&popup);
    OnClick(*close, [popupRoot] {
        if (popupRoot) popupRoot->SetActive(false);
    });
    OnClick(*close, Call(ui, &UIManager::TogglePopUpSFX, false));
    OnClick(claim, Call(panel, &WelcomeBack::OnClickClaimBtn));
    OnClick(ads, Call(panel, &WelcomeBack::OnClickAds));
    window.SetActive(true);  // wakes with the popup root, which stays hidden

    hud.welcomeBackPopup = &popup;
    return panel;
}

LuckyWheel& BuildLuckyWheel(UIManager& ui, GameObject& popup) {
    Button* close = nullptr;
    GameObject& window = Window("LuckyWheelWindow", popup, {960, 1420}, "LUCKY WHEEL", close, "LuckyWheelCloseButton");

    Image& frame = Picture("WheelFrame", window, {780, 780}, palette::orange, sprite::circle);
    frame.raycastTarget = false;
    Place(frame.gameObject(), kTop, {0, -580});
    Image& disc = Picture("Wheel", frame.gameObject(), {730, 730}, palette::cream, sprite::circle);
    disc.raycastTarget = false;
    static constexpr const char* kPrizeLabels[LuckyWheel::kSegmentCount] = {"9M",  "x2 GOLD",  "1M",
                                                                            "100", "x2 SPEED", "20"};
    static constexpr const char* kPrizeIcons[LuckyWheel::kSegmentCount] = {sprite::coin, sprite::x2,     sprite::coin,
                                                                           sprite::gem,  sprite::rocket, sprite::gem};
    for (int i = 0; i < LuckyWheel::kSegmentCount; ++i) {
        // Segment i stands at i × 60 degrees, so the wheel turned to −(60 × i) shows it under the pointer.
        GameObject& arm = DefaultControls::CreateUiObject("Segment" + std::to_string(i), &disc.gameObject(), {10, 10});
        Place(arm, kCentre, {0, 0});
        arm.transform().SetLocalEulerAngles({0, 0, 60.0f * static_cast<float>(i)});
        // Six discs round the hub, each clear of its neighbours (their centres are 240 apart),
        // each prize's label inside its own disc.
        Image& slice = Picture("Slice", arm, {228, 228}, palette::segment[i], sprite::circle);
        slice.raycastTarget = false;
        Place(slice.gameObject(), kCentre, {0, 240});
        Place(Icon("Prize", slice.gameObject(), {90, 90}, kPrizeIcons[i]).gameObject(), kCentre, {0, 38});
        Place(Label("PrizeText", slice.gameObject(), kPrizeLabels[i], 38, {170, 56}, palette::ink).gameObject(), kCentre,
              {0, -42});
    }
    Image& hub = Picture("WheelHub", frame.gameObject(), {150, 150}, palette::orange, sprite::circle);
    hub.raycastTarget = false;
    Image& pointer = Icon("WheelPointer", window, {110, 110}, sprite::pointer, palette::red);
    Place(pointer.gameObject(), kTop, {0, -200});
    pointer.transform().SetLocalEulerAngles({0, 0, 180});  // points down at the wheel's top

    Text& countdown = Label("LuckyWheelCountdown", window, "00:00", 54, {400, 70}, palette::ink);
    Place(countdown.gameObject(), kTop, {0, -1030});
    countdown.gameObject().SetActive(false);

    Button& spin = MakeButton("SpinButton", window, "SPIN", {460, 150}, palette::green, 60);
    Place(spin.gameObject(), kTop, {0, -1190});
    PlaceCaption(spin, {-50, 0}, {260, 100});
    Place(Icon("SpinAdBadge", spin.gameObject(), {110, 76}, sprite::ad, palette::orange).gameObject(), kRight, {-80, 0});

    GameObject& prizeObject = DefaultControls::CreateUiObject("PrizeBurst", &window, {700, 700});
    Place(prizeObject, kCentre, {0, 60});
    auto& prize = prizeObject.AddComponent<engine::SkeletonGraphic>(std::vector<engine::SkeletonAnimation>{
        {"money", 1.2f}, {"clock", 1.2f}, {"diamond", 1.2f}, {"rocket", 1.2f}});
    prize.style = engine::SkeletonStyle::Prize;
    prize.SetEnabled(false);

    LuckyWheel& wheel = popup.AddComponent<LuckyWheel>();
    wheel.animationCurves = {
        engine::AnimationCurve::EaseInOut(0, 0, 1, 1),
        // Fast start, long settle.
        engine::AnimationCurve{{0, 0, 0, 2.6f}, {0.55f, 0.86f, 0.7f, 0.7f}, {1, 1, 0, 0}},
        // A short wind-up, then the long run out.
        engine::AnimationCurve{{0, 0, 0, -0.3f}, {0.12f, -0.01f, 0.4f, 0.4f}, {0.6f, 0.88f, 0.8f, 0.8f}, {1, 1, 0, 0}},
    };
    wheel.countDownDisplay = &countdown;
    wheel.closeBtn = close;
    wheel.spinBtn = &spin;
    wheel.panel = &window;
    wheel.wheel = &disc.gameObject();
    wheel.skgp = &prize;
    wheel.cheatIdx = -1;  // the weighted draw decides
    engine::Ref<GameObject> popupRoot(&popup);
    OnClick(*close, [popupRoot] {
        if (popupRoot) popupRoot->SetActive(false);
    });
    OnClick(*close, Call(ui, &UIManager::TogglePopUpSFX, false));
    OnClick(spin, Call(wheel, &LuckyWheel::onClickSpin));
    return wheel;
}

InAppPuchasePopup& BuildShop(UIManager& ui, GameObject& popup) {
    Button* close = nullptr;
    GameObject& window = Window("ShopWindow", popup, {980, 1600}, "SHOP", close, "ShopCloseButton");

    struct Offer {
        double price, value;
        const char* valueText;  // free items keep the scene's texts
        const char* priceText;
        const char* icon = nullptr;  // the category's when not set
    };
    struct CategoryPlan {
        CategoryType type;
        const char* title;
        const char* icon;
        std::vector<Offer> offers;
    };
    const std::vector<CategoryPlan> categories = {
        {CategoryType::Free, "FREE GIFTS", sprite::rocket, {{0, 2, "2 Min Speed", "FREE"}, {0, 10, "10 Gems", "FREE", sprite::gem}}},
        {CategoryType::Ruby,
         "GEM PACKS",
         sprite::gem,
         {{25000, 50, "", ""},
          {119000, 280, "", ""},
          {239000, 600, "", ""},
          {479000, 1300, "", ""},
          {1199000, 3500, "", ""},
          {2399000, 8000, "", ""}}},
        {CategoryType::TimeWarp, "TIME WARP  x2 INCOME", sprite::x2, {{20, 5, "", ""}, {50, 15, "", ""}, {90, 30, "", ""}}},
        {CategoryType::Booster, "BOOSTERS  x2 SPEED", sprite::rocket, {{20, 5, "", ""}, {50, 15, "", ""}, {90, 30, "", ""}}},
    };
    constexpr float kCardWidth = 280, kCardHeight = 320, kGap = 20, kTitleHeight = 90;
    float contentHeight = 0;
    for (const CategoryPlan& c : categories) {
        const float rows = static_cast<float>((c.offers.size() + 2) / 3);
        contentHeight += kTitleHeight + rows * (kCardHeight + kGap) + kGap;
    }
    engine::ScrollRect& scroll = DefaultControls::CreateScrollView("ShopScroll", &window, {900, 1380}, {900, contentHeight});
    Place(scroll.gameObject(), kBottom, {0, 730});
    scroll.horizontal = false;
    scroll.GetComponent<Image>()->color = Color::clear();
    GameObject& content = scroll.content->gameObject();

    InAppPuchasePopup& shop = popup.AddComponent<InAppPuchasePopup>();
    float y = 0;
    int cardIndex = 0;
    for (const CategoryPlan& plan : categories) {
        CategoryGroup group;
        group.type = plan.type;
        group.title = &Label(std::string("Category") + std::to_string(static_cast<int>(plan.type)), content, plan.title,
                             48, {860, 70}, palette::ink, engine::TextAnchor::MiddleLeft);
        Place(group.title->gameObject(), kTopLeft, {450, y - kTitleHeight * 0.5f});
        y -= kTitleHeight;
        for (std::size_t i = 0; i < plan.offers.size(); ++i) {
            const Offer& offer = plan.offers[i];
            const float column = static_cast<float>(i % 3);
            const float row = static_cast<float>(i / 3);
            Image& cardImage = Picture("ShopItem" + std::to_string(cardIndex++), content, {kCardWidth, kCardHeight},
                                       palette::card);
            cardImage.raycastTarget = false;
            Place(cardImage.gameObject(), kTopLeft,
                  {kGap + kCardWidth * 0.5f + column * (kCardWidth + kGap), y - kCardHeight * 0.5f - row * (kCardHeight + kGap)});
            GameObject& cardObject = cardImage.gameObject();
            PuschaseItem item;
            item.price = offer.price;
            item.value = offer.value;
            item.icon = &Icon("Icon", cardObject, {110, 110}, offer.icon ? offer.icon : plan.icon);
            Place(item.icon->gameObject(), kTop, {0, -80});
            item.valueDisplay = &Label("Value", cardObject, offer.valueText, 40, {260, 60}, palette::ink);
            Place(item.valueDisplay->gameObject(), kTop, {0, -175});
            Button& buy = MakeButton(cardObject.name + "Buy", cardObject, offer.priceText, {240, 84},
                                     plan.type == CategoryType::Free ? palette::orange : palette::green, 38);
            Place(buy.gameObject(), kBottom, {0, 56});
            PlaceCaption(buy, {0, 0}, {220, 70});
            FingerSized(buy);
            item.button = &buy;
            item.priceDisplay = &Caption(buy);
            group.itemList.push_back(item);
        }
        const float rows = static_cast<float>((plan.offers.size() + 2) / 3);
        y -= rows * (kCardHeight + kGap) + kGap;
        shop.iapList.push_back(std::move(group));
    }
    shop.bg = window.GetComponent<Image>();
    shop.closeBtn = close;
    shop.scroll = &scroll;
    engine::Ref<GameObject> popupRoot(&popup);
    OnClick(*close, [popupRoot] {
        if (popupRoot) popupRoot->SetActive(false);
    });
    OnClick(*close, Call(ui, &UIManager::TogglePopUpSFX, false));
    return shop;
}

PopupNoticeHelper& BuildNotices(GameObject& root) {
    PopupNoticeHelper& helper = root.AddComponent<PopupNoticeHelper>();
    helper.noticeTemplate = [](GameObject& parent) -> GameObject& {
        Image& pill = Picture("Notice", parent, {760, 120}, palette::chip);
        pill.raycastTarget = false;
        Place(pill.gameObject(), kCentre, {0, 300});
        Label("NoticeText", pill.gameObject(), "", 46, {720, 100});
        pill.transform().localScale = glm::vec3(0.8f);
        engine::Tween::Scale(pill.transform(), 1.0f, 0.15f).SetEase(engine::Ease::OutBack).SetLink(pill.gameObject());
        return pill.gameObject();
    };
    return helper;
}

GameObject& BuildDeveloperPanel(UIManager& ui, GameObject& root) {
    Image& panel = Picture("DevPanel", root, {300, 560}, palette::chip);
    Place(panel.gameObject(), kLeft, {170, 0});
    struct Control {
        const char* name;
        const char* caption;
        std::function<void()> action;
    };
    const Control controls[] = {
        {"DevAddTenMillion", "+10M", Call(ui, &UIManager::AddMoney, true)},
        {"DevAddTenBillion", "+10B", Call(ui, &UIManager::AddMoney, false)},
        {"DevForceLevelUp", "LEVEL+", Call(ui, &UIManager::ForceLvlUpClick)},
        {"DevBannerOn", "BANNER ON", Call(ui, &UIManager::LoadBannerAds)},
        {"DevBannerOff", "BANNER OFF", Call(ui, &UIManager::DestroyBannerAds)},
    };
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

    BuildTopBar(ui, root);
    BuildBoostColumn(ui, root);
    hud.settingsButton = &BuildSettingsButton(ui, root, scene.services.settingPanel);
    BuildZones(ui, root, hud, scene);
    hud.idleMoneyReward = &BuildIdleMoneyReward(root);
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

void BuildHudLayout(ParkSceneRefs& refs) {
    refs.hud = BuildHud(refs);
    UIManager& ui = *refs.hud.uiManager;
    // The game manager survives scene loads: the one of this run gets this scene's HUD.
    GameManager* manager = refs.core.gameManager ? refs.core.gameManager : GameManager::instance;
    if (manager) manager->uiManager = &ui;
    // The new-location popup belongs to the navigation builder; the HUD only opens it.
    ui.newLocationNoticePanel = PublishedNewLocationNotice(refs.progression);
    if (!ui.newLocationNoticePanel) {
        std::vector<NewLocationNotice*> notices = engine::SceneManager::FindObjectsOfType<NewLocationNotice>(true);
        if (!notices.empty()) ui.newLocationNoticePanel = notices.front();
    }
}

}  // namespace game
