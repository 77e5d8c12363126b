/*
 * Builds the HUD side of what the park reports about itself: a hidden best-value mark, and a
 * report button that opens a popup of income, guest and occupancy figures. Small helpers make the
 * labels, headings and rows. The report builder stacks them down a window and hands their pointers
 * to the popup component, which keeps them for later use. The entry point creates the park watcher
 * first, because the report copies its pointer, and it reads progression and HUD references that
 * must already be filled in. Results go into the shared insight references, and the root stays
 * inactive until its links are set.
 */
#include "game/scenes/InsightLayout.h"

#include <string>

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
#include "game/scenes/HudLook.h"

namespace game {
namespace {

using namespace hud_look;
using engine::DefaultControls;
using engine::RectTransform;

// The report's own colours beside the HUD's palette.
namespace report {
constexpr Color blue = Color::FromBytes(40, 90, 190);
constexpr Color soft = Color::FromBytes(120, 96, 76);
}  // namespace report

// A bold label that wraps inside its box (the HUD's own labels run on in one line).
Text& ReportLabel(const std::string& name, GameObject& parent, const std::string& text, int fontSize, glm::vec2 size,
                  Color color, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    Text& label = DefaultControls::CreateText(name, &parent, text, fontSize, size);
    label.color = color;
    label.fontStyle = engine::FontStyle::Bold;
    label.alignment = alignment;
    // Labels let taps through to whatever lies beneath them, such as the button under the badge.
    label.raycastTarget = false;
    return label;
}

// The mark starts hidden and is parented to the HUD root for now; its text sits inside it, so
// hiding the returned object hides both.
GameObject& BuildBadge(GameObject& parent) {
    Image& badge = Picture("BestValueBadge", parent, {62, 28}, palette::gold);
    badge.raycastTarget = false;  // the button under it takes the tap
    ReportLabel("BestValueText", badge.gameObject(), "BEST", 20, {58, 26}, palette::ink);
    badge.gameObject().SetActive(false);
    return badge.gameObject();
}

// One line of the report: a label on the left, its figure on the right; an income line also
// has the income the sales paid over the window, right of the computed one.
ReportPopup::Line Row(const std::string& name, GameObject& parent, const std::string& label, float y,
                      bool withMeasured = false) {
    GameObject& row = DefaultControls::CreateUiObject(name, &parent, {800, 56});
    Place(row, {0.5f, 1.0f}, {0, y});
    // The columns share a row 800 wide, from -400 to 400 about its middle. With a measured figure,
    // the 300 label spans -400 to -100, the value at 30 spans -90 to 150, and the measured one at
    // 280 spans 160 to 400. Without it, the 520 label ends at 120, where the 280 value at 260
    // begins. Widening one column means moving its neighbours.
    const float labelWidth = withMeasured ? 300.0f : 520.0f;
    ReportLabel(name + "Label", row, label, 38, {labelWidth, 56}, palette::ink, engine::TextAnchor::MiddleLeft)
        .rectTransform()
        .SetAnchoredPosition({-400 + labelWidth * 0.5f, 0});
    const glm::vec2 valueSize = withMeasured ? glm::vec2{240, 56} : glm::vec2{280, 56};
    Text& value = ReportLabel(name + "Value", row, "0", 40, valueSize, palette::ink, engine::TextAnchor::MiddleRight);
    value.rectTransform().SetAnchoredPosition({withMeasured ? 30.0f : 260.0f, 0});
    ReportPopup::Line line{&row, &value};
    // Other rows leave the measured pointer at its default, so code that uses a line has to allow
    // for rows without one.
    if (withMeasured) {
        Text& now = ReportLabel(name + "Now", row, "0", 40, {240, 56}, report::blue, engine::TextAnchor::MiddleRight);
        now.rectTransform().SetAnchoredPosition({280, 0});
        line.measured = &now;
    }
    return line;
}

Text& Heading(const std::string& name, GameObject& parent, const std::string& text, float y) {
    Text& heading = ReportLabel(name, parent, text, 36, {800, 52}, report::soft, engine::TextAnchor::MiddleLeft);
    Place(heading.gameObject(), {0.5f, 1.0f}, {0, y});
    return heading;
}

// Needs the watcher already stored in the references. Widgets come first, then the popup's fields,
// then the stack, which copies row pointers and so must follow the rows it names.
void BuildReport(InsightRefs& out, GameObject& hudRoot, UIManager& ui) {
    // The button stands beside the settings gear, under the top bar and above the boost column.
    Button& open = MakeButton("ReportButton", hudRoot, "REPORT", {190, kFingerSize}, report::blue, 34);
    Place(open.gameObject(), {0.0f, 1.0f}, {310, -285});
    out.reportButton = &open.gameObject();

    Image& dimmer = DefaultControls::CreateImage("ReportPopup", &hudRoot, {0, 0}, palette::dim);
    // Stretching replaces the zero size given above, so the dimmer covers its parent; it is also
    // the popup's root, and the window is its child.
    DefaultControls::Stretch(dimmer.rectTransform());
    GameObject& popup = dimmer.gameObject();
    // Switched off before the popup component is added, so the fields below are filled in while
    // the object is inactive.
    popup.SetActive(false);

    constexpr glm::vec2 kSize{960, 1740};
    Image& window = Picture("ReportWindow", popup, kSize, palette::cream);
    Place(window.gameObject(), {0.5f, 0.5f}, {0, 0});
    GameObject& w = window.gameObject();
    Image& ribbon = Picture("ReportRibbon", w, {kSize.x * 0.7f, 130}, palette::orange);
    ribbon.raycastTarget = false;
    Place(ribbon.gameObject(), {0.5f, 1.0f}, {0, 0});
    ReportLabel("ReportTitle", ribbon.gameObject(), "PARK REPORT", 64, {kSize.x * 0.66f, 110}, palette::white);
    Button& close = MakeButton("ReportCloseButton", w, "", {kFingerSize, kFingerSize}, palette::red, 44, sprite::circle);
    Place(close.gameObject(), {1.0f, 1.0f}, {-30, -30});
    Image& cross = Picture("Cross", close.gameObject(), {70, 70}, palette::white, sprite::close);
    cross.raycastTarget = false;

    ReportPopup& report = popup.AddComponent<ReportPopup>();
    // Distance below the window's top edge, a running value from here on. The gate row lands at
    // -264, the areas at -324, -384 and -444, and the total at -508.
    float y = -200;
    GameObject& incomeHeading = Heading("IncomeHeading", w, "INCOME PER SECOND: POSSIBLE, NOW", y).gameObject();
    y -= 64;
    report.gateIncome = Row("GateIncome", w, "Gate", y, true);
    static constexpr const char* kAreas[3] = {"Japan", "China", "Mexico"};
    // The step happens inside the call, so y is left at the last row placed and the next step
    // counts from there.
    for (std::size_t i = 0; i < 3; ++i)
        report.areaIncome[i] = Row(std::string(kAreas[i]) + "Income", w, kAreas[i], y -= 60, true);
    report.totalIncome = Row("TotalIncome", w, "Total", y -= 64, true);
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
    report.sentence = &NoteCard("ReportNote", "ReportSentence", w, {860, 200}, y - 100, 36, 24);
    // The card helper returns the text, while hiding or moving the note concerns the whole card;
    // the card is reached as the text's parent, so the text must stay its direct child.
    GameObject& note = *report.sentence->gameObject().parent();
    // Where the sales paid far from the computed figures, the report says so and why.
    report.differences = &NoteCard("ReportDifferences", "ReportDifferencesText", w, {860, 160}, y - 290, 30, 20);
    GameObject& gaps = *report.differences->gameObject().parent();
    report.differencesBox = &gaps;
    report.insight = out.insight;
    // The same places as above, as the report keeps them when lines hide.
    using Slot = ReportPopup::Slot;
    report.stackTop = -168;
    // Entries run from top to bottom as an object and its height; a null object is a plain gap.
    // Starting from -168, a 64 high heading has its middle at -200 and the gate row at -264,
    // matching the y values above. A new row needs an entry here as well as a place above.
    report.stack = {Slot{&incomeHeading, 64}, Slot{report.gateIncome.row, 64}};
    for (const ReportPopup::Line& line : report.areaIncome) report.stack.push_back({line.row, 60});
    report.stack.insert(report.stack.end(), {Slot{report.totalIncome.row, 64}, Slot{nullptr, 38},
                                             Slot{&report.windowTitle->gameObject(), 64}, Slot{report.arriving.row, 64},
                                             Slot{report.servedAtBooths.row, 60}});
    for (const ReportPopup::Line& line : report.servedAtStall) report.stack.push_back({line.row, 60});
    report.stack.insert(report.stack.end(), {Slot{report.turnedAway.row, 60}, Slot{nullptr, 36}, Slot{&busyHeading, 64},
                                             Slot{report.boothBusy.row, 64}, Slot{report.stallBusy.row, 60},
                                             Slot{nullptr, 58}, Slot{&note, 200}, Slot{nullptr, 20},
                                             Slot{&gaps, 160}});

    ShowPopupOnClick(open, &popup, true, ui);
    ShowPopupOnClick(close, &popup, false, ui);
    // Drawn over the HUD widgets made so far; the caller then raises the other popups above this
    // one.
    popup.SetAsLastSibling();
    out.reportPopup = &popup;
    out.report = &report;
}

}  // namespace

// Without a HUD canvas only the watcher is built, and without a UI manager the report is left out;
// the references for skipped parts are not set here.
void BuildInsightLayout(ParkSceneRefs& refs) {
    InsightRefs& out = refs.insight;
    GameObject& root = GameObject::Create("ParkInsight");
    root.SetActive(false);  // wakes once its links are set
    out.root = &root;
    out.insight = &root.AddComponent<ParkInsight>();
    out.insight->gateManager = refs.progression.gateManager;
    for (AreaManager* area : refs.progression.areaManagers) out.insight->areaManagerList.push_back(area);

    GameObject* hudRoot = refs.hud.canvas ? &refs.hud.canvas->gameObject() : nullptr;
    if (hudRoot) {
        out.badge = &BuildBadge(*hudRoot);
        // Sits on the root and not on the mark, so it stays active while the mark is hidden.
        out.bestValue = &root.AddComponent<BestValueBadge>();
        out.bestValue->badge = out.badge;
        out.bestValue->gateManager = refs.progression.gateManager;
        if (refs.hud.uiManager) BuildReport(out, *hudRoot, *refs.hud.uiManager);
        // The popups stay above the report button, the welcome back above them all.
        for (GameObject* popup : {refs.hud.luckyWheelPopup, refs.hud.shopPopup, refs.hud.welcomeBackPopup})
            if (popup) popup->SetAsLastSibling();
    }
    // Runs with or without a HUD, since the watcher has to wake either way.
    root.SetActive(true);
}

}  // namespace game
