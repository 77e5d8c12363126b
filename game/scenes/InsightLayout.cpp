/*
 * Builds what the park reports about itself: a watcher object, a small best-value mark and a
 * report popup opened from a HUD button. BuildInsightLayout creates the watcher first, because the
 * mark and the report both take links from it, and adds the widgets when a HUD canvas exists. The
 * helpers create, style and place widgets and hand back references, which end up in InsightRefs or
 * in the report component. From then on, clicks on the report and close buttons show and hide the
 * popup's root and tell the UI manager which of the two happened.
 */
#include "game/scenes/InsightLayout.h"

#include <string>

#include "engine/core/ConnectionKeeper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Color.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/BestValueBadge.h"
#include "game/hud/ReportPopup.h"
#include "game/hud/UIManager.h"
#include "game/insight/ParkInsight.h"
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

namespace palette {
constexpr Color gold = Color::FromBytes(255, 212, 64);
constexpr Color blue = Color::FromBytes(40, 90, 190);
constexpr Color red = Color::FromBytes(232, 58, 58);
constexpr Color cream = Color::FromBytes(255, 248, 234);
constexpr Color orange = Color::FromBytes(196, 84, 0);  // deep enough for a white title
constexpr Color card = Color::FromBytes(255, 236, 204);
constexpr Color ink = Color::FromBytes(60, 44, 32);
constexpr Color soft = Color::FromBytes(120, 96, 76);
// Alpha 160 of 255 is about 63 percent, so the HUD stays faintly visible behind the open report.
constexpr Color dim = Color::FromBytes(0, 0, 0, 160);
constexpr Color white = Color::white();
}  // namespace palette

// The HUD's pictures, registered by the HUD builder.
constexpr const char* kPanelSprite = "Sprites/HUD/panel";
constexpr const char* kCircleSprite = "Sprites/HUD/circle";
constexpr const char* kCloseSprite = "Sprites/HUD/close";

// Tappable widgets are finger-sized, as the rest of the HUD's.
constexpr float kMinTap = 130.0f;

