/*
 * Lists the upgrades the gate and the open areas offer, each with its price and the income per
 * second it would add. Options goes through the zones; for each candidate the current levels are
 * copied, one step is applied to the copy, and the income model runs again. The difference from
 * the income now is the gain. Longer queues do not show in that model, so their gain comes from
 * the measured losses passed in. The game's managers are only read, and a missing row or a zero
 * value for the next level means there is nothing more to buy.
 */
#include "UpgradeAdvisor.h"

#include "WidgetNames.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "game/data/AreaDataManager.h"
#include "game/data/StGateUpgradeCostTable.h"
#include "game/data/StGateUpgradeTable.h"
#include "game/economy/IdleNumber.h"
#include "game/park/Stall.h"
#include "game/persistence/GateLevel.h"
#include "game/persistence/StallLevel.h"
#include "game/progression/AreaManager.h"
#include "game/progression/GateManager.h"

namespace sim {

namespace {

using game::AreaDataManager;
using game::IdleNumber;
using game::StGateUpgrade;
using game::StGateUpgradeCost;

// Callers test the result for null, so asking for level + 1 doubles as the check for a maximum.
const StGateUpgrade* Row(int level) { return game::StGateUpgradeTable::getStGateUpgradeByID(level); }
const StGateUpgradeCost* CostRow(int level) { return game::StGateUpgradeCostTable::getStGateUpgradeCostByID(level); }
// Turns a value and exponent pair into a plain double, so that prices can be summed, averaged and
// divided.
double Gold(float value, int exp) { return IdleNumber(value, exp).getValue(); }
// An absent price becomes 0, which score() treats as free.
double Gold(const std::optional<IdleNumber>& price) { return price ? price->getValue() : 0.0; }

// Booths count from 0 here and from 1 in the table and the widget names. The default case serves
// booth 2, the highest index the callers pass, since OpenBooths stops at 3.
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
// The evolve level the booth must have before this price level can be bought; below it
// AddGateOptions offers the evolve instead.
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
// A missing row or a short list reads as 0. GateProfit takes that as no bonus, and the decor step
// in AddGateOptions takes it as nothing left to buy.
float DecorValue(const StGateUpgrade* row, int index) {
    return row && static_cast<int>(row->Decor.size()) > index ? row->Decor[static_cast<std::size_t>(index)] : 0.0f;
}
// The result stays within 1 to 3: callers divide by it, so it must not be 0, and they use it as
// the bound when indexing the per-booth levels.
int OpenBooths(const game::GateLevel& g) {
    const StGateUpgrade* row = Row(g.boothLineLvl);
    return row && !row->BoothInfo.empty() ? std::clamp(row->BoothInfo[0], 1, 3) : 1;
}

// An area's income per second: food price with its bonus slots over (walk + cooking) time.
struct AreaModel {
    int id = 0;
    game::StallLevel levels;
    std::array<float, 3> priceSlots{};  // stall level, decorations 2 and 3
    float cdSlot = 0.0f;                // decoration 4

