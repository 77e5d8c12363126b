/*
 * Lists the next upgrades a park can take, values each by running the flow model on a changed copy
 * of the park, and ranks them by gain per gold. Options fills an OptionList from the gate and the
 * open areas; for some upgrades LookAhead also tries several levels together. BestAffordable,
 * Advise and BestSingle then choose from that list and return pointers into it, so the list must
 * outlive their results. ButtonOf leads from a choice back to its panel button.
 */
#include "game/insight/UpgradeAdvisor.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "game/data/AreaDataManager.h"
#include "game/data/StGateUpgradeCostTable.h"
#include "game/data/StGateUpgradeTable.h"
#include "game/economy/IdleNumber.h"
#include "game/progression/BoothColumns.h"
#include "game/progression/AreaUIButton.h"
#include "game/persistence/GateLevel.h"
#include "game/persistence/StallLevel.h"
#include "game/progression/AreaManager.h"
#include "game/progression/GateManager.h"

namespace game {

namespace {

using Data = AreaDataManager;

const StGateUpgrade* Row(int level) { return StGateUpgradeTable::getStGateUpgradeByID(level); }
const StGateUpgradeCost* CostRow(int level) { return StGateUpgradeCostTable::getStGateUpgradeCostByID(level); }
double Gold(float value, int exp) { return IdleNumber(value, exp).getValue(); }
// A missing price reads as 0 gold, which score() treats as free.
double Gold(const std::optional<IdleNumber>& price) { return price ? price->getValue() : 0.0; }

// A missing row and a row with too few entries both read as 0, the value AddGateOptions takes to
// mean there is no further level.
float DecorValue(const StGateUpgrade* row, int index) {
    return row && static_cast<int>(row->Decor.size()) > index ? row->Decor[static_cast<std::size_t>(index)] : 0.0f;
}
int OpenBooths(const GateLevel& g) {
    const StGateUpgrade* row = Row(g.boothLineLvl);
    // The clamp keeps the count within the three booths that the per-booth arrays are indexed by;
    // without a usable row one booth counts as open.
    return row && !row->BoothInfo.empty() ? std::clamp(row->BoothInfo[0], 1, 3) : 1;
}

// Collects the options, each priced with the model's income after it less the income now.
struct OptionList {
    // A reference, so the park passed in has to live as long as the list. Every option is measured
    // against this same starting point.
    const ParkFlow& now;
    double before = 0.0;
    std::vector<UpgradeChoice> out;