// Both anchors get the same point, so the rect keeps its own size and the position is an offset
// from that point of the parent. With anchor {0.5, 1}, the top centre, a y of -200 lies 200 units
// below the parent's top edge.
RectTransform& Place(GameObject& object, glm::vec2 anchor, glm::vec2 position) {
    RectTransform& rect = RectTransform::Of(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    return rect;
}

Image& Picture(const std::string& name, GameObject& parent, glm::vec2 size, Color color, const char* sprite = kPanelSprite) {
    Image& image = DefaultControls::CreateImage(name, &parent, size, color);
    image.SetSprite(sprite);
    return image;
}

Text& Label(const std::string& name, GameObject& parent, const std::string& text, int fontSize, glm::vec2 size,
            Color color, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    Text& label = DefaultControls::CreateText(name, &parent, text, fontSize, size);
    label.color = color;
    label.fontStyle = engine::FontStyle::Bold;
    label.alignment = alignment;
    // Text laid over a button or a card must not become the target of the tap.
    label.raycastTarget = false;
    return label;
}

Button& MakeButton(const std::string& name, GameObject& parent, const std::string& caption, glm::vec2 size, Color color,
                   int fontSize, const char* sprite = kPanelSprite) {
    Button& button = DefaultControls::CreateButton(name, &parent, caption, size);
    // The Image is used without a test, so this relies on CreateButton putting one on the button's
    // own object. The caption is looked up by the child name "Text" and its styling is skipped
    // when there is no such child.
    Image& background = *button.GetComponent<Image>();
    background.color = color;
    background.SetSprite(sprite);
    if (GameObject* child = button.gameObject().FindChild("Text")) {
        Text& label = *child->GetComponent<Text>();
        label.fontSize = fontSize;
        label.fontStyle = engine::FontStyle::Bold;
        label.color = palette::white;
        label.raycastTarget = false;
    }
    return button;
}

GameObject& BuildBadge(GameObject& parent) {
    Image& badge = Picture("BestValueBadge", parent, {62, 28}, palette::gold);
    badge.raycastTarget = false;  // the button under it takes the tap
    Label("BestValueText", badge.gameObject(), "BEST", 20, {58, 26}, palette::ink);
    badge.gameObject().SetActive(false);
    return badge.gameObject();
}

// One line of the report: a label on the left, its figure on the right.
ReportPopup::Line Row(const std::string& name, GameObject& parent, const std::string& label, float y) {
    GameObject& row = DefaultControls::CreateUiObject(name, &parent, {800, 56});
    Place(row, {0.5f, 1.0f}, {0, y});
    // The two texts share the row's 800 units without overlapping: the label is 520 wide around
    // -140, from -400 to 120, and the figure is 280 wide around 260, from 120 to 400. Widening one
    // means narrowing and shifting the other.
    Label(name + "Label", row, label, 38, {520, 56}, palette::ink, engine::TextAnchor::MiddleLeft).rectTransform()
        .SetAnchoredPosition({-140, 0});
    Text& value = Label(name + "Value", row, "0", 40, {280, 56}, palette::ink, engine::TextAnchor::MiddleRight);
    value.rectTransform().SetAnchoredPosition({260, 0});
    return {&row, &value};
}

// A heading is as wide as a row, 800, and left-aligned, so its text starts at the same left edge
// as the row labels under it.
Text& Heading(const std::string& name, GameObject& parent, const std::string& text, float y) {
    Text& heading = Label(name, parent, text, 36, {800, 52}, palette::soft, engine::TextAnchor::MiddleLeft);
    Place(heading.gameObject(), {0.5f, 1.0f}, {0, y});
    return heading;
}

// Needs out.insight to be set already, since the report takes its copy of that pointer here. The
// root stays inactive while the component is added and linked.
void BuildReport(InsightRefs& out, GameObject& hudRoot, UIManager& ui) {
    // The button stands beside the settings gear, under the top bar and above the boost column.
    Button& open = MakeButton("ReportButton", hudRoot, "REPORT", {190, kMinTap}, palette::blue, 34);
    Place(open.gameObject(), {0.0f, 1.0f}, {310, -285});
    out.reportButton = &open.gameObject();

    Image& dimmer = DefaultControls::CreateImage("ReportPopup", &hudRoot, {0, 0}, palette::dim);
    // The image is created with no size of its own; stretching it over the HUD root gives it its
    // extent.
    DefaultControls::Stretch(dimmer.rectTransform());
    GameObject& popup = dimmer.gameObject();
    popup.SetActive(false);

    constexpr glm::vec2 kSize{960, 1560};
    Image& window = Picture("ReportWindow", popup, kSize, palette::cream);
    Place(window.gameObject(), {0.5f, 0.5f}, {0, 0});
    GameObject& w = window.gameObject();
    Image& ribbon = Picture("ReportRibbon", w, {kSize.x * 0.7f, 130}, palette::orange);
    ribbon.raycastTarget = false;
    Place(ribbon.gameObject(), {0.5f, 1.0f}, {0, 0});
    Label("ReportTitle", ribbon.gameObject(), "PARK REPORT", 64, {kSize.x * 0.66f, 110}, palette::white);
    Button& close = MakeButton("ReportCloseButton", w, "", {kMinTap, kMinTap}, palette::red, 44, kCircleSprite);
    Place(close.gameObject(), {1.0f, 1.0f}, {-30, -30});
    Image& cross = Picture("Cross", close.gameObject(), {70, 70}, palette::white, kCloseSprite);
    cross.raycastTarget = false;

    ReportPopup& report = popup.AddComponent<ReportPopup>();
    // y is the running offset from the window's top edge, and each step down is taken before the
    // next line is placed. The income heading is at -200, the gate at -264, the areas at -324,
    // -384 and -444, and the total at -508.
    float y = -200;
    GameObject& incomeHeading = Heading("IncomeHeading", w, "INCOME PER SECOND", y).gameObject();
    y -= 64;
    report.gateIncome = Row("GateIncome", w, "Gate", y);
    // The index ties each name to the same entry of areaIncome and servedAtStall, so a change of
    // order here moves both blocks of rows. The names also go into the widget names, such as
    // "JapanIncome" and "ServedInJapan".
    static constexpr const char* kAreas[3] = {"Japan", "China", "Mexico"};
    for (std::size_t i = 0; i < 3; ++i) report.areaIncome[i] = Row(std::string(kAreas[i]) + "Income", w, kAreas[i], y -= 60);
    report.totalIncome = Row("TotalIncome", w, "Total", y -= 64);
    y -= 100;
    report.windowTitle = &Heading("GuestsHeading", w, "GUESTS PER MINUTE, LAST 5 MIN", y);
    y -= 64;
    report.arriving = Row("Arriving", w, "Arriving", y);
    report.servedAtBooths = Row("ServedAtBooths", w, "Served at the booths", y -= 60);
    for (std::size_t i = 0; i < 3; ++i)
        report.servedAtStall[i] = Row(std::string("ServedIn") + kAreas[i], w, std::string("Served in ") + kAreas[i], y -= 60);
    report.turnedAway = Row("TurnedAway", w, "Turned away", y -= 60);
    y -= 100;
    GameObject& busyHeading = Heading("BusyHeading", w, "SPOTS BUSY", y).gameObject();
    y -= 64;
    report.boothBusy = Row("BoothBusy", w, "Booth spots", y);
    report.stallBusy = Row("StallBusy", w, "Stall spots", y -= 60);
    y -= 90;
    Image& note = Picture("ReportNote", w, {860, 200}, palette::card);
    note.raycastTarget = false;
    // y is where the card's top edge belongs, so half its height of 200 is taken off to get the
    // centre. Here y is -1286, which puts the centre at -1386 and the bottom at -1486, inside the
    // window's 1560.
    Place(note.gameObject(), {0.5f, 1.0f}, {0, y - 100});
    Text& sentence = Label("ReportSentence", note.gameObject(), "", 36, {820, 180}, palette::ink);
    sentence.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    // A sentence too long for the card at size 36 shrinks, down to 24 at the least, after wrapping
    // to the card's width.
    sentence.resizeTextForBestFit = true;
    sentence.resizeTextMinSize = 24;
    sentence.resizeTextMaxSize = 36;
    report.sentence = &sentence;
    report.insight = out.insight;
    // The same places as above, as the report keeps them when lines hide.
    using Slot = ReportPopup::Slot;
    // This is the top edge of the first slot, not a centre: the heading sits at -200 in a slot 64
    // high, so its top is at -200 + 32 = -168.
    report.stackTop = -168;
    // Slots are listed from top to bottom in the order the lines were built. A line added above
    // needs a slot at the matching place here, or the report's stack will not include it.
    report.stack = {Slot{&incomeHeading, 64}, Slot{report.gateIncome.row, 64}};
    for (const ReportPopup::Line& line : report.areaIncome) report.stack.push_back({line.row, 60});
    // A slot with a null object has a height but no line, which leaves a gap between two blocks.
    report.stack.insert(report.stack.end(), {Slot{report.totalIncome.row, 64}, Slot{nullptr, 38},
                                             Slot{&report.windowTitle->gameObject(), 64}, Slot{report.arriving.row, 64},
                                             Slot{report.servedAtBooths.row, 60}});
    for (const ReportPopup::Line& line : report.servedAtStall) report.stack.push_back({line.row, 60});
    report.stack.insert(report.stack.end(), {Slot{report.turnedAway.row, 60}, Slot{nullptr, 36}, Slot{&busyHeading, 64},
                                             Slot{report.boothBusy.row, 64}, Slot{report.stallBusy.row, 60},
                                             Slot{nullptr, 58}, Slot{&note.gameObject(), 200}});

    // The handlers copy this Ref and test it on each click, so a click does nothing once the popup
    // is no longer there.
    engine::Ref<GameObject> root(&popup);
    engine::ConnectionKeeper::Keep(open.gameObject(), open.onClick.Subscribe([root] {
        if (root) root->SetActive(true);
    }));
    engine::ConnectionKeeper::Keep(close.gameObject(), close.onClick.Subscribe([root] {
        if (root) root->SetActive(false);
    }));
    engine::Ref<UIManager> hud(&ui);
    // The sound is a second subscription on the same button with its own test, so showing the
    // popup does not depend on the UI manager being there.
    engine::ConnectionKeeper::Keep(open.gameObject(), open.onClick.Subscribe([hud] {
        if (hud) hud->TogglePopUpSFX(true);
    }));
    engine::ConnectionKeeper::Keep(close.gameObject(), close.onClick.Subscribe([hud] {
        if (hud) hud->TogglePopUpSFX(false);
    }));
    popup.SetAsLastSibling();
    out.reportPopup = &popup;
    out.report = &report;
}

}  // namespace

