/*
 * Lists the next level of each upgrade in the open zones with its price and estimated gain in gold
 * per second, picks the best affordable one and finds its panel button. Options() runs
 * AddGateOptions, then AddAreaOptions for each open area; both raise one level in a copy of the
 * present levels and take the difference in income as the gain. The gain model decides whether
 * guests lost at full queues count too. BestAffordable() ranks the list by score(), and ButtonOf()
 * needs only zone, kind and index. The real levels are read, not changed.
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
#include "game/park/Stall.h"
#include "game/progression/AreaUIButton.h"
#include "game/persistence/GateLevel.h"
#include "game/persistence/StallLevel.h"
#include "game/progression/AreaManager.h"
#include "game/progression/GateManager.h"

namespace game {

namespace {

// Callers test the result for null, because they also ask for the level after the present one,
// which may have no row.
const StGateUpgrade* Row(int level) { return StGateUpgradeTable::getStGateUpgradeByID(level); }
const StGateUpgradeCost* CostRow(int level) { return StGateUpgradeCostTable::getStGateUpgradeCostByID(level); }
// Flattens the tables' value and exponent pair into a plain double, so that prices can be summed,
// compared and divided.
double Gold(float value, int exp) { return IdleNumber(value, exp).getValue(); }
double Gold(const std::optional<IdleNumber>& price) { return price ? price->getValue() : 0.0; }

// Any booth other than 0 or 1 reads the third column, so callers keep the number within 0 to 2, as
// OpenBooths() does for the loops below.
double BoothPrice(const StGateUpgrade& row, int booth) {
    switch (booth) {
        case 0: return Gold(row.Booth01Price_Value, row.Booth01Price_Exp);
        case 1: return Gold(row.Booth02Price_Value, row.Booth02Price_Exp);
        default: return Gold(row.Booth03Price_Value, row.Booth03Price_Exp);
    }
}
double BoothPriceCost(const StGateUpgradeCost& row, int booth) {
    switch (booth) {
        case 0: return Gold(row.CostBooth01Price_Value, row.CostBooth01Price_Exp);
        case 1: return Gold(row.CostBooth02Price_Value, row.CostBooth02Price_Exp);
        default: return Gold(row.CostBooth03Price_Value, row.CostBooth03Price_Exp);
    }
}
// The evolve level the booth must have reached before this row's ticket price can be bought; below
// it, AddGateOptions offers the evolve instead.
int BoothPriceEvolve(const StGateUpgradeCost& row, int booth) {
    return booth == 0 ? row.CostBooth01Price_EvolveLvl : booth == 1 ? row.CostBooth02Price_EvolveLvl : row.CostBooth03Price_EvolveLvl;
}
int BoothPriceLevelNeeded(const StGateUpgradeCost& row, int booth) {
    return booth == 0 ? row.CostBooth01Price_Lvl : booth == 1 ? row.CostBooth02Price_Lvl : row.CostBooth03Price_Lvl;
}
double BoothCdCost(const StGateUpgradeCost& row, int booth) {
    switch (booth) {
        case 0: return Gold(row.CostBooth01CdTime_Value, row.CostBooth01CdTime_Exp);
        case 1: return Gold(row.CostBooth02CdTime_Value, row.CostBooth02CdTime_Exp);
        default: return Gold(row.CostBooth03CdTime_Value, row.CostBooth03CdTime_Exp);
    }
}
int BoothCdEvolve(const StGateUpgradeCost& row, int booth) {
    return booth == 0 ? row.CostBooth01CdTime_EvolveLvl : booth == 1 ? row.CostBooth02CdTime_EvolveLvl : row.CostBooth03CdTime_EvolveLvl;
}
// A missing row or a list too short for the index gives 0, which GateProfit takes as no bonus and
// AddGateOptions as no further level to sell.
float DecorValue(const StGateUpgrade* row, int index) {
    return row && static_cast<int>(row->Decor.size()) > index ? row->Decor[static_cast<std::size_t>(index)] : 0.0f;
}
// The clamp keeps the count from 1 to 3: an entry of 5 gives 3, and a missing row gives 1. The
// averages that divide by it and the loops over the three booths' levels rely on this range.
int OpenBooths(const GateLevel& g) {
    const StGateUpgrade* row = Row(g.boothLineLvl);
    return row && !row->BoothInfo.empty() ? std::clamp(row->BoothInfo[0], 1, 3) : 1;
}

// An area's income per second: food price with its bonus slots over (walk + cooking) time.
struct AreaModel {
    int id = 0;
    StallLevel levels;
    std::array<float, 3> priceSlots{};  // stall level, decorations 2 and 3
    float cdSlot = 0.0f;                // decoration 4
    GainModel model = GainModel::Measured;

    // Both branches divide a price by the time one guest takes, but the panel branch leaves the
    // arithmetic to the park's classes so that its figure follows theirs. Worked for the measured
    // branch: base price 100 with slots 0.1, 0.2 and 0.2 gives 150; a walk of 6 s plus 5 s of
    // cooking cut by 0.2 to 4 s makes 10 s, so 15 gold per second.
    double Profit() const {
        if (model == GainModel::Panel) {
            // The stall's and the area manager's own formulas, as the panel's "/s" is computed.
            const IdleNumber price = Stall::PriceWith(AreaDataManager::GetFoodPrice(id, levels.foodPriceLvl), priceSlots);
            const float cd = Stall::ReducedServiceTime(AreaDataManager::GetCookingSpeed(id, levels.stallCdTimeLvl), cdSlot);
            return AreaManager::IncomeOf(AreaDataManager::GetCustomerSpeed(id, levels.customerSpeedLvl), cd, price)
                .getValue();
        }
        const double base = AreaDataManager::GetFoodPrice(id, levels.foodPriceLvl).getValue();
        const double price = base * (1.0 + priceSlots[0] + priceSlots[1] + priceSlots[2]);
        // The kitchen decoration takes its fraction off the cooking time, as the stall does.
        const double cd = std::max(0.1, AreaDataManager::GetCookingSpeed(id, levels.stallCdTimeLvl) * (1.0 - cdSlot));
        const double speed = AreaDataManager::GetCustomerSpeed(id, levels.customerSpeedLvl);
        const double time = speed * AreaManager::kWalkSecondsPerSpeed + cd;
        return time > 0.0 ? price / time : 0.0;
    }
};

// Gains are differences between two results of this function, so both sides must use the same
// model. The measured one always includes the decorations.
double GateIncome(const GateLevel& levels, GainModel model) {
    if (model == GainModel::Panel) return GateManager::IncomeOf(levels, OpenBooths(levels)).profit.getValue();
    return UpgradeAdvisor::GateProfit(levels, true);
}

// Appends the gate's options in panel order: main upgrades, booths, decorations. An upgrade whose
// next table row or cost row is missing is left out.
void AddGateOptions(const GateManager& gate, const QueueLosses& losses, GainModel model,
                    std::vector<UpgradeChoice>& out) {
    if (!gate.gateLvlData) return;
    const GateLevel now = *gate.gateLvlData;
    const double before = GateIncome(now, model);
    // Only the level raised in `after` differs from `before`. In the measured model the gate earns
    // by the slower of arrivals and service, so with 0.3 guests arriving and 0.5 served per
    // second, faster service gains 0 while more arrivals do gain. `extra` carries income that the
    // formula can't see.
    auto option = [&](UpgradeKind kind, int index, const GateLevel& after, double price, double extra = 0.0) {
        UpgradeChoice o;
        o.zone = 0;
        o.kind = kind;
        o.index = index;
        o.price = price;
        o.gain = GateIncome(after, model) - before + extra;
        out.push_back(o);
    };
    // Covers decorations 0 to 2. A value of 0 in the next row means there is nothing more to buy,
    // even if that row exists for other upgrades.
    auto decor = [&](int index) {
        const StGateUpgrade* next = Row(now.decorlvl[static_cast<std::size_t>(index)] + 1);
        const StGateUpgradeCost* cost = CostRow(now.decorlvl[static_cast<std::size_t>(index)] + 1);
        if (DecorValue(next, index) == 0.0f || !cost) return;
        GateLevel after = now;
        ++after.decorlvl[static_cast<std::size_t>(index)];
        const float values[] = {cost->CostDecor01_Value, cost->CostDecor02_Value, cost->CostDecor03_Value};
        const int exps[] = {cost->CostDecor01_Exp, cost->CostDecor02_Exp, cost->CostDecor03_Exp};
        option(UpgradeKind::Decoration, index, after, Gold(values[index], exps[index]));
    };

    if (const StGateUpgrade* next = Row(now.transportSpeedLvl + 1); next && !next->CarFrequency.empty()) {
        GateLevel after = now;
        ++after.transportSpeedLvl;
        const StGateUpgradeCost* cost = CostRow(after.transportSpeedLvl);
        if (cost) option(UpgradeKind::Main1, 0, after, Gold(cost->CostTransportFreq_Value, cost->CostTransportFreq_Exp));
    }
    if (const StGateUpgrade* next = Row(now.transportSizeLvl + 1); next && next->MinMaxCustomer.size() >= 2) {
        GateLevel after = now;
        ++after.transportSizeLvl;
        const StGateUpgradeCost* cost = CostRow(after.transportSizeLvl);
        if (cost) option(UpgradeKind::Main2, 0, after, Gold(cost->CostTransportSize_Value, cost->CostTransportSize_Exp));
    }
    // Counted at the present line level, so a booth that the next line level would open gets no
    // service or price options yet.
    const int open = OpenBooths(now);
    // Raising this level can also raise the number of open booths, which changes both the service
    // rate and the average ticket in the income of `after`.
    if (const StGateUpgrade* next = Row(now.boothLineLvl + 1); next && !next->BoothInfo.empty()) {
        GateLevel after = now;
        ++after.boothLineLvl;
        const StGateUpgradeCost* cost = CostRow(after.boothLineLvl);
        // Longer lines or another booth take in the guests now turned away at the gate.
        double ticket = 0.0;
        for (int b = 0; b < open; ++b)
            if (const StGateUpgrade* row = Row(now.boothPriceLvl[static_cast<std::size_t>(b)])) ticket += BoothPrice(*row, b);
        // The mean base ticket of the open booths, without decoration bonuses. Tickets of 70 and
        // 90 average 80, so 0.05 guests lost per second are worth 4 gold per second. The panel
        // model counts none of it.
        ticket /= open;
        const double wonBack = model == GainModel::Measured ? losses.gatePerSecond * ticket : 0.0;
        if (cost) option(UpgradeKind::Main3, 0, after, Gold(cost->CostBooth_Value, cost->CostBooth_Exp), wonBack);
    }
    for (int b = 0; b < open; ++b) {
        const auto n = static_cast<std::size_t>(b);
        const StGateUpgrade* cdNext = Row(now.boothCdTimeLvl[n] + 1);
        const StGateUpgradeCost* cdCost = CostRow(now.boothCdTimeLvl[n] + 1);
        // While the booth's evolve level is too low, the service upgrade is left out altogether;
        // the evolve that unlocks it is offered through the ticket price below.
        if (cdNext && cdCost && cdNext->BoothCdTime != 0.0f && now.boothEvolveLvl[n] >= BoothCdEvolve(*cdCost, b)) {
            GateLevel after = now;
            ++after.boothCdTimeLvl[n];
            option(UpgradeKind::BoothService, b, after, BoothCdCost(*cdCost, b));
        }
        const StGateUpgrade* priceNext = Row(now.boothPriceLvl[n] + 1);
        const StGateUpgradeCost* priceCost = CostRow(now.boothPriceLvl[n] + 1);
        // Each booth gets either the paid price level or the free evolve, never both. The gain is
        // that of the next price level in both cases.
        if (priceNext && priceCost && BoothPrice(*priceNext, b) != 0.0) {
            GateLevel after = now;
            ++after.boothPriceLvl[n];
            if (now.boothEvolveLvl[n] >= BoothPriceEvolve(*priceCost, b)) {
                option(UpgradeKind::BoothPrice, b, after, BoothPriceCost(*priceCost, b));
            } else {
                // The evolve is free and brings the next price level with it, once the player level allows.
                option(UpgradeKind::BoothEvolve, b, after, 0.0);
                // Amends the entry that option() has just appended, so nothing may be pushed
                // between the two. BestAffordable() passes over the evolve until the player
                // reaches this level.
                out.back().playerLevelNeeded = BoothPriceLevelNeeded(*priceCost, b);
            }
        }
    }
    for (int i = 0; i < 3; ++i) decor(i);
}

// Appends one area's options. `turnedAwayShare` is this area's part, in guests per second, of the
// losses at the food queues.
void AddAreaOptions(const AreaManager& area, int playerLevel, double turnedAwayShare, GainModel model,
                    std::vector<UpgradeChoice>& out) {
    // Ids 0 to 2 become zones 1 to 3; an area outside that range, or without its levels or stall,
    // adds nothing.
    if (!area.stallLvlData || !area.stall || area.Id < 0 || area.Id > 2) return;
    const int id = area.Id;
    AreaModel now;
    now.id = id;
    now.levels = *area.stallLvlData;
    // The bonuses come from the live stall, not from the decoration levels, so the starting income
    // reflects what the stall applies now.
    now.priceSlots = area.stall->ticketPriceMultiplierList;
    now.cdSlot = area.stall->cdMultiplierList;
    now.model = model;
    const double before = now.Profit();
    const int zone = id + 1;
    const StallLevel& l = now.levels;
    auto option = [&](UpgradeKind kind, const AreaModel& after, double price, double extra = 0.0) {
        UpgradeChoice o;
        o.zone = zone;
        o.kind = kind;
        o.price = price;
        // Queue gains are dropped here for the panel model, so callers can pass them without
        // checking the model.
        o.gain = after.Profit() - before + (model == GainModel::Measured ? extra : 0.0);
        out.push_back(o);
    };
    // Unlike the gate's evolve, a decoration above the player's level isn't listed at all. The
    // index and level are written into the entry option() has just appended.
    auto decor = [&](int index, double price, int levelNeeded, const AreaModel& after, double extra) {
        if (levelNeeded > playerLevel) return;
        option(UpgradeKind::Decoration, after, price, extra);
        out.back().index = index;
        out.back().playerLevelNeeded = levelNeeded;
    };
    // A guest turned away from this area's full queue would have paid its food price.
    const double queueGain = turnedAwayShare * AreaDataManager::GetFoodPrice(id, l.foodPriceLvl).getValue() *
                             (1.0 + now.priceSlots[0] + now.priceSlots[1] + now.priceSlots[2]);

    // A zero from the stat tables marks the end of an upgrade's levels, here and in the checks
    // below.
    if (AreaDataManager::GetFoodPrice(id, l.foodPriceLvl + 1).Value != 0.0) {
        AreaModel after = now;
        ++after.levels.foodPriceLvl;
        option(UpgradeKind::Main1, after, AreaDataManager::GetFoodPrice_Cost(id, l.foodPriceLvl + 1).getValue());
    }
    if (AreaDataManager::GetCookingSpeed(id, l.stallCdTimeLvl + 1) != 0.0f) {
        AreaModel after = now;
        ++after.levels.stallCdTimeLvl;
        option(UpgradeKind::Main2, after, AreaDataManager::GetCookingSpeed_Cost(id, l.stallCdTimeLvl + 1).getValue());
    }
    // The fourth entry of the stall row is its price bonus, hence the size check; a bonus of 0
    // keeps the present slot. Half of the queue gain is credited to a stall level, while the queue
    // size upgrade gets all of it.
    if (const std::vector<float>* info = AreaDataManager::GetStallInfo(id, l.stallLvl + 1); info && info->size() >= 4) {
        AreaModel after = now;
        ++after.levels.stallLvl;
        if ((*info)[3] != 0.0f) after.priceSlots[0] = (*info)[3];
        option(UpgradeKind::Main3, after, Gold(AreaDataManager::GetStall_Cost(id, l.stallLvl + 1)), queueGain * 0.5);
    }
    // The speed figure multiplies the walking time in the measured formula, so a lower value means
    // a quicker guest and a higher income.
    if (AreaDataManager::GetCustomerSpeed(id, l.customerSpeedLvl + 1) != 0.0f) {
        AreaModel after = now;
        ++after.levels.customerSpeedLvl;
        option(UpgradeKind::Sub1, after, Gold(AreaDataManager::GetCustomerSpeed_Cost(id, l.customerSpeedLvl + 1)));
    }
    if (AreaDataManager::GetQueueSize(id, l.stallQueueSizeLvl + 1) != 0) {
        // Passing `now` unchanged makes the income difference 0, so the whole gain is the won-back
        // guests, and under the panel model it is 0. The first decoration below works the same
        // way.
        option(UpgradeKind::Sub2, now, Gold(AreaDataManager::GetQueueSize_Cost(id, l.stallQueueSizeLvl + 1)), queueGain);
    }
    const int d1 = l.decorlvl[0] + 1, d2 = l.decorlvl[1] + 1, d3 = l.decorlvl[2] + 1, d4 = l.decorlvl[3] + 1;
    if (AreaDataManager::GetDecor1Stat(id, d1) != 0)
        decor(0, Gold(AreaDataManager::GetDecor1_Cost(id, d1)), AreaDataManager::GetDecor1_Lvl(id, d1), now, queueGain);
    if (float v = AreaDataManager::GetDecor2Stat(id, d2); v != 0.0f) {
        AreaModel after = now;
        // The table value replaces the slot and isn't added to it: going from 0.10 to 0.15 gains
        // 0.05 of the base price, not 0.15.
        after.priceSlots[1] = v;
        decor(1, Gold(AreaDataManager::GetDecor2_Cost(id, d2)), AreaDataManager::GetDecor2_Lvl(id, d2), after, 0.0);
    }
    if (float v = AreaDataManager::GetDecor3Stat(id, d3); v != 0.0f) {
        AreaModel after = now;
        after.priceSlots[2] = v;
        decor(2, Gold(AreaDataManager::GetDecor3_Cost(id, d3)), AreaDataManager::GetDecor3_Lvl(id, d3), after, 0.0);
    }
    if (float v = AreaDataManager::GetDecor4Stat(id, d4); v != 0.0f) {
        AreaModel after = now;
        // Also a replacement: the new fraction is taken off the full cooking time, not off the
        // time already reduced.
        after.cdSlot = v;
        decor(3, Gold(AreaDataManager::GetDecor4_Cost(id, d4)), AreaDataManager::GetDecor4_Lvl(id, d4), after, 0.0);
    }
}

}  // namespace

// A gain of 5 for 100 gold scores 0.05 and beats a gain of 8 for 400 gold, which scores 0.02. A
// free upgrade without a gain scores 0, so it can't outrank a useful paid one.
double UpgradeChoice::score() const {
    if (price <= 0.0) return gain > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
    return gain / price;
}

// Income is guests sold to per second times the average ticket. With 2 to 4 guests per vehicle the
// average is 3; a delay of 5 s gives 3 / (1.5 + 8) = 0.316 arrivals per second. Two booths at 6 s
// serve 0.333, so arrivals set the limit, and tickets of 70 and 90 average 80: about 25.3 gold per
// second before decorations.
double UpgradeAdvisor::GateProfit(const GateLevel& g, bool withDecorations) {
    const StGateUpgrade* size = Row(g.transportSizeLvl);
    const StGateUpgrade* speed = Row(g.transportSpeedLvl);
    // Without both vehicle figures there is no arrival rate, so the income is 0.
    if (!size || size->MinMaxCustomer.size() < 2 || !speed || speed->CarFrequency.size() < 2) return 0.0;
    const float average = static_cast<float>((size->MinMaxCustomer[0] + size->MinMaxCustomer[1]) / 2);
    float delay = speed->CarFrequency[1];
    double priceFactor = 1.0;
    if (withDecorations) {
        // The vehicle waits its delay less the decoration's fraction; the booths charge (1 + both bonuses).
        delay = std::max(0.1f, delay * (1.0f - DecorValue(Row(g.decorlvl[0]), 0)));
        priceFactor += DecorValue(Row(g.decorlvl[1]), 1) + DecorValue(Row(g.decorlvl[2]), 2);
    }
    const float arrival = (1.0f / (average * 0.5f + (delay + 3.0f))) * average;
    const int open = OpenBooths(g);
    float service = 0.0f;
    double prices = 0.0;
    for (int b = 0; b < open; ++b) {
        const StGateUpgrade* cd = Row(g.boothCdTimeLvl[static_cast<std::size_t>(b)]);
        const StGateUpgrade* price = Row(g.boothPriceLvl[static_cast<std::size_t>(b)]);
        // Rates add up across booths, times don't. A booth without a positive time adds no
        // service, which also avoids dividing by zero.
        if (cd && cd->BoothCdTime > 0.0f) service += 1.0f / cd->BoothCdTime;
        if (price) prices += BoothPrice(*price, b);
    }
    // The smaller rate wins: booths can't serve guests who haven't arrived, nor more than their
    // service time allows. The ticket is a plain mean, as if each open booth sold equally often.
    return static_cast<double>(std::min(arrival, service)) * (prices / open) * priceFactor;
}

std::vector<UpgradeChoice> UpgradeAdvisor::Options(const GateManager* gate, const std::vector<AreaManager*>& areas,
                                                   int playerLevel, const QueueLosses& losses, GainModel model) {
    std::vector<UpgradeChoice> options;
    if (gate) AddGateOptions(*gate, losses, model, options);
    // The open areas are counted before any options are built, because each needs its share of the
    // common loss. The same test must decide both loops; area 0 counts as open whatever its unlock
    // flag says.
    int openAreas = 0;
    for (const AreaManager* area : areas)
        if (area && area->stallLvlData && (area->Id == 0 || area->stallLvlData->isUnlocked)) ++openAreas;
    for (const AreaManager* area : areas) {
        if (!area || !area->stallLvlData || !(area->Id == 0 || area->stallLvlData->isUnlocked)) continue;
        // The loss is split evenly: 0.06 guests per second over three open areas gives 0.02 to
        // each.
        AddAreaOptions(*area, playerLevel, openAreas > 0 ? losses.areasPerSecond / openAreas : 0.0, model, options);
    }
    return options;
}

// The result points into `options`, so it is valid only as long as that vector is alive and
// unchanged.
const UpgradeChoice* UpgradeAdvisor::BestAffordable(const std::vector<UpgradeChoice>& options, double gold,
                                                    int playerLevel) {
    const UpgradeChoice* best = nullptr;
    for (const UpgradeChoice& option : options) {
        // Upgrades that gain nothing are never picked, even when free, such as one on the side of
        // the gate that isn't the bottleneck.
        if (option.gain <= 0.0 || option.playerLevelNeeded > playerLevel) continue;
        if (!(gold > option.price)) continue;  // gold strictly greater than the price, as the game asks
        // Two free upgrades with a gain both score infinity at price 0, so neither replaces the
        // other and the earlier one in the list stays.
        if (!best || option.score() > best->score() ||
            (option.score() == best->score() && option.price < best->price))
            best = &option;
    }
    return best;
}

// Gives null when the panels don't exist, or when the zone, kind and index don't match a button; a
// returned button pointer is whatever the group holds, so callers check it as well.
MyButton* UpgradeAdvisor::ButtonOf(const UpgradeChoice& choice) {
    AreaUIButton* panels = AreaUIButton::Instance;
    if (!panels) return nullptr;
    // A negative index becomes a huge unsigned number and fails the upper-bound checks below, so
    // one comparison covers both ends.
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
            default: return nullptr;
        }
    }
    // Zone 1 is the first entry of the area list. The subtraction is done before the range check,
    // but the value is used only after that check has passed.
    const auto area = static_cast<std::size_t>(choice.zone - 1);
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
        // The booth kinds exist only at the gate, so they have no button in an area.
        default: return nullptr;
    }
}

}  // namespace game