    void Add(int zone, UpgradeKind kind, int index, double price, const ParkFlow& after, int levelNeeded = 0) {
        UpgradeChoice o;
        o.zone = zone;
        o.kind = kind;
        o.index = index;
        o.price = price;
        o.playerLevelNeeded = levelNeeded;
        o.gain = FlowModel::Run(after).totalIncome - before;
        // The plan begins as the single level itself; LookAhead replaces it only when more levels
        // pay better.
        o.planPrice = price;
        o.planGain = o.gain;
        out.push_back(o);
    }
    // Looks further along the last option's upgrade: `next` takes the flow one level on and
    // adds that level's price (false past the last level).
    template <class Next>
    void LookAhead(ParkFlow after, Next next) {
        // Works on the option added last, so it must directly follow its Add. The list does not
        // grow inside the loop, which keeps this reference valid.
        UpgradeChoice& o = out.back();
        double price = o.price;
        for (int levels = 2; levels <= UpgradeAdvisor::kPlanLevels; ++levels) {
            if (!next(after, price)) break;
            const double gain = FlowModel::Run(after).totalIncome - before;
            // Price and gain are totals from today's park. If one level costs 100 and gains 1, its
            // score is 0.01; two levels at 250 in all that gain 5 score 0.02 and become the plan.
            // Three at 400 that gain 6 score 0.015 and leave it at two. The option's own price and
            // gain stay those of one level.
            if (price > 0.0 && gain / price > o.planScore()) {
                o.planLevels = levels;
                o.planPrice = price;
                o.planGain = gain;
            }
        }
    }
};

void AddGateOptions(OptionList& list) {
    const GateLevel& now = list.now.gate.levels;
    // Each call changes a fresh copy of the park, so options are valued independently and never
    // build on each other.
    auto with = [&](auto change) {
        ParkFlow after = list.now;
        change(after.gate.levels);
        return after;
    };
    // An upgrade is offered only when the next level has both a stat row with data and a cost row;
    // otherwise it is left out of the list.
    if (const StGateUpgrade* next = Row(now.transportSpeedLvl + 1); next && !next->CarFrequency.empty()) {
        if (const StGateUpgradeCost* cost = CostRow(now.transportSpeedLvl + 1))
            list.Add(0, UpgradeKind::Main1, 0, Gold(cost->CostTransportFreq_Value, cost->CostTransportFreq_Exp),
                     with([](GateLevel& g) { ++g.transportSpeedLvl; }));
    }
    if (const StGateUpgrade* next = Row(now.transportSizeLvl + 1); next && next->MinMaxCustomer.size() >= 2) {
        if (const StGateUpgradeCost* cost = CostRow(now.transportSizeLvl + 1))
            list.Add(0, UpgradeKind::Main2, 0, Gold(cost->CostTransportSize_Value, cost->CostTransportSize_Exp),
                     with([](GateLevel& g) { ++g.transportSizeLvl; }));
    }
    if (const StGateUpgrade* next = Row(now.boothLineLvl + 1); next && !next->BoothInfo.empty()) {
        if (const StGateUpgradeCost* cost = CostRow(now.boothLineLvl + 1)) {
            // The same changed copy serves the single-level option and the start of the
            // look-ahead, which continues from one level up.
            const ParkFlow after = with([](GateLevel& g) { ++g.boothLineLvl; });
            list.Add(0, UpgradeKind::Main3, 0, Gold(cost->CostBooth_Value, cost->CostBooth_Exp), after);
            // The next booth opens some levels on.
            list.LookAhead(after, [](ParkFlow& flow, double& price) {
                // The flow already holds the levels taken so far, so this is the level after them.
                // Its cost is added to the running total.
                const int level = flow.gate.levels.boothLineLvl + 1;
                const StGateUpgrade* row = Row(level);
                const StGateUpgradeCost* more = CostRow(level);
                if (!row || row->BoothInfo.empty() || !more) return false;
                flow.gate.levels.boothLineLvl = level;
                price += Gold(more->CostBooth_Value, more->CostBooth_Exp);
                return true;
            });
        }
    }
    // Booths not yet built earn nothing from an upgrade until the booth line opens them.
    const int open = OpenBooths(now);
    for (int b = 0; b < open; ++b) {
        const auto n = static_cast<std::size_t>(b);
        const StGateUpgrade* cdNext = Row(now.boothCdTimeLvl[n] + 1);
        const StGateUpgradeCost* cdCost = CostRow(now.boothCdTimeLvl[n] + 1);
        // A service time of 0 means no further level. A booth that has not evolved far enough gets
        // no service option: if the cost row asks for evolve level 2, a booth at 1 is passed over.
        if (cdNext && cdCost && cdNext->BoothCdTime != 0.0f &&
            now.boothEvolveLvl[n] >= BoothColumns::CdTimeEvolveLvl(*cdCost, b)) {
            list.Add(0, UpgradeKind::BoothService, b, BoothColumns::CdTimeCost(*cdCost, b).getValue(),
                     with([n](GateLevel& g) { ++g.boothCdTimeLvl[n]; }));
        }
        const StGateUpgrade* priceNext = Row(now.boothPriceLvl[n] + 1);
        const StGateUpgradeCost* priceCost = CostRow(now.boothPriceLvl[n] + 1);
        if (priceNext && priceCost && BoothColumns::Price(*priceNext, b).getValue() != 0.0) {
            // Both branches below use this flow, so an evolve is credited with the gain of the
            // price level it brings.
            const ParkFlow after = with([n](GateLevel& g) { ++g.boothPriceLvl[n]; });
            if (now.boothEvolveLvl[n] >= BoothColumns::PriceEvolveLvl(*priceCost, b)) {
                list.Add(0, UpgradeKind::BoothPrice, b, BoothColumns::PriceCost(*priceCost, b).getValue(), after);
            } else {
                // The evolve is free and brings the next price level with it, once the player level allows.
                list.Add(0, UpgradeKind::BoothEvolve, b, 0.0, after, BoothColumns::PricePlayerLvl(*priceCost, b));
            }
        }
    }
    for (int i = 0; i < 3; ++i) {
        const int level = now.decorlvl[static_cast<std::size_t>(i)] + 1;
        const StGateUpgradeCost* cost = CostRow(level);
        if (DecorValue(Row(level), i) == 0.0f || !cost) continue;
        // The table keeps the three decorations in separate columns; gathering them lets i select
        // the matching value and exponent.
        const float values[] = {cost->CostDecor01_Value, cost->CostDecor02_Value, cost->CostDecor03_Value};
        const int exps[] = {cost->CostDecor01_Exp, cost->CostDecor02_Exp, cost->CostDecor03_Exp};
        list.Add(0, UpgradeKind::Decoration, i, Gold(values[i], exps[i]),
                 with([i](GateLevel& g) { ++g.decorlvl[static_cast<std::size_t>(i)]; }));
    }
}

// Zone 0 is the gate, so area id 0 becomes zone 1; ButtonOf reverses this by subtracting one.
void AddAreaOptions(OptionList& list, int id, int playerLevel) {
    const AreaFlow& area = list.now.areas[static_cast<std::size_t>(id)];
    const StallLevel& l = area.levels;
    const int zone = id + 1;
    auto with = [&](auto change) {
        ParkFlow after = list.now;
        change(after.areas[static_cast<std::size_t>(id)]);
        return after;
    };
    // A stat of 0 at the next level means the upgrade has no more levels. The other area upgrades
    // below use the same test.
    if (Data::GetFoodPrice(id, l.foodPriceLvl + 1).Value != 0.0)
        list.Add(zone, UpgradeKind::Main1, 0, Data::GetFoodPrice_Cost(id, l.foodPriceLvl + 1).getValue(),
                 with([](AreaFlow& a) { ++a.levels.foodPriceLvl; }));
    if (Data::GetCookingSpeed(id, l.stallCdTimeLvl + 1) != 0.0f)
        list.Add(zone, UpgradeKind::Main2, 0, Data::GetCookingSpeed_Cost(id, l.stallCdTimeLvl + 1).getValue(),
                 with([](AreaFlow& a) { ++a.levels.stallCdTimeLvl; }));
    // A bigger stall: its price bonus, and every few levels another stand.
    auto stallLevel = [id](AreaFlow& a, double& price) {
        const std::vector<float>* info = Data::GetStallInfo(id, a.levels.stallLvl + 1);
        if (!info || info->size() < 4) return false;
        ++a.levels.stallLvl;
        // A row without a bonus leaves the earlier one in force instead of clearing it.
        if ((*info)[3] != 0.0f) a.priceSlots[0] = (*info)[3];
        // The level has already gone up here, so this looks up the cost of the level just taken.
        price += Gold(Data::GetStall_Cost(id, a.levels.stallLvl));
        return true;
    };
    {
        ParkFlow after = list.now;
        // Starting from 0 makes the helper yield the price of the first level alone; LookAhead
        // then goes on from that option's price.
        double price = 0.0;
        if (stallLevel(after.areas[static_cast<std::size_t>(id)], price)) {
            list.Add(zone, UpgradeKind::Main3, 0, price, after);
            list.LookAhead(after, [&](ParkFlow& flow, double& total) {
                return stallLevel(flow.areas[static_cast<std::size_t>(id)], total);
            });
        }
    }
    if (Data::GetCustomerSpeed(id, l.customerSpeedLvl + 1) != 0.0f)
        list.Add(zone, UpgradeKind::Sub1, 0, Gold(Data::GetCustomerSpeed_Cost(id, l.customerSpeedLvl + 1)),
                 with([](AreaFlow& a) { ++a.levels.customerSpeedLvl; }));
    if (Data::GetQueueSize(id, l.stallQueueSizeLvl + 1) != 0)
        list.Add(zone, UpgradeKind::Sub2, 0, Gold(Data::GetQueueSize_Cost(id, l.stallQueueSizeLvl + 1)),
                 with([](AreaFlow& a) { ++a.levels.stallQueueSizeLvl; }));
    // Decorations: extra queue places, two price bonuses and a shorter cooking time.
    auto decor = [&](int index, bool more, double price, int levelNeeded, auto change) {
        // A decoration above the player's level is dropped here, whereas a booth evolve stays
        // listed with the level it needs and is filtered when a choice is made.
        if (!more || levelNeeded > playerLevel) return;
        list.Add(zone, UpgradeKind::Decoration, index, price, with(change), levelNeeded);
    };
    const int d1 = l.decorlvl[0] + 1, d2 = l.decorlvl[1] + 1, d3 = l.decorlvl[2] + 1, d4 = l.decorlvl[3] + 1;
    decor(0, Data::GetDecor1Stat(id, d1) != 0, Gold(Data::GetDecor1_Cost(id, d1)), Data::GetDecor1_Lvl(id, d1),
          [](AreaFlow& a) { ++a.levels.decorlvl[0]; });
    // The flow holds the bonus values in slots beside the levels. The lambdas therefore set both;
    // raising the level alone would leave the old bonus in the copy.
    const float v2 = Data::GetDecor2Stat(id, d2), v3 = Data::GetDecor3Stat(id, d3), v4 = Data::GetDecor4Stat(id, d4);
    decor(1, v2 != 0.0f, Gold(Data::GetDecor2_Cost(id, d2)), Data::GetDecor2_Lvl(id, d2), [v2](AreaFlow& a) {
        ++a.levels.decorlvl[1];
        a.priceSlots[1] = v2;
    });
    decor(2, v3 != 0.0f, Gold(Data::GetDecor3_Cost(id, d3)), Data::GetDecor3_Lvl(id, d3), [v3](AreaFlow& a) {
        ++a.levels.decorlvl[2];
        a.priceSlots[2] = v3;
    });
    decor(3, v4 != 0.0f, Gold(Data::GetDecor4_Cost(id, d4)), Data::GetDecor4_Lvl(id, d4), [v4](AreaFlow& a) {
        ++a.levels.decorlvl[3];
        a.cdSlot = v4;
    });
}

}  // namespace

double UpgradeChoice::score() const {
    // A free upgrade that gains anything outranks every priced one, and a free one without gain
    // scores 0. A gain of 2 for 500 gold scores 0.004.
    if (price <= 0.0) return gain > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
    return gain / price;
}

double UpgradeChoice::planScore() const {
    if (planPrice <= 0.0) return planGain > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
    return planGain / planPrice;
}

std::vector<UpgradeChoice> UpgradeAdvisor::Options(const ParkFlow& park, int playerLevel) {
    // Income before any change is worked out once and shared by all options, so their gains can be
    // compared directly.
    OptionList list{park, FlowModel::Run(park).totalIncome, {}};
    AddGateOptions(list);
    for (const AreaFlow& area : park.areas)
        if (area.open) AddAreaOptions(list, area.id, playerLevel);
    // The vector is a member of a local object, so a plain return would copy it; the explicit move
    // avoids that.
    return std::move(list.out);
}

std::vector<UpgradeChoice> UpgradeAdvisor::Options(const GateManager* gate, const std::vector<AreaManager*>& areas,
                                                   int playerLevel, const FlowCalibration& calibration) {
    // Without a gate or its level data there is nothing to model, and the result is an empty list.
    if (!gate || !gate->gateLvlData) return {};
    ParkFlow park = ParkFlow::Read(gate, areas);
    park.calibration = calibration;
    return Options(park, playerLevel);
}

const UpgradeChoice* UpgradeAdvisor::BestAffordable(const std::vector<UpgradeChoice>& options, double gold,
                                                    int playerLevel) {
    const UpgradeChoice* best = nullptr;
    for (const UpgradeChoice& option : options) {
        if (option.gain <= 0.0 || option.playerLevelNeeded > playerLevel) continue;
        // With 100 gold, a price of 100 is out of reach and 99 is not. An empty wallet also rules
        // out free options, since 0 is not greater than 0.
        if (!(gold > option.price)) continue;  // gold strictly greater than the price, as the game asks
        if (!best || option.score() > best->score() ||
            (option.score() == best->score() && option.price < best->price))
            best = &option;
    }
    return best;
}

Advice UpgradeAdvisor::Advise(const std::vector<UpgradeChoice>& options, double gold, int playerLevel,
                              double affordableShare) {
    const UpgradeChoice* best = nullptr;
    const UpgradeChoice* affordable = nullptr;
    // Ranks by the score of the plan, but settles a tie by the price of the first level, the
    // amount to be paid next.
    auto better = [](const UpgradeChoice& a, const UpgradeChoice* b) {
        return !b || a.planScore() > b->planScore() || (a.planScore() == b->planScore() && a.price < b->price);
    };
    for (const UpgradeChoice& option : options) {
        // Tests the plan's gain, not the single level's, so an upgrade whose first level adds
        // nothing can still win through the levels behind it.
        if (option.planGain <= 0.0 || option.playerLevelNeeded > playerLevel) continue;
        if (better(option, best)) best = &option;
        // Gold strictly greater than the price, as the game asks.
        if (gold > option.price && better(option, affordable)) affordable = &option;
    }
    if (!best) return {};
    if (affordable == best) return {best, true};
    // With a share of 0.8 and a best score of 0.010, an affordable upgrade at 0.009 is advised
    // now. One at 0.007 falls below 0.008, so the best is returned as something to save for.
    if (affordable && affordable->planScore() >= affordableShare * best->planScore()) return {affordable, true};
    return {best, false};
}

const UpgradeChoice* UpgradeAdvisor::BestSingle(const std::vector<UpgradeChoice>& options, int playerLevel) {
    // A free evolve is always worth its press; the report names what to spend gold on.
    auto named = [playerLevel](const UpgradeChoice& option) {
        return option.gain > 0.0 && option.price > 0.0 && option.playerLevelNeeded <= playerLevel;
    };
    double bestScore = 0.0;
    // The first pass finds the top score, because the second needs it to decide which options are
    // close enough. Gold in the wallet plays no part in either.
    for (const UpgradeChoice& option : options)
        if (named(option)) bestScore = std::max(bestScore, option.score());
    if (bestScore <= 0.0) return nullptr;
    // Gains per gold this close are alike within the model's margin: of them, the one that adds
    // the most, the cheaper of a tie.
    const UpgradeChoice* best = nullptr;
    for (const UpgradeChoice& option : options) {
        // If the share were 0.9, scores of 0.0100 with gain 1 and 0.0095 with gain 3 would both
        // qualify, and the second would win on its larger gain.
        if (!named(option) || option.score() < kNearlyAsGoodShare * bestScore) continue;
        if (!best || option.gain > best->gain || (option.gain == best->gain && option.price < best->price)) best = &option;
    }
    return best;
}

MyButton* UpgradeAdvisor::ButtonOf(const UpgradeChoice& choice) {
    AreaUIButton* panels = AreaUIButton::Instance;
    if (!panels) return nullptr;
    // A negative index turns into a very large unsigned number, so the upper-bound checks below
    // reject it as well.
    const auto index = static_cast<std::size_t>(choice.index);
    if (choice.zone == 0) {
        GateUpgradeButtonGroup& g = panels->gateBttnGroup;
        switch (choice.kind) {
            case UpgradeKind::Main1: return g.main1UpgradeBttn;
            case UpgradeKind::Main2: return g.main2UpgradeBttn;
            case UpgradeKind::Main3: return g.main3UpgradeBttn;
            case UpgradeKind::BoothService:
                return index < 3 ? g.GateBoothUpgradeBttnGroupList[index].sub1UpgradeBttn : nullptr;
            case UpgradeKind::BoothPrice:
                return index < 3 ? g.GateBoothUpgradeBttnGroupList[index].sub2UpgradeBttn : nullptr;
            case UpgradeKind::BoothEvolve:
                return index < 3 ? g.GateBoothUpgradeBttnGroupList[index].evolveBttn : nullptr;
            case UpgradeKind::Decoration: {
                MyButton* decorations[] = {g.decor1UpgradeBttn, g.decor2UpgradeBttn, g.decor3UpgradeBttn};
                return index < 3 ? decorations[index] : nullptr;
            }
            // Kinds that the gate does not have, such as Sub1, end here without a button.
            default: return nullptr;
        }
    }
    const auto area = static_cast<std::size_t>(choice.zone - 1);
    // The zone is tested before the list is indexed: zones below 1, and areas the panels hold no
    // button group for, give null.
    if (choice.zone < 1 || area >= panels->areaBttnGroupList.size()) return nullptr;
    AreaUpgradebttnGroup& a = panels->areaBttnGroupList[area];
    switch (choice.kind) {
        case UpgradeKind::Main1: return a.main1UpgradeBttn;
        case UpgradeKind::Main2: return a.main2UpgradeBttn;
        case UpgradeKind::Main3: return a.main3UpgradeBttn;
        case UpgradeKind::Sub1: return a.sub1UpgradeBttn;
        case UpgradeKind::Sub2: return a.sub2UpgradeBttn;
        case UpgradeKind::Decoration: {
            MyButton* decorations[] = {a.decor1UpgradeBttn, a.decor2UpgradeBttn, a.decor3UpgradeBttn, a.decor4UpgradeBttn};
            return index < 4 ? decorations[index] : nullptr;
        }
        default: return nullptr;
    }
}

}  // namespace game
