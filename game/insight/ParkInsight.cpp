/*
 * Watches the live park and turns its counts into income figures, an upgrade recommendation and a
 * one-sentence explanation for the player. Each frame Advance feeds the observer and keeps timed
 * samples of its running totals; the difference between now and the oldest sample is the
 * measurement window. Calibration fits the flow model to that window, Flow joins the result to the
 * current levels, and Options has the advisor rate upgrades on it, cached between changes. Figures
 * draws on all of these in one pass, comparing the panels' income with the measured income. Until
 * the observer is attached no samples exist, so the window is empty and the model keeps its
 * default calibration.
 */
#include "game/insight/ParkInsight.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/data/AreaDataManager.h"
#include "game/economy/GoldManager.h"
#include "game/park/Stall.h"
#include "game/economy/IdleNumber.h"
#include "game/economy/UserLevel.h"
#include "game/park/Booth.h"
#include "game/park/ObjectsPool.h"
#include "game/persistence/StallLevel.h"
#include "game/progression/AreaManager.h"
#include "game/progression/GateManager.h"

namespace game {

namespace {

// Indexed by area id (0 to 2). Upgrade choices count zones from 1, with 0 for the gate, so they
// look up zone - 1.
constexpr const char* kAreaNames[3] = {"Japan", "China", "Mexico"};

// 30 guests over 120 s give 15 per minute; an empty window gives 0 instead of dividing by zero.
double PerMinute(long long count, double seconds) {
    return seconds > 0.0 ? static_cast<double>(count) * 60.0 / seconds : 0.0;
}

// The plural flag travels with the text so that LimitSentence can pick the verb: "bigger vehicles
// earn", but "a longer booth line earns".
struct Words {
    std::string text;
    bool plural = false;
};

// The same kind means different things at the gate and in an area, so the zone is tested first.
// Main2 is "bigger vehicles" in zone 0 but "faster cooking in China" in zone 2. A zone outside 0
// to 3 gets the area wording without a place name.
Words UpgradeWords(const UpgradeChoice& choice) {
    const std::string where = choice.zone >= 1 && choice.zone <= 3 ? std::string(" in ") + kAreaNames[choice.zone - 1] : "";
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

// Rounds to the nearest whole percent, halves away from zero: 0.125 becomes 13.
int Percent(double share) { return static_cast<int>(std::lround(share * 100.0)); }

int PlayerLevel() { return UserLevel::Instance ? UserLevel::Instance->level : 0; }

// Pooled guests stay in the list when they are not in use, so only the active ones count as being
// in the park.
int GuestsOut() {
    const ObjectsPool* pool = ObjectsPool::instance;
    if (!pool) return 0;
    int out = 0;
    for (const engine::GameObject* guest : pool->npcList)
        if (guest && guest->activeSelf()) ++out;
    return out;
}

std::string Rate(double perSecond) {
    IdleNumber number(perSecond, 0);
    return number.ToString() + "/s";
}

}  // namespace

// The first instance wins; a later one destroys itself and leaves Instance alone.
void ParkInsight::Awake() {
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(this);
        return;
    }
    Instance = this;
}

// Instance is cleared only by its owner, so the end of a duplicate rejected in Awake does not
// unregister the live one.
void ParkInsight::OnDestroy() {
    observer_.Detach();
    if (Instance == this) Instance = nullptr;
}

void ParkInsight::Update() { Advance(static_cast<double>(engine::Time::deltaTime())); }

// The observer runs first, so its totals already include this frame when a sample is taken. Time
// stands still while it is not attached, which keeps stretches without counts out of the rates.
void ParkInsight::Advance(double gameSeconds) {
    observer_.Frame(gameSeconds);
    if (!observer_.attached()) return;
    seconds_ += gameSeconds;
    // The first sample is taken at once, since every window needs a starting point. The tiny
    // tolerance keeps rounding in the summed frame times from delaying a sample by a frame.
    if (samples_.empty() || seconds_ + 1e-9 >= nextSample_) {
        samples_.push_back({seconds_, observer_.counts(), GuestsOut()});
        nextSample_ = seconds_ + kSampleSeconds;
    }
    // Keep one sample at or before the window's start, so the window is full once it can be.
    while (samples_.size() > 2 && seconds_ - samples_[1].seconds >= kWindowSeconds) samples_.pop_front();
}

// The counts are running totals, so subtracting the oldest sample's leaves what happened since
// then. `seconds` receives the length of that stretch; callers must check it for 0 before
// dividing.
StageCounts ParkInsight::WindowCounts(double& seconds) const {
    if (samples_.empty()) {
        seconds = 0.0;
        return {};
    }
    seconds = seconds_ - samples_.front().seconds;
    return observer_.counts() - samples_.front().counts;
}

FlowCalibration ParkInsight::Calibration() const {
    FlowCalibration c;
    if (ObjectsPool::instance) c.mostGuests = ObjectsPool::instance->maxNodeCreated;
    if (gateManager && gateManager->isX2) c.incomeFactor = 2.0;
    double seconds = 0.0;
    const StageCounts window = WindowCounts(seconds);
    double guests = 0.0;
    // Samples come at a near-constant spacing, so their plain mean serves as the time average that
    // Measure needs to work out the stay.
    for (const Sample& sample : samples_) guests += sample.guestsOut;
    const double meanGuests = samples_.empty() ? 0.0 : guests / static_cast<double>(samples_.size());
    double service = 0.0;
    int open = 0;
    if (gateManager) {
        for (const Booth* booth : gateManager->boothList) {
            // Only active booths enter the mean service time; inactive ones would distort the walk
            // time derived from it.
            if (!booth || !booth->gameObject().activeSelf()) continue;
            service += booth->countDownTimer;
            ++open;
        }
    }
    // Areas that are skipped below keep speed 0, which Measure leaves out of its walking time
    // instead of dividing by it.
    std::array<double, 3> cooking{}, speed{};
    for (const AreaManager* area : areaManagerList) {
        if (!area || !area->stall || !area->stallLvlData || area->Id < 0 || area->Id > 2) continue;
        const auto id = static_cast<std::size_t>(area->Id);
        cooking[id] = area->stall->currentCDTimer;
        speed[id] = AreaDataManager::GetCustomerSpeed(area->Id, area->stallLvlData->customerSpeedLvl);
    }
    c.Measure(window, seconds, meanGuests, open > 0 ? service / open : 0.0, cooking, speed);
    // The food queues' room, from the ticket holders sent out once enough meals were sold.
    if (seconds > 0.0 && window.servedAtStalls >= kQueueFitMeals && gateManager && gateManager->gateLvlData) {
        // The fit comes last because it runs the model with the walk times and stay measured
        // above. The target is a rate: 30 ticket holders sent out over 60 s make 0.5 per second.
        ParkFlow park = ParkFlow::Read(gateManager, areaManagerList);
        park.calibration = c;
        c.queueRoomFactor = FlowModel::FitQueueRoom(park, static_cast<double>(window.sentOutAtAreas) / seconds);
    }
    return c;
}

long long ParkInsight::AdviceInputs() const {
    // A weighted sum, so that any single level change moves it.
    long long sum = PlayerLevel(), weight = 3;
    auto add = [&](int level) {
        sum += weight * level;
        // The weights run 3, 22, 155 and so on, so one more transportSizeLvl, the second level
        // added, raises the sum by 22. The + 1 keeps a weight from ever being 0, which would hide
        // its level.
        weight = weight * 7 % 1000003 + 1;
    };
    if (gateManager && gateManager->gateLvlData) {
        const GateLevel& g = *gateManager->gateLvlData;
        add(g.transportSpeedLvl);
        add(g.transportSizeLvl);
        add(g.boothLineLvl);
        for (int i = 0; i < 3; ++i) {
            add(g.boothCdTimeLvl[i]);
            add(g.boothPriceLvl[i]);
            add(g.boothEvolveLvl[i]);
            add(g.decorlvl[i]);
        }
        add(gateManager->isX2 ? 1 : 0);
    }
    for (const AreaManager* area : areaManagerList) {
        if (!area || !area->stallLvlData) continue;
        const StallLevel& a = *area->stallLvlData;
        add(a.isUnlocked ? 1 : 0);
        add(a.foodPriceLvl);
        add(a.stallCdTimeLvl);
        add(a.stallLvl);
        add(a.customerSpeedLvl);
        add(a.stallQueueSizeLvl);
        for (int d : a.decorlvl) add(d);
    }
    return sum;
}

std::optional<ParkFlow> ParkInsight::Flow() const {
    if (!gateManager || !gateManager->gateLvlData) return std::nullopt;
    ParkFlow park = ParkFlow::Read(gateManager, areaManagerList);
    // Read sets only mostGuests in the calibration, and Calibration sets it too, so replacing the
    // whole struct loses nothing.
    park.calibration = Calibration();
    return park;
}

// Rebuilt when a level or boost changes the inputs, and otherwise after kAdviceSeconds, because
// the calibration drifts with play while the levels stand still. The returned reference is to the
// cache itself, whose contents the next rebuild replaces, so copy whatever must outlast it.
const std::vector<UpgradeChoice>& ParkInsight::Options() const {
    const long long inputs = AdviceInputs();
    const double now = engine::Time::unscaledTime();
    if (inputs != optionsInputs_ || now >= optionsUntil_) {
        const std::optional<ParkFlow> park = Flow();
        options_ = park ? UpgradeAdvisor::Options(*park, PlayerLevel()) : std::vector<UpgradeChoice>{};
        optionsInputs_ = inputs;
        optionsUntil_ = now + kAdviceSeconds;
        ++adviceRuns_;
    }
    return options_;
}

Advice ParkInsight::CurrentAdvice() const {
    const double gold = GoldManager::instance ? GoldManager::instance->currentGold.getValue() : 0.0;
    return UpgradeAdvisor::Advise(Options(), gold, PlayerLevel());
}

ParkFigures ParkInsight::Figures() const {
    ParkFigures f;
    if (gateManager) f.gateIncome = gateManager->currentProfit;
    f.totalIncome = f.gateIncome;
    for (const AreaManager* area : areaManagerList) {
        if (!area || area->Id < 0 || area->Id > 2) continue;
        const auto id = static_cast<std::size_t>(area->Id);
        // Area 0 is open from the start, whatever its unlock flag says. A closed area shows 0 even
        // if its manager holds a profit.
        f.areaOpen[id] = area->Id == 0 || (area->stallLvlData && area->stallLvlData->isUnlocked);
        f.areaIncome[id] = f.areaOpen[id] ? area->currentProfit : 0.0;
        f.totalIncome += f.areaIncome[id];
    }
    const StageCounts window = WindowCounts(f.windowSeconds);
    if (f.windowSeconds > 0.0) {
        f.measuredGateIncome = window.goldAtBooths / f.windowSeconds;
        f.measuredTotalIncome = f.measuredGateIncome;
        for (std::size_t i = 0; i < 3; ++i) {
            f.measuredAreaIncome[i] = window.goldAtStall[i] / f.windowSeconds;
            f.measuredTotalIncome += f.measuredAreaIncome[i];
        }
    }
    f.arrivingPerMinute = PerMinute(window.guestsArriving, f.windowSeconds);
    f.servedAtBoothsPerMinute = PerMinute(window.servedAtBooths, f.windowSeconds);
    for (std::size_t i = 0; i < 3; ++i) f.servedAtStallPerMinute[i] = PerMinute(window.servedAtStall[i], f.windowSeconds);
    f.turnedAwayPerMinute = PerMinute(window.turnedAway(), f.windowSeconds);
    f.sentOutAtAreasPerMinute = PerMinute(window.sentOutAtAreas, f.windowSeconds);
    f.boothBusy = window.boothUtilisation();
    f.stallBusy = window.stallUtilisation();
    f.limit = FindLimitingStage(window);
    if (const std::optional<ParkFlow> park = Flow()) {
        f.flow = FlowModel::Run(*park);
        f.queueRoomFactor = park->calibration.queueRoomFactor;
    }
    const Advice advice = CurrentAdvice();
    const UpgradeChoice* single = UpgradeAdvisor::BestSingle(Options(), PlayerLevel());
    // Copied by value, so the figures do not depend on the cached options staying as they are.
    if (single) f.upgrade = *single;
    if (advice.choice) f.plan = *advice.choice;
    f.planAffordable = advice.affordable;
    f.sentence = LimitSentence(f.limit, single, advice);

    // Where the sales paid far from the panels' figures, the flow says why.
    if (f.windowSeconds >= kDifferenceWindowSeconds) {
        // The gap is measured against the larger figure, so it counts the same in either
        // direction: 100 against 60 and 60 against 100 both differ by 0.4. Two zeros never differ.
        auto differs = [](double panel, double measured) {
            return std::fabs(measured - panel) > kDifferenceShare * std::max(panel, measured) && std::max(panel, measured) > 0.0;
        };
        if (differs(f.gateIncome, f.measuredGateIncome)) {
            std::string reason;
            // More than a twentieth of the arrivals must be turned away to blame the lines. The
            // division is whole: with 90 arriving the bound is 4, so 5 are enough.
            if (f.measuredGateIncome < f.gateIncome)
                reason = window.turnedAwayAtGate() > window.guestsArriving / 20 ? "the booth lines turn guests away"
                                                                                 : "the vehicles bring fewer guests than it counts";
            else
                reason = "the booths sell more than it counts";
            f.differences.push_back(DifferenceLine("Gate", f.gateIncome, f.measuredGateIncome, reason));
        }
        const long long served = std::max(1LL, window.servedAtBooths);
        for (std::size_t i = 0; i < 3; ++i) {
            if (!f.areaOpen[i] || !differs(f.areaIncome[i], f.measuredAreaIncome[i])) continue;
            // sentOutAtAreas is a count for the whole park and cannot tell which queue was full.
            // The measured count therefore shows that guests are being lost at all, and the
            // model's loss for this area, above 5 % of its meals, decides whether its own queue is
            // to blame.
            std::string reason;
            if (f.measuredAreaIncome[i] > f.areaIncome[i]) {
                reason = "its stands serve together";
            } else if (window.sentOutAtAreas * 20 > served && f.flow.turnedAwayAtAreaPerSecond[i] > 0.05 * f.flow.mealsPerSecond[i]) {
                reason = "its queue is full";
            } else {
                reason = "the gate sends too few guests";
            }
            f.differences.push_back(DifferenceLine(kAreaNames[i], f.areaIncome[i], f.measuredAreaIncome[i], reason));
        }
    }
    return f;
}

std::string ParkInsight::DifferenceLine(const std::string& zone, double panel, double measured, const std::string& reason) {
    return zone + ": " + Rate(panel) + " possible, " + Rate(measured) + " now: " + reason;
}

// Builds up to three parts: what limits income, the upgrade earning most per gold, and the
// advisor's plan where it adds something. For example: "The booths are busy 97 % of the time:
// faster service at the booths earns the most per gold".
std::string ParkInsight::LimitSentence(const LimitingStage& limit, const UpgradeChoice* single, const Advice& advice) {
    char opening[160];
    if (limit.stage == "booths") {
        if (limit.turningAway)
            std::snprintf(opening, sizeof opening, "%d %% of the arriving guests find the booth queues full",
                          Percent(limit.share));
        else
            std::snprintf(opening, sizeof opening, "The booths are busy %d %% of the time", Percent(limit.share));
    } else if (limit.stage == "stalls") {
        if (limit.turningAway)
            std::snprintf(opening, sizeof opening, "%d %% of the ticket holders find the food queues full",
                          Percent(limit.share));
        else
            std::snprintf(opening, sizeof opening, "The stalls are busy %d %% of the time", Percent(limit.share));
    } else {
        std::snprintf(opening, sizeof opening, "Every stage keeps up with the guests the vehicles bring");
    }
    std::string sentence = opening;
    if (!single) return sentence + ": no upgrade would add income now";
    const Words words = UpgradeWords(*single);
    sentence += ": " + words.text + (words.plural ? " earn" : " earns") + " the most per gold";
    const UpgradeChoice* plan = advice.choice;
    // The two choices are matched by zone, kind and index, not by address. A matching plan of one
    // level would only repeat the sentence, while one of several levels still adds its level
    // count.
    const bool same = plan && plan->zone == single->zone && plan->kind == single->kind && plan->index == single->index;
    if (!plan || (same && plan->planLevels == 1)) return sentence;
    const Words planWords = UpgradeWords(*plan);
    // Tested before affordability, so a plan over several levels is mentioned even when the gold
    // does not yet cover it.
    if (plan->planLevels > 1)
        return sentence + "; over its next " + std::to_string(plan->planLevels) + " levels " + planWords.text +
               (planWords.plural ? " pay" : " pays") + " more";
    if (!advice.affordable) return sentence;  // saving up for the one named
    // Reached only when the plan is a different upgrade, not spread over several levels, that the
    // player can pay for now.
    return sentence + "; " + planWords.text + (planWords.plural ? " are" : " is") + " the best buy until then";
}

}  // namespace game
