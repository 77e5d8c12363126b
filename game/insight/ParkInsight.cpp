/*
 * Turns the observer's running counts into figures for the recent stretch of play and a sentence
 * of advice. Update feeds game time to Advance, which lets the observer count and stores periodic
 * samples. WindowCounts subtracts the oldest kept sample from the present counts, and Figures
 * derives the rates, the busy shares and the limiting stage from that difference. LimitSentence
 * then matches the stage with an upgrade that widens it.
 */
#include "game/insight/ParkInsight.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/economy/UserLevel.h"
#include "game/persistence/StallLevel.h"
#include "game/progression/AreaManager.h"
#include "game/progression/GateManager.h"

namespace game {

namespace {

constexpr const char* kAreaNames[3] = {"Japan", "China", "Mexico"};

// For example, 30 guests in 300 s are 6 per minute. An empty window gives 0.
double PerMinute(long long count, double seconds) {
    return seconds > 0.0 ? static_cast<double>(count) * 60.0 / seconds : 0.0;
}

struct Words {
    std::string text;
    // Chooses between "earn" and "earns" at the end of the sentence.
    bool plural = false;
};

Words UpgradeWords(const UpgradeChoice& choice) {
    const std::string where = choice.zone >= 1 && choice.zone <= 3 ? std::string(" in ") + kAreaNames[choice.zone - 1] : "";
    // Zone 0 is the gate. The same kind means another upgrade there than in an area: Main3 is the
    // booth line at the gate but the stall's size in an area.
    if (choice.zone == 0) {
        switch (choice.kind) {
            case UpgradeKind::Main1: return {"more frequent vehicles", true};
            case UpgradeKind::Main2: return {"bigger vehicles", true};
            case UpgradeKind::Main3: return {"a longer booth line", false};
            case UpgradeKind::BoothService: return {"faster service at the booths", false};
            case UpgradeKind::BoothPrice:
            case UpgradeKind::BoothEvolve: return {"dearer tickets", true};
            default: return {"a gate decoration", false};
        }
    }
    switch (choice.kind) {
        case UpgradeKind::Main1: return {"dearer food" + where, false};
        case UpgradeKind::Main2: return {"faster cooking" + where, false};
        case UpgradeKind::Main3: return {"a bigger stall" + where, false};
        case UpgradeKind::Sub1: return {"quicker guests" + where, true};
        case UpgradeKind::Sub2: return {"a longer food queue" + where, false};
        default: return {"a decoration" + where, false};
    }
}

int Percent(double share) { return static_cast<int>(std::lround(share * 100.0)); }

}  // namespace

void ParkInsight::Awake() {
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(this);
        return;
    }
    Instance = this;
}

void ParkInsight::OnDestroy() {
    observer_.Detach();
    // A duplicate destroyed by Awake also comes through here and must not clear the pointer to the
    // one in use.
    if (Instance == this) Instance = nullptr;
}

void ParkInsight::Update() { Advance(static_cast<double>(engine::Time::deltaTime())); }

void ParkInsight::Advance(double gameSeconds) {
    observer_.Frame(gameSeconds);
    // Time without a park is not added, otherwise it would stretch the window and lower the rates.
    if (!observer_.attached()) return;
    seconds_ += gameSeconds;
    // The first sample is taken at once, as the base for later differences. The tiny margin keeps
    // rounding in the summed frame times from delaying a sample by a frame.
    if (samples_.empty() || seconds_ + 1e-9 >= nextSample_) {
        samples_.push_back({seconds_, observer_.counts()});
        nextSample_ = seconds_ + kSampleSeconds;
    }
    // Keep one sample at or before the window's start, so the window is full once it can be.
    while (samples_.size() > 2 && seconds_ - samples_[1].seconds >= kWindowSeconds) samples_.pop_front();
}

StageCounts ParkInsight::WindowCounts(double& seconds) const {
    if (samples_.empty()) {
        seconds = 0.0;
        return {};
    }
    seconds = seconds_ - samples_.front().seconds;
    // Both sides are totals since the observer started, so their difference is what happened in
    // between. At 1000 s with the oldest sample at 700 s, it covers 300 s.
    return observer_.counts() - samples_.front().counts;
}

