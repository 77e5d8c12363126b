/*
 * Fills the report's labels from one ParkInsight snapshot and then lays its visible lines out from
 * top to bottom. OnEnable fills at once and restarts the timer, Update repeats the fill when the
 * timer is due, and both go through Refresh. Refresh sets which rows are active before Restack
 * reads that state, so the order of the two matters.
 */
#include "game/hud/ReportPopup.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/IdleNumber.h"
#include "game/insight/ParkInsight.h"

namespace game {

namespace {

std::string Amount(double value) {
    IdleNumber number(value, 0);
    return number.ToString();
}

// Takes a share of 1 and rounds to the nearest whole: 0.756 becomes "76 %".
std::string Percent(double share) { return std::to_string(static_cast<int>(std::lround(share * 100.0))) + " %"; }

void Write(const ReportPopup::Line& line, const std::string& text, bool shown = true) {
    if (line.row) line.row->SetActive(shown);
    if (line.value) line.value->text = text;
}
void WriteMeasured(const ReportPopup::Line& line, double perSecond) {
    if (line.measured) line.measured->text = Amount(perSecond) + "/s";
}

}  // namespace

void ReportPopup::OnEnable() {
    Refresh();
    refresh_.Restart();
}

void ReportPopup::Update() {
    if (refresh_.Due()) Refresh();
}

void ReportPopup::Refresh() {
    // An insight set on the popup wins over the shared instance; with neither, the labels keep
    // their last text.
    ParkInsight* source = insight ? insight : ParkInsight::Instance;
    if (!source) return;
    const ParkFigures f = source->Figures();
    Write(gateIncome, Amount(f.gateIncome) + "/s");
    WriteMeasured(gateIncome, f.measuredGateIncome);
    WriteMeasured(totalIncome, f.measuredTotalIncome);
    for (std::size_t i = 0; i < 3; ++i) {
        Write(areaIncome[i], Amount(f.areaIncome[i]) + "/s", f.areaOpen[i]);
        WriteMeasured(areaIncome[i], f.measuredAreaIncome[i]);
        Write(servedAtStall[i], Amount(f.servedAtStallPerMinute[i]), f.areaOpen[i]);
    }
    Write(totalIncome, Amount(f.totalIncome) + "/s");
    if (windowTitle) {
        // Until five minutes have been watched the window is as long as the watching.
        const int minutes = static_cast<int>(std::lround(std::min(f.windowSeconds, ParkInsight::kWindowSeconds) / 60.0));
        // A window of 200 s is 3.33 minutes and reads 3; under 30 s rounds to 0, which is raised
        // to 1.
        windowTitle->text = "GUESTS PER MINUTE, LAST " + std::to_string(minutes < 1 ? 1 : minutes) + " MIN";
    }
    Write(arriving, Amount(f.arrivingPerMinute));
    Write(servedAtBooths, Amount(f.servedAtBoothsPerMinute));
    Write(turnedAway, Amount(f.turnedAwayPerMinute));
    Write(boothBusy, Percent(f.boothBusy));
    Write(stallBusy, Percent(f.stallBusy));
    if (sentence) sentence->text = f.sentence;
    std::string gaps;
    for (const std::string& line : f.differences) gaps += (gaps.empty() ? "" : "\n") + line;
    if (differences) differences->text = gaps;
    if (differencesBox) differencesBox->SetActive(!gaps.empty());
    Restack();
}

void ReportPopup::Restack() {
    float y = stackTop;
    for (const Slot& slot : stack) {
        if (!slot.object) {  // room between two parts of the report
            y -= slot.height;
            continue;
        }
        if (!slot.object->activeSelf()) continue;
        engine::RectTransform& rect = engine::RectTransform::Of(*slot.object);
        // y is the top edge of the slot, so the line is placed half its height lower. With
        // stackTop -100 and two slots of 40, the lines stand at -120 and -160; if the first is
        // hidden, the second moves up to -120.
        rect.SetAnchoredPosition({rect.anchoredPosition().x, y - slot.height * 0.5f});
        y -= slot.height;
    }
}

}  // namespace game
