/*
 * Names the stage that holds income back by testing causes in order of weight. Lost guests come
 * first, then service spots that are nearly always occupied, and if neither applies the vehicles
 * bring too few guests. The first test that passes decides the stage, the reason text and the
 * share.
 */
#include "game/insight/LimitingStage.h"

#include <algorithm>
#include <cstdio>

namespace game {

namespace {
// Share of the guests a stage loses before it counts as the one that holds income back.
constexpr double kLossThreshold = 0.05;
// Share of the time a stage's service spots hold a guest at which it serves all it can.
constexpr double kBusyThreshold = 0.9;

// A stretch without guests gives 0 instead of a division by zero, so it does not count as a loss.
double Ratio(double part, double whole) { return whole > 0.0 ? part / whole : 0.0; }
}  // namespace

LimitingStage FindLimitingStage(const StageCounts& c) {
    char text[256];
    // Each loss is measured against the guests who reached that stage: arrivals for the booths,
    // ticket holders for the areas. With 8 of 100 arrivals and 3 of 50 ticket holders turned away,
    // the shares are 0.08 and 0.06, and the booths are named. A tie also goes to the booths.
    const double gateLoss = Ratio(static_cast<double>(c.turnedAwayAtGate()), static_cast<double>(c.guestsArriving));
    const double areaLoss = Ratio(static_cast<double>(c.turnedAwayAtAreas()), static_cast<double>(c.servedAtBooths));
    if (gateLoss >= kLossThreshold && gateLoss >= areaLoss) {
        std::snprintf(text, sizeof text,
                      "%.0f%% of the arriving guests found the booth queues full (booth spots busy %.0f%% of the time)",
                      gateLoss * 100.0, c.boothUtilisation() * 100.0);
        return {"booths", text, gateLoss, true};
    }
    // Also reached when the gate loses enough guests to count but the areas lose a larger share.
    if (areaLoss >= kLossThreshold) {
        std::snprintf(text, sizeof text,
                      "%.0f%% of the ticket holders found their food area's queue full (stall spots busy %.0f%% of the "
                      "time)",
                      areaLoss * 100.0, c.stallUtilisation() * 100.0);
        return {"stalls", text, areaLoss, true};
    }
    const double boothBusy = c.boothUtilisation(), stallBusy = c.stallUtilisation();
    if (std::max(boothBusy, stallBusy) >= kBusyThreshold) {
        // Booths at 0.92 and stalls at 0.95 name the stalls, with 0.95 as the share.
        const bool booths = boothBusy >= stallBusy;
        std::snprintf(text, sizeof text, "the %s spots hold a guest %.0f%% of the time: they serve all they can",
                      booths ? "booth" : "stall", (booths ? boothBusy : stallBusy) * 100.0);
        return {booths ? "booths" : "stalls", text, booths ? boothBusy : stallBusy, false};
    }
    std::snprintf(text, sizeof text,
                  "every stage takes the guests the vehicles bring (booth spots busy %.0f%%, stall spots busy %.0f%% "
                  "of the time)",
                  c.boothUtilisation() * 100.0, c.stallUtilisation() * 100.0);
    return {"arrivals", text, std::max(boothBusy, stallBusy), false};
}

}  // namespace game