// Expects the progression and HUD parts of refs to be filled in. Without a HUD canvas the watcher
// is still built, and the mark and report pointers keep their null defaults.
void BuildInsightLayout(ParkSceneRefs& refs) {
    InsightRefs& out = refs.insight;
    GameObject& root = GameObject::Create("ParkInsight");
    root.SetActive(false);  // wakes once its links are set
    out.root = &root;
    out.insight = &root.AddComponent<ParkInsight>();
    out.insight->gateManager = refs.progression.gateManager;
    // The list has to be complete before the mark is set up below, because the mark is given a
    // copy of it and would miss areas added later.
    for (AreaManager* area : refs.progression.areaManagers) out.insight->areaManagerList.push_back(area);

    GameObject* hudRoot = refs.hud.canvas ? &refs.hud.canvas->gameObject() : nullptr;
    if (hudRoot) {
        out.badge = &BuildBadge(*hudRoot);
        // The component sits on the watcher's root rather than on the mark itself, as the mark is
        // switched off when hidden while the root stays active.
        out.bestValue = &root.AddComponent<BestValueBadge>();
        out.bestValue->badge = out.badge;
        out.bestValue->gateManager = refs.progression.gateManager;
        out.bestValue->areaManagerList = out.insight->areaManagerList;
        // The report also needs the UI manager for its sounds; without one, the mark is built but
        // the report button and popup are not.
        if (refs.hud.uiManager) BuildReport(out, *hudRoot, *refs.hud.uiManager);
        // The popups stay above the report button, the welcome back above them all.
        for (GameObject* popup : {refs.hud.luckyWheelPopup, refs.hud.shopPopup, refs.hud.welcomeBackPopup})
            if (popup) popup->SetAsLastSibling();
    }
    root.SetActive(true);
}

}  // namespace game
