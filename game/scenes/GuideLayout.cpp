#include "game/scenes/GuideLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/FirstMinuteGuide.h"
#include "game/scenes/HudLook.h"
#include "game/scenes/ParkScene.h"

namespace game {
namespace {

using namespace hud_look;
using engine::DefaultControls;

constexpr int kGuideCanvasOrder = 30;  // over the HUD (20) and its popups, under the settings (40)
constexpr Color kSkin = Color::FromBytes(255, 214, 170);
constexpr Color kOutline = Color::FromBytes(60, 44, 32);
constexpr Color kSleeve = Color::FromBytes(40, 90, 190);

// A part of the hand: a dark outline and the fill over it, placed from the fingertip.
void HandPart(const std::string& name, GameObject& hand, glm::vec2 size, glm::vec2 at, Color fill) {
    Image& outline = Icon(name + "Outline", hand, size + glm::vec2(12.0f), sprite::panel, kOutline);
    outline.preserveAspect = false;
    Place(outline.gameObject(), kCentre, at);
    Image& part = Icon(name, hand, size, sprite::panel, fill);
    part.preserveAspect = false;
    Place(part.gameObject(), kCentre, at);
}

// A pointing hand whose fingertip is the object's own position: the finger points down, the
// fist and the sleeve above it, with a ripple where it taps.
GameObject& BuildHand(GameObject& root) {
    GameObject& hand = DefaultControls::CreateUiObject("GuideHand", &root, {10.0f, 10.0f});
    Place(hand, kCentre, {0.0f, 0.0f});
    const auto ripple = widget_kit::SpriteAt(
        "Sprites/Guide/tap", engine::Sprite{.color = Color::white(), .shape = engine::SpriteShape::Circle,
                                            .icon = engine::SpriteIcon::Tap});
    Image& ring = DefaultControls::CreateImage("GuideTapRing", &hand, {130.0f, 130.0f}, kOutline);
    ring.sprite = ripple;
    ring.raycastTarget = false;
    Place(ring.gameObject(), kCentre, {0.0f, 0.0f});
    HandPart("GuideHandFinger", hand, {46.0f, 120.0f}, {0.0f, 66.0f}, kSkin);
    HandPart("GuideHandFist", hand, {120.0f, 110.0f}, {28.0f, 160.0f}, kSkin);
    HandPart("GuideHandSleeve", hand, {112.0f, 48.0f}, {28.0f, 238.0f}, kSleeve);
    hand.SetActive(false);
    return hand;
}

GameObject& BuildTip(GameObject& root, engine::Text*& text) {
    Image& pill = Picture("GuideTip", root, {880.0f, 112.0f}, palette::bar);
    pill.raycastTarget = false;
    Place(pill.gameObject(), kCentre, {0.0f, 0.0f});
    text = &Label("GuideTipText", pill.gameObject(), "", 44, {840.0f, 96.0f}, palette::white);
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 30;
    text->resizeTextMaxSize = 44;
    pill.gameObject().SetActive(false);
    return pill.gameObject();
}

}  // namespace

void BuildGuideLayout(ParkSceneRefs& refs) {
    engine::Canvas& canvas = DefaultControls::CreateCanvas("GuideCanvas", kGuideCanvasOrder);
    canvas.ApplyScreenLayout();
    GameObject& root = canvas.gameObject();
    root.SetActive(false);
    GuideRefs& out = refs.guide;
    out.hand = &BuildHand(root);
    engine::Text* text = nullptr;
    out.tip = &BuildTip(root, text);
    FirstMinuteGuide& guide = root.AddComponent<FirstMinuteGuide>();
    guide.hand = out.hand;
    guide.tip = out.tip;
    guide.tipText = text;
    // Clear of what each tip speaks of: the hand's tips over the park above the upgrade panels
    // (the hand points down at its target), under the welcome back's window, in the report's room
    // above its buttons, under a closed area's OPEN sign (from the screen's middle, y up).
    using Step = GuideProgress::Step;
    guide.tipPlaces[static_cast<std::size_t>(Step::FirstPurchase)] = {0.0f, -170.0f};
    guide.tipPlaces[static_cast<std::size_t>(Step::BestMark)] = {0.0f, -170.0f};
    guide.tipPlaces[static_cast<std::size_t>(Step::WelcomeBack)] = {0.0f, -700.0f};
    guide.tipPlaces[static_cast<std::size_t>(Step::Report)] = {0.0f, -560.0f};
    guide.tipPlaces[static_cast<std::size_t>(Step::ClosedArea)] = {0.0f, 40.0f};
    guide.gateManager = refs.progression.gateManager;
    guide.bestValue = refs.insight.bestValue;
    guide.welcomeBackPopup = refs.hud.welcomeBackPopup;
    guide.reportPopup = refs.insight.reportPopup;
    for (std::size_t i = 0; i < guide.areas.size() && i < refs.progression.areaManagers.size(); ++i)
        guide.areas[i] = refs.progression.areaManagers[i];
    out.guide = &guide;
    canvas.ApplyScreenLayout();
    root.SetActive(true);
}

}  // namespace game
