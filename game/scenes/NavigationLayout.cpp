/*
 * Builds two pieces of the progression UI: a column of zone tabs at the right edge of the screen,
 * and a popup that announces a new location. Each function creates its widgets, links them into a
 * component (Navigation or NewLocationNotice) and stores that component in ProgressionRefs for
 * other code. The tabs start off screen and the popup starts inactive, so neither shows until
 * something later moves or activates it. Apart from the popup's close click, no button is given a
 * handler here.
 */
#include "game/scenes/ProgressionLook.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include <glm/vec2.hpp>
#include "engine/core/ConnectionKeeper.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/park/Booth.h"
#include "game/park/Transportation.h"
#include "game/park/WaitingQueue1.h"
#include "game/progression/AreaManager.h"
#include "game/progression/AreaUIButton.h"
#include "game/progression/AreaUILevel.h"
#include "game/progression/AreaUIPrice.h"
#include "game/progression/GateManager.h"
#include "game/progression/MyButton.h"
#include "game/progression/Navigation.h"
#include "game/progression/NewLocationNotice.h"
#include "game/scenes/ParkScene.h"

namespace game::progression_look {

// Puts one button group per zone into Navigation, in zone order from top to bottom. The name and
// unlock level tables are read with the same index, so both need at least kZoneCount entries in
// matching order.
void BuildNavigation(ProgressionRefs& refs, GameObject& canvas) {
    // A column of zone tabs on the right edge, between the decoration button above the panels
    // and the HUD's map button.
    GameObject& bar = DefaultControls::CreateUiObject("Navigation", &canvas, {200.0f, 4.0f * kNavIconPitch});
    RectTransform& barRect = RectTransform::Of(bar);
    barRect.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    // With anchor and pivot both at the bottom right, the position fixes the bar's lower right
    // corner, and the bar's height extends upwards from there.
    barRect.SetPivot({1.0f, 0.0f});
    barRect.SetAnchoredPosition({kNavLineX, kPanelHeight + 170.0f});
    Navigation& navigation = bar.AddComponent<Navigation>();
    navigation.useIconNavInstead = true;
    // The two tab sprites are made once, before the loop, and every group receives the same pair.
    const auto active = SpriteAt("Sprites/Navigation/tab_active",
                                 engine::Sprite{.color = Color::FromBytes(255, 200, 60),
                                                .secondaryColor = Color::FromBytes(90, 50, 10),
                                                .shape = engine::SpriteShape::RoundedRectangle});
    const auto inactive = SpriteAt("Sprites/Navigation/tab_inactive",
                                   engine::Sprite{.color = Color::FromBytes(200, 200, 200),
                                                  .secondaryColor = Color::FromBytes(60, 60, 60),
                                                  .shape = engine::SpriteShape::RoundedRectangle});
    for (int i = 0; i < kZoneCount; ++i) {
        // Each tab is 4 units shorter than the pitch, which leaves a gap of 4 between neighbours.
        engine::Image& icon =
            DefaultControls::CreateImage(kZoneNames[i], &bar, {kNavIconWidth, kNavIconPitch - 4.0f});
        icon.sprite = inactive;
        // Anchored on the bar's right edge, the screen's: a zone not yet opened waits off screen.
        Place(icon.gameObject(), {1.0f, 1.0f},
              {Navigation::kHiddenX, -kNavIconPitch * (0.5f + static_cast<float>(i))});
        engine::Button& button = icon.gameObject().AddComponent<engine::Button>();
        // The button is added to a plain image instead of coming from CreateButton, so its target
        // graphic is linked by hand.
        button.targetGraphic = &icon;
        // The label is 16 units narrower than the tab, which keeps 8 free on either side.
        Text& name = TextAt("Label", icon.gameObject(), kZoneNames[i], 32, {kNavIconWidth - 16.0f, 48.0f}, {0.0f, 0.0f});
        name.fontStyle = engine::FontStyle::Bold;
        name.color = Color::FromBytes(40, 30, 20);

        ButtonGroup group;
        group.name = kZoneNames[i];
        group.unlockLvl = kZoneUnlockLevels[i];
        group.NavIconBtn = &icon.gameObject();
        group.activeSprite = active;
        group.inactiveSprite = inactive;
        // The group is added by value, so its fields have to be filled in before this call; later
        // changes to the local would not reach Navigation.
        navigation.buttonGroupList.push_back(group);
    }
    refs.navigation = &navigation;
}

void BuildNewLocationNotice(ProgressionRefs& refs, GameObject& popupCanvas) {
    engine::Image& dim =
        DefaultControls::CreateImage("NewLocationNotice", &popupCanvas, {0.0f, 0.0f}, kDimColor);
    DefaultControls::Stretch(dim.rectTransform());
    GameObject& root = dim.gameObject();
    // The root is switched off before the notice component is added under it, so the component
    // gets its links while the popup is still inactive.
    root.SetActive(false);
    engine::Image& panel = DefaultControls::CreateImage("Panel", &root, {900.0f, 1000.0f}, kPanelColor);
    GameObject& body = panel.gameObject();

    TextAt("Heading", body, "NEW LOCATION", 56, {800.0f, 70.0f}, {0.0f, 400.0f});
    Text& areaName = TextAt("AreaName", body, "", 52, {800.0f, 70.0f}, {0.0f, 310.0f});
    // Both area icons occupy the same spot, and China is the one left active at first. They span y
    // from -120 to 240, clear of the area name above, which ends at 275, and of the line below,
    // which starts at -165.
    engine::Image& china = DefaultControls::CreateImage("ChinaIcon", &body, {360.0f, 360.0f});
    china.sprite = SpriteAt("Sprites/Progression/area_china",
                            engine::Sprite{.color = Color::FromBytes(220, 60, 50),
                                           .secondaryColor = Color::FromBytes(255, 220, 80),
                                           .shape = engine::SpriteShape::Circle,
                                           .label = "CN"});
    RectTransform::Of(china.gameObject()).SetAnchoredPosition({0.0f, 60.0f});
    engine::Image& mexico = DefaultControls::CreateImage("MexicoIcon", &body, {360.0f, 360.0f});
    mexico.sprite = SpriteAt("Sprites/Progression/area_mexico",
                             engine::Sprite{.color = Color::FromBytes(40, 150, 70),
                                            .secondaryColor = Color::FromBytes(250, 250, 250),
                                            .shape = engine::SpriteShape::Circle,
                                            .label = "MX"});
    RectTransform::Of(mexico.gameObject()).SetAnchoredPosition({0.0f, 60.0f});
    // Hidden because it would otherwise cover the China icon; the notice gets pointers to both.
    mexico.gameObject().SetActive(false);
    Text& autoOff = TextAt("AutoOff", body, "", 36, {800.0f, 50.0f}, {0.0f, -190.0f});

    engine::Button& go = DefaultControls::CreateButton("Go", &body, "GO THERE", {380.0f, kFingerSize});
    // At 380 wide and 200 either side of the centre, the two buttons span -390 to -10 and 10 to
    // 390, which leaves 20 between them.
    RectTransform::Of(go.gameObject()).SetAnchoredPosition({-200.0f, -370.0f});
    engine::Button& close = DefaultControls::CreateButton("Close", &body, "CLOSE", {380.0f, kFingerSize});
    RectTransform::Of(close.gameObject()).SetAnchoredPosition({200.0f, -370.0f});
    GameObject* popup = &root;
    // Close hides the whole popup, dimmed background included, because the handler acts on the
    // root and not on the panel. The go button gets no handler here and is just passed to the
    // notice.
    engine::ConnectionKeeper::Keep(close.gameObject(), close.onClick.Subscribe([popup] { popup->SetActive(false); }));

    NewLocationNotice& notice = body.AddComponent<NewLocationNotice>();
    // The component lives on the panel, so it needs this link to reach the root that is shown and
    // hidden.
    notice.parent = &root;
    notice.closeBtn = &close;
    notice.areaName = &areaName;
    notice.areaIcon_China = &china;
    notice.areaIcon_Mexico = &mexico;
    notice.autoOffDisplay = &autoOff;
    notice.goBtn = &go;
    refs.newLocationNotice = &notice;
    refs.newLocationNoticeRoot = &root;
}

}  // namespace game::progression_look