ParkFigures ParkInsight::Figures() const {
    ParkFigures f;
    if (gateManager) f.gateIncome = gateManager->currentProfit;
    f.totalIncome = f.gateIncome;
    for (const AreaManager* area : areaManagerList) {
        // The id indexes arrays of three, so a missing manager or an id outside 0 to 2 is skipped.
        if (!area || area->Id < 0 || area->Id > 2) continue;
        const auto id = static_cast<std::size_t>(area->Id);
        f.areaOpen[id] = area->Id == 0 || (area->stallLvlData && area->stallLvlData->isUnlocked);
        f.areaIncome[id] = f.areaOpen[id] ? area->currentProfit : 0.0;
        f.totalIncome += f.areaIncome[id];
    }
    // This call also fills windowSeconds, so it must come before the rates that divide by it.
    const StageCounts window = WindowCounts(f.windowSeconds);
    f.arrivingPerMinute = PerMinute(window.guestsArriving, f.windowSeconds);
    f.servedAtBoothsPerMinute = PerMinute(window.servedAtBooths, f.windowSeconds);
    for (std::size_t i = 0; i < 3; ++i) f.servedAtStallPerMinute[i] = PerMinute(window.servedAtStall[i], f.windowSeconds);
    f.turnedAwayPerMinute = PerMinute(window.turnedAway(), f.windowSeconds);
    f.boothBusy = window.boothUtilisation();
    f.stallBusy = window.stallUtilisation();
    f.limit = FindLimitingStage(window);
    const int playerLevel = UserLevel::Instance ? UserLevel::Instance->level : 0;
    // The options are scored with the panels' gain model and empty queue losses, which is why
    // LimitSentence treats stages that turn guests away separately.
    f.sentence = LimitSentence(
        f.limit, UpgradeAdvisor::Options(gateManager, areaManagerList, playerLevel, QueueLosses{}, GainModel::Panel));
    return f;
}

std::string ParkInsight::LimitSentence(const LimitingStage& limit, const std::vector<UpgradeChoice>& options) {
    char opening[160];
    std::vector<UpgradeKind> kinds;  // the stage's upgrades, the most direct first
    bool gate = true;
    if (limit.stage == "booths") {
        if (limit.turningAway) {
            std::snprintf(opening, sizeof opening, "%d %% of the arriving guests find the booth queues full",
                          Percent(limit.share));
            // The order matters when guests are turned away: the front entry is the direct cure
            // and beats the others whatever they cost.
            kinds = {UpgradeKind::Main3};
        } else {
            std::snprintf(opening, sizeof opening, "The booths are busy %d %% of the time", Percent(limit.share));
            kinds = {UpgradeKind::BoothService, UpgradeKind::Main3};
        }
    } else if (limit.stage == "stalls") {
        gate = false;
        if (limit.turningAway) {
            std::snprintf(opening, sizeof opening, "%d %% of the ticket holders find the food queues full",
                          Percent(limit.share));
            kinds = {UpgradeKind::Sub2, UpgradeKind::Main3};
        } else {
            std::snprintf(opening, sizeof opening, "The stalls are busy %d %% of the time", Percent(limit.share));
            kinds = {UpgradeKind::Main2, UpgradeKind::Main3, UpgradeKind::Sub1};
        }
    } else {
        std::snprintf(opening, sizeof opening, "Every stage keeps up with the guests the vehicles bring");
        kinds = {UpgradeKind::Main1, UpgradeKind::Main2};
    }
    // Among the stage's upgrades the panels' best gain per gold; a queue that turns guests away
    // is widened by its own upgrade, whose gain the panels do not count, so the cheapest of it.
    const UpgradeChoice* pick = nullptr;
    for (const UpgradeChoice& option : options) {
        // Gate upgrades are weighed for the booths and the arrivals, area upgrades for the stalls.
        // Areas are not told apart, so the pick can be in any area among the options.
        if ((option.zone == 0) != gate) continue;
        bool wanted = false;
        for (UpgradeKind kind : kinds) wanted = wanted || option.kind == kind;
        if (!wanted) continue;
        if (limit.turningAway) {
            const bool direct = option.kind == kinds.front();
            const bool pickDirect = pick && pick->kind == kinds.front();
            // A direct upgrade replaces an indirect one, and between two of the same sort the
            // cheaper wins. For the stalls, a Sub2 at 500 beats a Main3 at 200, and a Sub2 at 400
            // then beats the one at 500.
            if (!pick || (direct && !pickDirect) || (direct == pickDirect && option.price < pick->price)) pick = &option;
        } else if (!pick || option.score() > pick->score()) {
            pick = &option;
        }
    }
    std::string sentence = opening;
    // No option matched the stage's kinds, so there is no upgrade to name.
    if (!pick) return sentence + ": every upgrade that widens it is at its maximum";
    const Words words = UpgradeWords(*pick);
    return sentence + ": " + words.text + (words.plural ? " earn the most" : " earns the most");
}

}  // namespace game
