/*
 * Creates the managers that run the upgrades of the gate and the food areas, then the screen
 * panels, buttons and popups for them, and ties the two together. BuildProgressionLayout drives
 * it: it fills in the managers from ParkRefs while their root is inactive, wakes them, builds the
 * widgets and only then links widgets and managers, so the park must be built first. The panel
 * builders make each button with MakeUpgradeButton and spread its parts over three components on
 * the canvas: one for buttons, one for texts, one for prices. Zone arrays put the gate at 0 and
 * area `id` at `id + 1`, while area lists use `id` itself.
 */
#include "game/scenes/ProgressionLayout.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include <glm/vec2.hpp>

#include "engine/anim/ParticleEffect.h"
#include "engine/anim/Tween.h"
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
#include "game/hud/UIManager.h"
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
#include "game/scenes/ParkProps.h"
#include "game/scenes/ParkScene.h"
#include "game/scenes/ProgressionLook.h"

namespace game {
namespace {

using namespace progression_look;

// The red "!" of the upgrade-available marks and the decoration notice dots.
std::shared_ptr<const engine::Sprite> MarkSprite() {
    // Every mark and notice dot asks for the same path, so they share one look. The named fields
    // have to stay in the order in which engine::Sprite declares them, or this does not compile.
    return SpriteAt("Sprites/Progression/mark", engine::Sprite{.color = kMarkColor,
                                                               .secondaryColor = Color::white(),
                                                               .shape = engine::SpriteShape::Circle,
                                                               .label = "!"});
}

// A short pop of a pressed button, so a purchase is felt as well as counted.
void PopOnClick(engine::Button& button) {
    // A weak handle and not a plain pointer, because a press may remove the button, and the second
    // half of the pop runs later still.
    engine::Ref<GameObject> target(&button.gameObject());
    engine::ConnectionKeeper::Keep(button.gameObject(), button.onClick.Subscribe([target] {
        if (!target) return;
        engine::Transform& t = target->transform();
        // Stops a pop still in progress and goes back to 1, so quick taps do not build on a
        // half-grown size. This also means the button's resting scale has to be 1.
        engine::Tween::Kill(t);
        t.localScale = glm::vec3(1.0f);
        // Grows to 1.12 in 0.07 seconds and shrinks back in 0.12, so the whole pop takes 0.19
        // seconds.
        engine::Tween::Scale(t, 1.12f, 0.07f).SetLink(*target).OnComplete([target] {
            if (target) engine::Tween::Scale(target->transform(), 1.0f, 0.12f).SetLink(*target);
        });
    }));
}

// Confetti where a construction site gives way to its new area.
ObjectTemplate OpeningBurst() {
    // All 60 pieces fit under the limit of 80. Only the areas with a construction site are given
    // this template.
    return park_layout::ParticleBurst("OpeningBurst", engine::ParticleStyle::Confetti, 0.2f, 60, 1.6f, 80);
}

// The dimming of a button that is locked or not built yet, hidden; it goes under the labels, so
// the row still reads.
GameObject& Veil(GameObject& button, glm::vec2 size) {
    // The size passed in is only a start: Stretch makes the veil follow the button's own size. As
    // a child of the button it is drawn over the background image.
    engine::Image& veil = DefaultControls::CreateImage("Blur", &button, size, kLockedVeil);
    DefaultControls::Stretch(veil.rectTransform());
    // Taps have to pass through to the button, so that a dimmed one can still react.
    veil.raycastTarget = false;
    veil.gameObject().SetActive(false);
    // Siblings are drawn in order, so the first lies under the rest. The booth buttons get their
    // veil after their labels exist, and without this step it would cover them.
    veil.gameObject().SetAsFirstSibling();
    return veil.gameObject();
}

// What a dimmed button waits for, in the locked look's ink, hidden.
GameObject& LockedNote(const std::string& name, GameObject& button, const std::string& text, int fontSize,
                       glm::vec2 size, glm::vec2 position) {
    // Switched off on its own object, so the owner shows it by activating what is returned here.
    Text& note = TextAt(name, button, text, fontSize, size, position);
    note.color = kLockedInk;
    note.fontStyle = engine::FontStyle::Bold;
    note.gameObject().SetActive(false);
    return note.gameObject();
}

// An upgrade button: its normal label holds the title and the next price; the maximum label,
// and for lockable buttons the requirement label and the dimming overlay, start hidden.
struct UpgradeButton {
    // Plain links to widgets that the scene owns. The struct only carries them to the panel
    // builder, which copies each one into its group; `level` and `bonus` stay null unless asked
    // for.
    MyButton* button = nullptr;
    Text* price = nullptr;
    Text* level = nullptr;  // with `withLevel`
    Text* bonus = nullptr;  // with `withBonus`
};

// The background image is the button object itself, and the labels are its children in two layers.
// Title, price and shortfall sit under "Normal", so one switch hides them together; MAX, the level
// chip, the bonus and the requirement hang on the button directly and stay independent of it. No
// caller asks for both a level and a bonus, and the price layout for a level leaves no room for a
// bonus column.
UpgradeButton MakeUpgradeButton(GameObject& parent, const std::string& name, const std::string& title,
                                glm::vec2 size, bool withLevel, bool withBonus, bool lockable) {
    engine::Image& background = DefaultControls::CreateImage(name, &parent, size, kButtonColor);
    engine::Button& control = background.gameObject().AddComponent<engine::Button>();
    control.targetGraphic = &background;
    PopOnClick(control);
    GameObject& object = background.gameObject();
    UpgradeButton made;
    made.button = &object.AddComponent<MyButton>();

    if (lockable) made.button->blur = &Veil(object, size);
    GameObject& normal = DefaultControls::CreateUiObject("Normal", &object, size);
    DefaultControls::Stretch(RectTransform::Of(normal));
    // With a bonus, the left part of the button belongs to it. On a button 400 wide the bonus
    // covers -190 to -50 from the centre, and the title, 220 wide around 80, covers -30 to 190.
    const float textX = withBonus ? size.x * 0.2f : 0.0f;
    const float textWidth = withBonus ? size.x * 0.55f : size.x - 24.0f;
    // With a level, the price shares its line with the level chip on the right.
    const float priceWidth = withLevel ? size.x - 130.0f : textWidth;
    // Moves the price left to clear the chip. On a button 400 wide the price is 270 wide around
    // -50 and ends at 85, just where the chip begins.
    const float priceX = withLevel ? textX - 50.0f : textX;
    TextAt("Title", normal, title, 34, {textWidth, 44.0f}, {textX, size.y * 0.22f});
    made.price = &TextAt("Price", normal, "0", 40, {priceWidth, 48.0f}, {priceX, -size.y * 0.2f});
    // `text` is the whole group while `priceText` is the price alone, so the price can make way
    // for the shortfall or MAX while the title stays.
    made.button->text = &normal;
    made.button->priceText = &made.price->gameObject();
    // A tap the wallet cannot pay says what is missing where the price stands.
    Text& shortfall = TextAt("Shortfall", normal, "", 34, {priceWidth, 48.0f}, {priceX, -size.y * 0.2f});
    shortfall.fontStyle = engine::FontStyle::Bold;
    shortfall.gameObject().SetActive(false);
    made.button->shortfallText = &shortfall;

    // At the maximum the title stays and MAX takes the price's place, beside the level chip.
    Text& maxLabel = TextAt("Max", object, "MAX", 40, {priceWidth, 48.0f}, {priceX, -size.y * 0.2f});
    maxLabel.fontStyle = engine::FontStyle::Bold;
    maxLabel.gameObject().SetActive(false);
    // This label is outside "Normal" but uses the price's place, so the price has to be hidden
    // while it shows.
    made.button->maxText = &maxLabel.gameObject();

    if (withLevel) {
        // "LV n" in a dark chip beside the price, big enough to read at a glance.
        engine::Image& chip = DefaultControls::CreateImage("LevelChip", &object, {104.0f, 46.0f},
                                                           Color::FromBytes(30, 60, 30, 200));
        chip.raycastTarget = false;
        // The chip is 104 wide and its centre is 64 from the button's right edge, which leaves a
        // margin of 12 at any button size.
        RectTransform::Of(chip.gameObject()).SetAnchoredPosition({size.x * 0.5f - 64.0f, -size.y * 0.2f});
        TextAt("Prefix", chip.gameObject(), "LV", 22, {36.0f, 40.0f}, {-30.0f, 0.0f}).color = Color::white();
        // The number is a label of its own, so a new level replaces only the digits. Inside the
        // chip the prefix ends at -12, where the number's box begins.
        made.level = &TextAt("Level", chip.gameObject(), "1", 30, {56.0f, 40.0f}, {16.0f, 0.0f});
        made.level->color = Color::white();
        made.level->fontStyle = engine::FontStyle::Bold;
    }
    if (withBonus) {
        made.bonus = &TextAt("Bonus", object, "", 36, {size.x * 0.35f, 60.0f}, {-size.x * 0.3f, 0.0f});
    }
    // Placed in the title's column, so on a decoration button the bonus beside it is not covered.
    if (lockable) made.button->lvlText = &LockedNote("Requirement", object, "LOCKED", 40, {size.x * 0.6f, 60.0f}, {textX, 0.0f});
    return made;
}

// A booth's evolve button: hidden until a price level needs it; its requirement label always
// shows the player level it needs ("Require Lv …", written by the gate manager).
MyButton& MakeEvolveButton(GameObject& parent, glm::vec2 position) {
    // Put together by hand because it has no price, level or maximum. Both labels are visible from
    // the start, one above the other, unlike the requirement label of an upgrade button.
    engine::Image& background = DefaultControls::CreateImage("Evolve", &parent, kSubButtonSize, kEvolveColor);
    engine::Button& control = background.gameObject().AddComponent<engine::Button>();
    control.targetGraphic = &background;
    GameObject& object = background.gameObject();
    RectTransform::Of(object).SetAnchoredPosition(position);
    MyButton& button = object.AddComponent<MyButton>();
    button.text = &TextAt("Label", object, "EVOLVE", 40, {300.0f, 50.0f}, {0.0f, 24.0f}).gameObject();
    button.lvlText =
        &TextAt("Requirement", object, "Require Lv ", 32, {300.0f, 44.0f}, {0.0f, -30.0f}).gameObject();
    object.SetActive(false);
    return button;
}

// A small red mark; the managers show it where an upgrade can be bought.
engine::Button& MakeMark(const std::string& name, GameObject& parent, glm::vec2 position) {
    // Returns the Button component because the groups hold their indicators as buttons, but the
    // mark takes no taps. It is shown by activating its object.
    engine::Image& mark = DefaultControls::CreateImage(name, &parent, {44.0f, 44.0f}, kMarkColor);
    mark.sprite = MarkSprite();
    RectTransform::Of(mark.gameObject()).SetAnchoredPosition(position);
    engine::Button& button = mark.gameObject().AddComponent<engine::Button>();
    mark.raycastTarget = false;  // a sign on the panel; the buttons beside it take the taps
    mark.gameObject().SetActive(false);
    return button;
}

// The panel stands on the bottom centre of the zone strip, and its contents are placed from its
// top left corner, so y values there are negative. It is left active; BuildAreaPanels hides its
// own.
GameObject& MakePanel(GameObject& zones, const std::string& name, const std::string& title) {
    engine::Image& panel =
        DefaultControls::CreateImage(name, &zones, {kPanelWidth, kPanelHeight}, kPanelColor);
    RectTransform& rect = panel.rectTransform();
    // Anchors and pivot are set before the position, which is measured from them.
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    Text& heading = TextAt("Title", panel.gameObject(), title, 36, {600.0f, 44.0f}, {0.0f, 0.0f});
    PlaceTopLeft(heading.gameObject(), {320.0f, -28.0f});
    return panel.gameObject();
}

// The zone's decoration button (first child: the notice dot) and its popup; the button opens
// the popup and the popup's close button hides it.
struct DecorPopup {
    // The button lives in the zone strip but the popup lives on the popup canvas, so hiding a
    // zone's button does not hide its popup. `root` is the dimmed background; hiding it hides
    // `panel` and `close` as well.
    GameObject* button = nullptr;
    GameObject* root = nullptr;
    GameObject* panel = nullptr;
    engine::Button* close = nullptr;
    Text* profit = nullptr;
};

// Builds the button and its popup and wires opening and closing between them. The upgrade buttons
// inside are added later by the caller through MakeDecorButton.
DecorPopup MakeDecorPopup(GameObject& zones, GameObject& popupCanvas, const std::string& zone) {
    DecorPopup made;
    engine::Image& face =
        DefaultControls::CreateImage(zone + "DecorButton", &zones, {180.0f, kFingerSize}, kEvolveColor);
    Place(face.gameObject(), {1.0f, 0.0f}, {-110.0f, kPanelHeight + 80.0f});
    engine::Button& open = face.gameObject().AddComponent<engine::Button>();
    open.targetGraphic = &face;
    // The HUD shows and hides the first child of a zone's decoration button as its notice dot.
    engine::Image& dot =
        DefaultControls::CreateImage("NoticeDot", &face.gameObject(), {44.0f, 44.0f}, kMarkColor);
    dot.sprite = MarkSprite();
    RectTransform::Of(dot.gameObject()).SetAnchoredPosition({80.0f, 55.0f});
    dot.raycastTarget = false;
    dot.gameObject().SetActive(false);
    TextAt("Label", face.gameObject(), "DECOR", 40, {170.0f, 60.0f}, {0.0f, 0.0f});
    made.button = &face.gameObject();

    // The background covers the whole screen and, unlike the marks and veils, is not told to let
    // taps through, so that the panels behind do not get them. Its size of zero does not matter,
    // as Stretch fills the canvas.
    engine::Image& dim =
        DefaultControls::CreateImage(zone + "DecorPopup", &popupCanvas, {0.0f, 0.0f}, kDimColor);
    DefaultControls::Stretch(dim.rectTransform());
    made.root = &dim.gameObject();
    engine::Image& panel = DefaultControls::CreateImage("Panel", made.root, {960.0f, 1240.0f}, kPanelColor);
    made.panel = &panel.gameObject();
    Text& heading =
        TextAt("Title", panel.gameObject(), zone + " DECORATIONS", 48, {800.0f, 60.0f}, {0.0f, 0.0f});
    PlaceTopLeft(heading.gameObject(), {480.0f, -50.0f});
    made.profit = &TextAt("ProfitPerSec", panel.gameObject(), "0/s", 40, {600.0f, 50.0f}, {0.0f, 0.0f});
    PlaceTopLeft(made.profit->gameObject(), {480.0f, -110.0f});

    engine::Button& close = DefaultControls::CreateButton("Close", made.panel, "CLOSE", {400.0f, kFingerSize});
    Place(close.gameObject(), {0.5f, 0.0f}, {0.0f, 80.0f});
    made.close = &close;

    // The handlers copy this pointer and not `made`, which is gone once the function returns.
    GameObject* root = made.root;
    engine::ConnectionKeeper::Keep(open.gameObject(),
                                   open.onClick.Subscribe([root] { root->SetActive(true); }));
    // This handler only hides the popup. LinkProgressionUi adds a second one to the same button,
    // which tells the manager that the popup was closed.
    engine::ConnectionKeeper::Keep(close.gameObject(),
                                   close.onClick.Subscribe([root] { root->SetActive(false); }));
    made.root->SetActive(false);
    return made;
}

UpgradeButton MakeDecorButton(const DecorPopup& popup, int index, const std::string& title, bool lockable) {
    UpgradeButton made = MakeUpgradeButton(*popup.panel, "Decor" + std::to_string(index + 1) + "Upgrade",
                                           title, kDecorButtonSize, false, true, lockable);
    // Rows are 220 apart: index 0 is at -260 and index 3 at -920, which leaves the bottom of the
    // 1240 high panel free for the close button.
    PlaceTopLeft(made.button->gameObject(), {480.0f, -260.0f - 220.0f * static_cast<float>(index)});
    return made;
}

// `index` also picks the column from kColumnX, so it has to be a valid index there; the callers
// use 0 to 2. The object name counts from 1, so index 0 is "Main1Upgrade".
UpgradeButton MakeMainButton(GameObject& panel, int index, const std::string& title) {
    UpgradeButton made = MakeUpgradeButton(panel, "Main" + std::to_string(index + 1) + "Upgrade", title,
                                           kMainButtonSize, true, false, false);
    PlaceTopLeft(made.button->gameObject(), {kColumnX[index], -127.0f});
    return made;
}

// Builds zone 0: the three main upgrades on top, a column per booth below and the decoration
// popup. It writes into groups of the three UI components, so those must already be on the canvas.
void BuildGatePanels(ProgressionRefs& refs, GameObject& zones, GameObject& popupCanvas) {
    GameObject& panel = MakePanel(zones, "GateButtonGroup", "GATE");
    refs.zoneButtonGroups[0] = &panel;
    GateUpgradeButtonGroup& buttons = refs.areaUIButton->gateBttnGroup;
    GateInfoTextGroup& texts = refs.areaUILevel->gateInfoTextGroup;
    GateUpgradePriceTxtGroup& prices = refs.areaUIPrice->gatePriceTextGroup;

    texts.profitPerSecText = &TextAt("ProfitPerSec", panel, "0/s", 40, {300.0f, 50.0f}, {0.0f, 0.0f});
    PlaceTopLeft(texts.profitPerSecText->gameObject(), {880.0f, -28.0f});

    const UpgradeButton main1 = MakeMainButton(panel, 0, "FREQUENCY");
    const UpgradeButton main2 = MakeMainButton(panel, 1, "VEHICLE SIZE");
    const UpgradeButton main3 = MakeMainButton(panel, 2, "BOOTH LINE");
    buttons.main1UpgradeBttn = main1.button;
    buttons.main2UpgradeBttn = main2.button;
    buttons.main3UpgradeBttn = main3.button;
    texts.mainUpgrade1LvlText = main1.level;
    texts.mainUpgrade2LvlText = main2.level;
    texts.mainUpgrade3LvlText = main3.level;
    prices.main1UpgradePriceText = main1.price;
    prices.main2UpgradePriceText = main2.price;
    prices.main3UpgradePriceText = main3.price;

    // The groups name their fields one by one, so this table of field addresses lets the loop fill
    // the right one for each booth. The decoration tables further down work the same way.
    Text** boothPriceTexts[3] = {&texts.booth1PriceText, &texts.booth2PriceText, &texts.booth3PriceText};
    for (int n = 0; n < 3; ++n) {
        const std::string name = "Booth" + std::to_string(n + 1);
        // Rows from the column's centre: the booth's ticket price, then its two upgrades.
        GameObject& column = DefaultControls::CreateUiObject(name, &panel, {340.0f, 300.0f});
        PlaceTopLeft(column, {kColumnX[n], -362.0f});
        // The price row gives way to the opening notice while the booth is not built.
        GameObject& priceRow = DefaultControls::CreateUiObject("TicketPriceRow", &column, {340.0f, 40.0f});
        RectTransform::Of(priceRow).SetAnchoredPosition({0.0f, 145.0f});
        // The caption is aligned right and its box ends at 27; the price is aligned left from 30.
        // They therefore meet at a fixed gap however long the number gets.
        Text& priceCaption =
            TextAt("TicketPriceCaption", priceRow, "TICKET PRICE", 24, {170.0f, 36.0f}, {-58.0f, 0.0f});
        priceCaption.color = Color::FromBytes(90, 70, 50);
        priceCaption.alignment = engine::TextAnchor::MiddleRight;
        *boothPriceTexts[n] = &TextAt("TicketPrice", priceRow, "0", 34, {120.0f, 40.0f}, {90.0f, 0.0f});
        (*boothPriceTexts[n])->alignment = engine::TextAnchor::MiddleLeft;
        (*boothPriceTexts[n])->fontStyle = engine::FontStyle::Bold;
        (*boothPriceTexts[n])->color = Color::FromBytes(60, 44, 32);

        UpgradeButton sub1 =
            MakeUpgradeButton(column, "Sub1Upgrade", "SERVICE", kSubButtonSize, false, false, false);
        RectTransform::Of(sub1.button->gameObject()).SetAnchoredPosition({0.0f, 58.0f});
        UpgradeButton sub2 =
            MakeUpgradeButton(column, "Sub2Upgrade", "TICKET", kSubButtonSize, false, false, false);
        RectTransform::Of(sub2.button->gameObject()).SetAnchoredPosition({0.0f, -78.0f});
        // The same place as the TICKET upgrade, which this button replaces while it is shown. It
        // is made later and so is drawn on top.
        MyButton& evolve = MakeEvolveButton(column, {0.0f, -78.0f});
        // Before the booth is built its upgrades wear the "for later" look: a veil under the
        // labels and the opening line in place of the title.
        for (UpgradeButton* made : {&sub1, &sub2}) {
            GameObject& object = made->button->gameObject();
            // These buttons were made as not lockable and have no veil yet, so it is added here.
            // Veil moves itself below the labels already there.
            made->button->blur = &Veil(object, kSubButtonSize);
            // The height matches the title's in MakeUpgradeButton, so the note fits exactly where
            // the title was. Moving one means moving the other.
            made->button->laterText =
                &LockedNote("Later", object, "", 24, {kSubButtonSize.x - 24.0f, 40.0f}, {0.0f, kSubButtonSize.y * 0.22f});
            // Found by the object names given in MakeUpgradeButton; renaming "Normal" or "Title"
            // there breaks this link.
            made->button->title = object.FindChild("Normal/Title");
        }

        // The booth lists are not resized here as the area lists are, so they have to hold an
        // entry for each of the three booths already.
        GateBoothUpgradeButtonGroup& group = buttons.GateBoothUpgradeBttnGroupList[n];
        group.name = name;
        group.sub1UpgradeBttn = sub1.button;
        group.sub2UpgradeBttn = sub2.button;
        group.evolveBttn = &evolve;
        group.upgradeIndicator = &MakeMark("UpgradeIndicator", column, {150.0f, 145.0f});
        group.ticketPriceRow = &priceRow;
        // Left of the upgrade-available mark, which a closed booth can show too.
        Text& closed = TextAt("OpensAt", column, "", 20, {256.0f, 40.0f}, {-22.0f, 145.0f});
        closed.color = Color::FromBytes(90, 70, 50);
        closed.gameObject().SetActive(false);
        group.closedNotice = &closed;
        GateBoothUpgradePriceTxtGroup& priceGroup = prices.GateBoothUpgradePriceTextGroupList[n];
        priceGroup.name = name;
        priceGroup.sub1UpgradePriceText = sub1.price;
        priceGroup.sub2UpgradePriceText = sub2.price;
    }

    // The gate's decoration button stays visible, because the gate is the zone shown first.
    DecorPopup popup = MakeDecorPopup(zones, popupCanvas, "Gate");
    refs.zoneDecorButtons[0] = popup.button;
    refs.zoneDecorPopups[0] = popup.root;
    refs.zoneDecorCloseButtons[0] = popup.close;
    // The popup covers the panel, so it repeats the profit figure in a second label.
    texts.profitPerSecText2 = popup.profit;
    const char* decorTitles[3] = {"FOUNTAIN", "FLOWER BEDS", "STATUE"};
    MyButton** decorButtons[3] = {&buttons.decor1UpgradeBttn, &buttons.decor2UpgradeBttn,
                                  &buttons.decor3UpgradeBttn};
    Text** bonusTexts[3] = {&texts.decor1BonusText, &texts.decor2BonusText, &texts.decor3BonusText};
    Text** priceTexts[3] = {&prices.decor1UpgradePriceText, &prices.decor2UpgradePriceText,
                            &prices.decor3UpgradePriceText};
    for (int i = 0; i < 3; ++i) {
        // Gate decorations are not lockable, so they have neither a veil nor a requirement label.
        UpgradeButton decor = MakeDecorButton(popup, i, decorTitles[i], false);
        *decorButtons[i] = decor.button;
        *bonusTexts[i] = decor.bonus;
        *priceTexts[i] = decor.price;
    }
}

// Builds the panel and popup of one food area. `id` counts areas from 0, so each zone array is
// indexed with `id + 1`. The three area lists must have been resized before this call.
void BuildAreaPanels(ProgressionRefs& refs, GameObject& zones, GameObject& popupCanvas, int id) {
    // The name serves both for the object names and for choosing the heading below, where any name
    // other than Japan or China gets the Mexican one.
    const std::string zone = kZoneNames[id + 1];
    GameObject& panel = MakePanel(zones, zone + "ButtonGroup",
                                  zone == "Japan"   ? "JAPANESE CUISINE"
                                  : zone == "China" ? "CHINESE CUISINE"
                                                    : "MEXICAN CUISINE");
    refs.zoneButtonGroups[id + 1] = &panel;
    // Only the gate's panel is shown at the start, as the HUD starts on zone 0.
    panel.SetActive(false);

    // References into the lists' elements: resizing a list while they are in use would leave them
    // dangling.
    AreaUpgradebttnGroup& buttons = refs.areaUIButton->areaBttnGroupList[id];
    AreaInfoTextGroup& texts = refs.areaUILevel->AreaInfoTextGroupList[id];
    AreaUpgradePriceTxtGroup& prices = refs.areaUIPrice->areaPriceTextGroupList[id];
    buttons.name = texts.name = prices.name = zone;

    texts.profitPerSecText = &TextAt("ProfitPerSec", panel, "0/s", 40, {300.0f, 50.0f}, {0.0f, 0.0f});
    PlaceTopLeft(texts.profitPerSecText->gameObject(), {880.0f, -28.0f});

    const UpgradeButton main1 = MakeMainButton(panel, 0, "FOOD PRICE");
    const UpgradeButton main2 = MakeMainButton(panel, 1, "COOKING");
    const UpgradeButton main3 = MakeMainButton(panel, 2, "STALL");
    buttons.main1UpgradeBttn = main1.button;
    buttons.main2UpgradeBttn = main2.button;
    buttons.main3UpgradeBttn = main3.button;
    texts.mainUpgrade1LvlText = main1.level;
    texts.mainUpgrade2LvlText = main2.level;
    texts.mainUpgrade3LvlText = main3.level;
    prices.main1UpgradePriceText = main1.price;
    prices.main2UpgradePriceText = main2.price;
    prices.main3UpgradePriceText = main3.price;

    Text& subHeading = TextAt("SubTitle", panel, "SERVICE", 40, {400.0f, 50.0f}, {0.0f, 0.0f});
    PlaceTopLeft(subHeading.gameObject(), {540.0f, -242.0f});
    // The position given here is only a start; the next call moves the mark beside the heading.
    buttons.upgradeIndicator = &MakeMark("UpgradeIndicator", panel, {0.0f, 0.0f});
    PlaceTopLeft(buttons.upgradeIndicator->gameObject(), {700.0f, -242.0f});
    // The two service upgrades are as large as the main ones but have no level chip. Their columns
    // at 300 and 780 lie evenly on both sides of the heading at 540.
    UpgradeButton sub1 =
        MakeUpgradeButton(panel, "Sub1Upgrade", "CUSTOMER SPEED", kMainButtonSize, false, false, false);
    PlaceTopLeft(sub1.button->gameObject(), {300.0f, -365.0f});
    UpgradeButton sub2 =
        MakeUpgradeButton(panel, "Sub2Upgrade", "QUEUE", kMainButtonSize, false, false, false);
    PlaceTopLeft(sub2.button->gameObject(), {780.0f, -365.0f});
    buttons.sub1UpgradeBttn = sub1.button;
    buttons.sub2UpgradeBttn = sub2.button;
    prices.sub1UpgradePriceText = sub1.price;
    prices.sub2UpgradePriceText = sub2.price;

    DecorPopup popup = MakeDecorPopup(zones, popupCanvas, zone);
    // Hidden together with the panel above; whoever switches zones has to show both.
    popup.button->SetActive(false);
    refs.zoneDecorButtons[id + 1] = popup.button;
    refs.zoneDecorPopups[id + 1] = popup.root;
    refs.zoneDecorCloseButtons[id + 1] = popup.close;
    texts.profitPerSecText2 = popup.profit;
    const char* decorTitles[4] = {"BENCHES", "LANTERNS", "GARDEN", "KITCHEN"};
    MyButton** decorButtons[4] = {&buttons.decor1UpgradeBttn, &buttons.decor2UpgradeBttn,
                                  &buttons.decor3UpgradeBttn, &buttons.decor4UpgradeBttn};
    Text** bonusTexts[4] = {&texts.decor1BonusText, &texts.decor2BonusText, &texts.decor3BonusText,
                            &texts.decor4BonusText};
    Text** priceTexts[4] = {&prices.decor1UpgradePriceText, &prices.decor2UpgradePriceText,
                            &prices.decor3UpgradePriceText, &prices.decor4UpgradePriceText};
    for (int i = 0; i < 4; ++i) {
        // Area decorations are lockable, so each gets a veil and a requirement label, both hidden
        // at first. There are four of them here against the gate's three.
        UpgradeButton decor = MakeDecorButton(popup, i, decorTitles[i], true);
        *decorButtons[i] = decor.button;
        *bonusTexts[i] = decor.bonus;
        *priceTexts[i] = decor.price;
    }
}

}  // namespace

// Creates both canvases, the three UI components and then every panel. The components come first
// because the panel builders write into them. No manager is touched here; that is left to
// LinkProgressionUi.
void BuildProgressionUi(ProgressionRefs& refs) {
    engine::Canvas& canvas = DefaultControls::CreateCanvas("ProgressionCanvas", kPanelSortingOrder);
    // Popups get a canvas with a sorting order of their own, so their layer is set apart from the
    // panels.
    engine::Canvas& popupCanvas = DefaultControls::CreateCanvas("ProgressionPopupCanvas", kPopupSortingOrder);
    refs.canvas = &canvas;
    refs.popupCanvas = &popupCanvas;
    GameObject& canvasObject = canvas.gameObject();
    refs.areaUIButton = &canvasObject.AddComponent<AreaUIButton>();
    refs.areaUILevel = &canvasObject.AddComponent<AreaUILevel>();
    refs.areaUIPrice = &canvasObject.AddComponent<AreaUIPrice>();
    // The lists get their final length before BuildAreaPanels, which indexes them and keeps
    // references to their elements while it works.
    refs.areaUIButton->areaBttnGroupList.resize(kAreaCount);
    refs.areaUILevel->AreaInfoTextGroupList.resize(kAreaCount);
    refs.areaUIPrice->areaPriceTextGroupList.resize(kAreaCount);

    // The zone panels and decoration buttons sit in a strip along the bottom of the screen whose
    // origin is its bottom centre, as the HUD's zone groups do, so either can hold them.
    GameObject& zones = DefaultControls::CreateUiObject("ProgressionZones", &canvasObject);
    RectTransform& strip = RectTransform::Of(zones);
    // The anchors span the full width at the bottom edge, so the width of 0 below means no
    // difference from the canvas, and only the height is a real size.
    strip.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    strip.SetPivot({0.5f, 0.0f});
    strip.SetSizeDelta({0.0f, kPanelHeight});
    strip.SetAnchoredPosition({0.0f, 0.0f});
    BuildGatePanels(refs, zones, popupCanvas.gameObject());
    for (int id = 0; id < kAreaCount; ++id) BuildAreaPanels(refs, zones, popupCanvas.gameObject(), id);
    BuildNavigation(refs, canvasObject);
    BuildNewLocationNotice(refs, popupCanvas.gameObject());
}

// Needs both sides: the buttons from BuildProgressionUi and the managers from
// BuildProgressionLayout. Links whose button or manager is null are skipped. Each call subscribes
// again, so it should run once for each UI that is built.
void LinkProgressionUi(ProgressionRefs& refs) {
    if (refs.areaUIButton) {
        refs.areaUIButton->gateManager = refs.gateManager;
        // Copied in id order, so an index in this list is the area's id.
        refs.areaUIButton->areaManagerList.assign(refs.areaManagers.begin(), refs.areaManagers.end());
    }
    if (refs.zoneDecorCloseButtons[0] && refs.gateManager) {
        // A local copy for the handler, so it holds the manager itself and does not depend on
        // `refs` still being there when the button is pressed.
        GateManager* gate = refs.gateManager;
        engine::ConnectionKeeper::Keep(refs.zoneDecorCloseButtons[0]->gameObject(),
                                       refs.zoneDecorCloseButtons[0]->onClick.Subscribe(
                                           [gate] { gate->OnClickCloseDecorUpgradePopup(); }));
    }
    for (int id = 0; id < kAreaCount; ++id) {
        // Area `id` is zone `id + 1`, as zone 0 is the gate, handled above.
        engine::Button* close = refs.zoneDecorCloseButtons[id + 1];
        AreaManager* area = refs.areaManagers[id];
        if (close && area)
            engine::ConnectionKeeper::Keep(close->gameObject(), close->onClick.Subscribe([area] {
                area->OnClickCloseDecorUpgradePopup();
            }));
    }
}

// The order matters: park links first, then waking the managers, then the UI, then the links
// between the two. It reads ParkRefs, so BuildParkLayout has to run before it.
void BuildProgressionLayout(ParkSceneRefs& refs) {
    ProgressionRefs& progression = refs.progression;
    // Starts from empty links, so the null checks in LinkProgressionUi cannot meet leftovers.
    progression = ProgressionRefs{};
    ParkRefs& park = refs.park;
    GameObject& root = GameObject::Create("Progression");
    // The links are set before the managers wake, as a scene loads.
    root.SetActive(false);
    progression.root = &root;

    GameObject& gateObject = GameObject::Create("GateManager", &root);
    GateManager& gate = gateObject.AddComponent<GateManager>();
    gate.boothList = park.booths;
    gate.transport = park.transport;
    gate.decorList = park.gateDecorations;
    progression.gateManager = &gate;
    // The gate manager hands the vehicle the queue of each booth it opens; the booths that
    // stand open from the start are listed here.
    if (park.transport) {
        for (Booth* booth : park.booths) {
            // Booths that start closed are inactive and are left out here; a booth without a queue
            // has nothing to add.
            if (!booth || !booth->gameObject().activeSelf() || !booth->waitingQueue) continue;
            std::vector<WaitingQueue1*>& queues = park.transport->waitQueueList;
            // A queue already in the list is not added twice.
            if (std::find(queues.begin(), queues.end(), booth->waitingQueue) == queues.end())
                queues.push_back(booth->waitingQueue);
        }
    }

    for (int id = 0; id < kAreaCount; ++id) {
        // Sites are taken by position, so the order in ParkRefs decides which area gets which id:
        // 0 Japan, 1 China, 2 Mexico.
        ParkAreaRefs& site = park.areas[id];
        GameObject& areaObject = GameObject::Create("AreaManager" + std::to_string(id), &root);
        AreaManager& area = areaObject.AddComponent<AreaManager>();
        area.Id = id;
        area.gateManager = &gate;
        area.stall = site.stall;
        area.rewardSightList = site.rewardSights;
        area.decorList = site.decorations;
        area.Contruction = site.contruction;
        area.Area = site.area;
        area.ContructionBtn = site.contructionBtn;
        // `area` is a reference, so the handler refers to the manager component and not to a loop
        // variable, and stays valid after this round for as long as the manager lives. Japan has
        // no site button and gets no handler.
        if (site.contructionBtn) engine::ConnectionKeeper::Keep(site.contructionBtn->gameObject(), site.contructionBtn->onClick.Subscribe([&area] { area.OnClickUnlocked(); }));
        // Area 0 has no construction site to open, so it needs neither confetti nor a banner.
        if (id > 0) {
            area.openEffect = OpeningBurst();
            const std::string banner = id == 1 ? "CHINESE CUISINE IS OPEN!" : "MEXICAN CUISINE IS OPEN!";
            // The HUD is built after this function, so UIManager is looked up only when the area
            // opens, and the notice is skipped if there is none. The banner is copied because the
            // local string ends with this round of the loop.
            area.onOpened = [banner] {
                if (UIManager::Instance) UIManager::Instance->ShowNotice(banner);
            };
        }
        // Every area starts shown, so its stall and reward points run their first frame with the
        // scene (a stall's first frame resets its price); the manager's set-up then hides what
        // is out of reach or not yet open.
        if (site.area) site.area->SetActive(true);
        progression.areaManagers[id] = &area;
    }
    // The managers wake here, before any of their widgets exist, so whatever they need on waking
    // has to be set above this line.
    root.SetActive(true);

    // The widgets have to exist before LinkProgressionUi, which subscribes to their close buttons.
    BuildProgressionUi(progression);
    LinkProgressionUi(progression);

    // Comes last, when every manager is in place. Without a game manager from the core layout,
    // this link is left out.
    if (GameManager* game = refs.core.gameManager) game->LinkPark(progression.gateManager, progression.areaManagers);
}

}  // namespace game