    // The three price bonuses are added together, not multiplied. With a food price of 100 and
    // slots of 0.5, 0.2 and 0.3 a guest pays 200; a cooking time of 4 s with a cdSlot of 0.25
    // takes 3 s, and with 5 s of walking the area earns 200 / 8 = 25 per second.
    double Profit() const {
        const double base = AreaDataManager::GetFoodPrice(id, levels.foodPriceLvl).getValue();
        const double price = base * (1.0 + priceSlots[0] + priceSlots[1] + priceSlots[2]);
        // The kitchen decoration takes its fraction off the cooking time, as the stall does.
        const double cd = std::max(0.1, AreaDataManager::GetCookingSpeed(id, levels.stallCdTimeLvl) * (1.0 - cdSlot));
        // This value multiplies the walking time, so a smaller one means a quicker guest and more
        // income.
        const double speed = AreaDataManager::GetCustomerSpeed(id, levels.customerSpeedLvl);
        const double time = speed * game::AreaManager::kWalkSecondsPerSpeed + cd;
        return time > 0.0 ? price / time : 0.0;
    }
};

// Adds the gate's options in panel order: vehicle, booth line, the open booths, then decorations.
// Each is measured against the same income with decorations, so gains are comparable but do not
// account for one another.
void AddGateOptions(const game::GateManager& gate, const QueueLosses& losses,
                    std::vector<UpgradeOption>& out) {
    if (!gate.gateLvlData) return;
    const game::GateLevel now = *gate.gateLvlData;
    const double before = UpgradeAdvisor::GateProfit(now, true);
    // The extra part is income GateProfit cannot see, such as guests won back from a full queue.
    auto option = [&](const std::string& button, const game::GateLevel& after, double price, double extra = 0.0) {
        UpgradeOption o;
        o.zone = 0;
        o.button = button;
        o.price = price;
        o.gain = UpgradeAdvisor::GateProfit(after, true) - before + extra;
        out.push_back(o);
    };
    // Takes an index of 0 to 2, while the widgets count from 1. The popup names are written to
    // out.back(), so they must follow the option call that appends the entry.
    auto decor = [&](int index) {
        const StGateUpgrade* next = Row(now.decorlvl[static_cast<std::size_t>(index)] + 1);
        const StGateUpgradeCost* cost = CostRow(now.decorlvl[static_cast<std::size_t>(index)] + 1);
        if (DecorValue(next, index) == 0.0f || !cost) return;
        game::GateLevel after = now;
        ++after.decorlvl[static_cast<std::size_t>(index)];
        const float values[] = {cost->CostDecor01_Value, cost->CostDecor02_Value, cost->CostDecor03_Value};
        const int exps[] = {cost->CostDecor01_Exp, cost->CostDecor02_Exp, cost->CostDecor03_Exp};
        option(WidgetNames::DecorUpgrade(0, index + 1), after, Gold(values[index], exps[index]));
        out.back().popupButton = WidgetNames::DecorButton(0);
        out.back().popupClose = WidgetNames::DecorClose(0);
    };

    if (const StGateUpgrade* next = Row(now.transportSpeedLvl + 1); next && !next->CarFrequency.empty()) {
        game::GateLevel after = now;
        ++after.transportSpeedLvl;
        const StGateUpgradeCost* cost = CostRow(after.transportSpeedLvl);
        if (cost) option(WidgetNames::PanelButton(0, "Main1Upgrade"), after, Gold(cost->CostTransportFreq_Value, cost->CostTransportFreq_Exp));
    }
    // Both the smallest and the largest load must be present, because GateProfit returns 0 for a
    // shorter list and the gain would turn negative.
    if (const StGateUpgrade* next = Row(now.transportSizeLvl + 1); next && next->MinMaxCustomer.size() >= 2) {
        game::GateLevel after = now;
        ++after.transportSizeLvl;
        const StGateUpgradeCost* cost = CostRow(after.transportSizeLvl);
        if (cost) option(WidgetNames::PanelButton(0, "Main2Upgrade"), after, Gold(cost->CostTransportSize_Value, cost->CostTransportSize_Exp));
    }
    const int open = OpenBooths(now);
    if (const StGateUpgrade* next = Row(now.boothLineLvl + 1); next && !next->BoothInfo.empty()) {
        game::GateLevel after = now;
        ++after.boothLineLvl;
        const StGateUpgradeCost* cost = CostRow(after.boothLineLvl);
        // Longer lines or another booth take in the guests now turned away at the gate.
        double ticket = 0.0;
        // Averages the ticket price over the booths open now, to put a value on the guests turned
        // away: 0.5 guests per second at an average ticket of 20 adds 10 per second on top of the
        // change in GateProfit.
        for (int b = 0; b < open; ++b)
            if (const StGateUpgrade* row = Row(now.boothPriceLvl[static_cast<std::size_t>(b)])) ticket += BoothPrice(*row, b);
        ticket /= open;
        if (cost) option(WidgetNames::PanelButton(0, "Main3Upgrade"), after, Gold(cost->CostBooth_Value, cost->CostBooth_Exp), losses.gatePerSecond * ticket);
    }
    for (int b = 0; b < open; ++b) {
        const auto n = static_cast<std::size_t>(b);
        const std::string booth = WidgetNames::PanelButton(0, "Booth" + std::to_string(b + 1) + "/");
        const StGateUpgrade* cdNext = Row(now.boothCdTimeLvl[n] + 1);
        const StGateUpgradeCost* cdCost = CostRow(now.boothCdTimeLvl[n] + 1);
        // A shorter service time is left out until the booth has evolved far enough; the evolve
        // itself is offered by the price branch below.
        if (cdNext && cdCost && cdNext->BoothCdTime != 0.0f && now.boothEvolveLvl[n] >= BoothCdEvolve(*cdCost, b)) {
            game::GateLevel after = now;
            ++after.boothCdTimeLvl[n];
            option(booth + "Sub1Upgrade", after, BoothCdCost(*cdCost, b));
        }
        const StGateUpgrade* priceNext = Row(now.boothPriceLvl[n] + 1);
        const StGateUpgradeCost* priceCost = CostRow(now.boothPriceLvl[n] + 1);
        if (priceNext && priceCost && BoothPrice(*priceNext, b) != 0.0) {
            game::GateLevel after = now;
            ++after.boothPriceLvl[n];
            // Both branches use the same raised price level and so show the same gain; they differ
            // in button and price. The player level is passed on but not checked here, so the
            // caller has to compare it before pressing Evolve.
            if (now.boothEvolveLvl[n] >= BoothPriceEvolve(*priceCost, b)) {
                option(booth + "Sub2Upgrade", after, BoothPriceCost(*priceCost, b));
            } else {
                // The evolve is free and brings the next price level with it, once the player level allows.
                option(booth + "Evolve", after, 0.0);
                out.back().playerLevelNeeded = BoothPriceLevelNeeded(*priceCost, b);
            }
        }
    }
    for (int i = 0; i < 3; ++i) decor(i);
}

// Adds the options of one area. turnedAwayShare is this area's part of the guests per second lost
// at the food queues.
void AddAreaOptions(const game::AreaManager& area, int playerLevel, double turnedAwayShare,
                    std::vector<UpgradeOption>& out) {
    // Area ids 0 to 2 become zones 1 to 3, zone 0 being the gate; another id would have no zone of
    // its own.
    if (!area.stallLvlData || !area.stall || area.Id < 0 || area.Id > 2) return;
    const int id = area.Id;
    AreaModel now;
    now.id = id;
    now.levels = *area.stallLvlData;
    // The bonuses in force are read from the stall, not worked out from the levels. Raising a
    // level in a copy therefore leaves its bonus as it was, and the upgrades below must set the
    // slot themselves.
    now.priceSlots = area.stall->ticketPriceMultiplierList;
    now.cdSlot = area.stall->cdMultiplierList;
    const double before = now.Profit();
    const int zone = id + 1;
    const game::StallLevel& l = now.levels;
    auto option = [&](const std::string& button, const AreaModel& after, double price, double extra = 0.0) {
        UpgradeOption o;
        o.zone = zone;
        o.button = WidgetNames::PanelButton(zone, button);
        o.price = price;
        o.gain = after.Profit() - before + extra;
        out.push_back(o);
    };
    // Unlike the gate's evolve, a decoration above the player's level is dropped here. The option
    // call gets an empty name because the button lies in the popup, not the panel, and is filled
    // in right after.
    auto decor = [&](int index, double price, int levelNeeded, const AreaModel& after, double extra) {
        if (levelNeeded > playerLevel) return;
        option("", after, price, extra);
        out.back().button = WidgetNames::DecorUpgrade(zone, index + 1);
        out.back().popupButton = WidgetNames::DecorButton(zone);
        out.back().popupClose = WidgetNames::DecorClose(zone);
        out.back().playerLevelNeeded = levelNeeded;
    };
    // A guest turned away from this area's full queue would have paid its food price.
    const double queueGain = turnedAwayShare * AreaDataManager::GetFoodPrice(id, l.foodPriceLvl).getValue() *
                             (1.0 + now.priceSlots[0] + now.priceSlots[1] + now.priceSlots[2]);

    if (AreaDataManager::GetFoodPrice(id, l.foodPriceLvl + 1).Value != 0.0) {
        AreaModel after = now;
        ++after.levels.foodPriceLvl;
        option("Main1Upgrade", after, AreaDataManager::GetFoodPrice_Cost(id, l.foodPriceLvl + 1).getValue());
    }
    if (AreaDataManager::GetCookingSpeed(id, l.stallCdTimeLvl + 1) != 0.0f) {
        AreaModel after = now;
        ++after.levels.stallCdTimeLvl;
        option("Main2Upgrade", after, AreaDataManager::GetCookingSpeed_Cost(id, l.stallCdTimeLvl + 1).getValue());
    }
    // The fourth entry is the stall's price bonus, and a 0 there keeps the present one. Half of
    // queueGain is credited here, the whole of it to the queue upgrade below.
    if (const std::vector<float>* info = AreaDataManager::GetStallInfo(id, l.stallLvl + 1); info && info->size() >= 4) {
        AreaModel after = now;
        ++after.levels.stallLvl;
        if ((*info)[3] != 0.0f) after.priceSlots[0] = (*info)[3];
        option("Main3Upgrade", after, Gold(AreaDataManager::GetStall_Cost(id, l.stallLvl + 1)), queueGain * 0.5);
    }
    if (AreaDataManager::GetCustomerSpeed(id, l.customerSpeedLvl + 1) != 0.0f) {
        AreaModel after = now;
        ++after.levels.customerSpeedLvl;
        option("Sub1Upgrade", after, Gold(AreaDataManager::GetCustomerSpeed_Cost(id, l.customerSpeedLvl + 1)));
    }
    // Profit does not look at the queue size, so the model is passed unchanged and the gain is
    // queueGain alone; with no guests turned away it is 0.
    if (AreaDataManager::GetQueueSize(id, l.stallQueueSizeLvl + 1) != 0) {
        option("Sub2Upgrade", now, Gold(AreaDataManager::GetQueueSize_Cost(id, l.stallQueueSizeLvl + 1)), queueGain);
    }
    const int d1 = l.decorlvl[0] + 1, d2 = l.decorlvl[1] + 1, d3 = l.decorlvl[2] + 1, d4 = l.decorlvl[3] + 1;
    // The first decoration changes no slot of the model; like the queue size, it is valued by
    // queueGain alone.
    if (AreaDataManager::GetDecor1Stat(id, d1) != 0)
        decor(0, Gold(AreaDataManager::GetDecor1_Cost(id, d1)), AreaDataManager::GetDecor1_Lvl(id, d1), now, queueGain);
    // The next level's bonus replaces the current one instead of adding to it: going from 0.10 to
    // 0.15 raises the price factor by 0.05.
    if (float v = AreaDataManager::GetDecor2Stat(id, d2); v != 0.0f) {
        AreaModel after = now;
        after.priceSlots[1] = v;
        decor(1, Gold(AreaDataManager::GetDecor2_Cost(id, d2)), AreaDataManager::GetDecor2_Lvl(id, d2), after, 0.0);
    }
    if (float v = AreaDataManager::GetDecor3Stat(id, d3); v != 0.0f) {
        AreaModel after = now;
        after.priceSlots[2] = v;
        decor(2, Gold(AreaDataManager::GetDecor3_Cost(id, d3)), AreaDataManager::GetDecor3_Lvl(id, d3), after, 0.0);
    }
    // This one shortens the cooking time, so it goes into cdSlot and not into the price slots.
    if (float v = AreaDataManager::GetDecor4Stat(id, d4); v != 0.0f) {
        AreaModel after = now;
        after.cdSlot = v;
        decor(3, Gold(AreaDataManager::GetDecor4_Cost(id, d4)), AreaDataManager::GetDecor4_Lvl(id, d4), after, 0.0);
    }
}

}  // namespace

// A price of 0 is handled before the division. A free upgrade without a gain scores 0, so it does
// not jump ahead of paid ones that help.
double UpgradeOption::score() const {
    if (price <= 0.0) return gain > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
    return gain / price;
}

double UpgradeAdvisor::GateProfit(const game::GateLevel& g, bool withDecorations) {
    const StGateUpgrade* size = Row(g.transportSizeLvl);
    const StGateUpgrade* speed = Row(g.transportSpeedLvl);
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
        if (cd && cd->BoothCdTime > 0.0f) service += 1.0f / cd->BoothCdTime;
        if (price) prices += BoothPrice(*price, b);
    }
    // Since the smaller rate decides, speeding up the side that is already faster shows a gain of
    // 0.
    return static_cast<double>(std::min(arrival, service)) * (prices / open) * priceFactor;
}

std::vector<UpgradeOption> UpgradeAdvisor::Options(const GameManagers& managers, int playerLevel,
                                                   const QueueLosses& losses) {
    std::vector<UpgradeOption> options;
    if (managers.gate) AddGateOptions(*managers.gate, losses, options);
    // The loss is one figure for all areas, so the open ones are counted first and share it
    // equally: 0.6 guests per second over three areas is 0.2 each.
    int openAreas = 0;
    for (const game::AreaManager* area : managers.areas)
        if (area && area->stallLvlData && (area->Id == 0 || area->stallLvlData->isUnlocked)) ++openAreas;
    // The test here must match the one used for counting, or the shares no longer add up to the
    // loss. Area 0 counts as open whatever its unlock flag says.
    for (const game::AreaManager* area : managers.areas) {
        if (!area || !area->stallLvlData || !(area->Id == 0 || area->stallLvlData->isUnlocked)) continue;
        AddAreaOptions(*area, playerLevel, openAreas > 0 ? losses.areasPerSecond / openAreas : 0.0, options);
    }
    return options;
}

}  // namespace sim
