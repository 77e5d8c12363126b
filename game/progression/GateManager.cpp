/*
 * Runs the park gate's upgrades: pays for a level, raises it in the level record, pushes its
 * effect to the vehicles or booths, and refreshes the panels. A purchase goes from an OnClick
 * method through TryPay to the matching Apply method and ends in FinishPurchase, which also saves.
 * At start-up Init and SetStructuresUpgrade send the loaded levels through the same Apply methods,
 * so a loaded park and a bought one reach their state by one path. The level record is the shared
 * state; income per second is derived from it and from the number of open booths.
 */
#include "game/progression/GateManager.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/NumberFormat.h"
#include "engine/ui/Text.h"
#include "game/data/StGateUpgrade.h"
#include "game/data/StGateUpgradeCost.h"
#include "game/data/StGateUpgradeCostTable.h"
#include "game/data/StGateUpgradeTable.h"
#include "game/flow/GameManager.h"
#include "game/park/Booth.h"
#include "game/park/Transportation.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/persistence/GameData.h"
#include "game/progression/AreaUIButton.h"
#include "game/progression/AreaUILevel.h"
#include "game/progression/AreaUIPrice.h"
#include "game/progression/BoothColumns.h"
#include "game/progression/DecorationQueue.h"
#include "game/progression/Franchise.h"
#include "game/progression/GateUpgradeCosts.h"
#include "game/progression/MyButton.h"
#include "game/progression/UpgradePayment.h"
#include "game/services/SoundEvents.h"
#include "game/services/UiSound.h"

namespace game {
namespace {

using engine::Log;

// Rows are keyed by level, and a level outside the table gives null, which callers have to check.
const StGateUpgrade* ValueRow(int lvl) {
    return StGateUpgradeTable::getStGateUpgradeByID(lvl);
}
// A cost row describes the step up to its own level, so the requirements of the next purchase are
// in row lvl + 1.
const StGateUpgradeCost* CostRow(int lvl) {
    return StGateUpgradeCostTable::getStGateUpgradeCostByID(lvl);
}

// A level the value table has no row for counts as past the maximum, like an end row.
bool CarFrequencyEnds(int lvl) {
    const StGateUpgrade* row = ValueRow(lvl);
    return !row || row->CarFrequency.empty();
}
// Every upgrade has its own end test because the columns run out at different levels: one row can
// end the vehicle size and still hold a valid booth line.
bool MinMaxCustomerEnds(int lvl) {
    const StGateUpgrade* row = ValueRow(lvl);
    return !row || row->MinMaxCustomer.empty();
}
bool BoothInfoEnds(int lvl) {
    const StGateUpgrade* row = ValueRow(lvl);
    return !row || row->BoothInfo.empty();
}
// Number columns mark their end with 0 where list columns are empty. A service time of 0 is
// therefore an end mark and not an instant service.
bool BoothCdTimeEnds(int lvl) {
    const StGateUpgrade* row = ValueRow(lvl);
    return !row || row->BoothCdTime == 0.0f;
}
bool BoothPriceEnds(int lvl, int booth) {
    const StGateUpgrade* row = ValueRow(lvl);
    return !row || BoothColumns::Price(*row, booth).Value == 0.0;
}
// Returns 0 for a missing row or column as well as for an end row, so callers test the next level
// with a single comparison against 0.
float DecorValue(int lvl, std::size_t index) {
    const StGateUpgrade* row = ValueRow(lvl);
    return row && index < row->Decor.size() ? row->Decor[index] : 0.0f;
}

// Looked up on each call because the panel component may be absent; callers then pass a null
// button on and the level still applies.
GateUpgradeButtonGroup* Buttons() {
    return AreaUIButton::Instance ? &AreaUIButton::Instance->gateBttnGroup : nullptr;
}

// The pointer goes into the panel's vector, so use it at once and do not store it across changes
// to that list.
GateBoothUpgradeButtonGroup* BoothButtons(int boothNum) {
    GateUpgradeButtonGroup* group = Buttons();
    if (!group || boothNum < 0 || boothNum >= static_cast<int>(group->GateBoothUpgradeBttnGroupList.size()))
        return nullptr;
    return &group->GateBoothUpgradeBttnGroupList[boothNum];
}

std::string FloatText(float value) {
    return engine::NumberFormat::Format(value, "G");
}

}  // namespace

// ---- start-up ----

void GateManager::Start() {
    // The handlers capture this component; OnDisable disconnects them again.
    setup_.Start([this] { x2ProfitReward(); }, [this] { normalProfit(); }, "CAN NOT RUN FLOW FOR GATE");
}

void GateManager::OnDisable() {
    setup_.Disconnect();
}

void GateManager::LoadData(GameData& data) {
    nlohmann::ordered_json json = data.gateData;
    Log::Info("Load Gate Data " + json.dump());
    // Points into the caller's save data instead of copying it, so a bought level is in that
    // record at once. The GameData object must outlive this pointer.
    gateLvlData = &data.gateData;
    Log::Warning("GATE ENABLE");
    setup_.ListenForPlayerData();
}

void GateManager::SaveData(GameData& data) {
    // When `data` is the object that was loaded, this assigns the record to itself; the copy
    // matters for another GameData or for levels kept in ownLevels_.
    if (gateLvlData) data.gateData = *gateLvlData;
}

void GateManager::Init() {
    if (!setup_.Begin()) {
        Log::Warning("GATE FINISH SETUP");
        return;
    }
    // Without loaded data the gate runs on a default record of its own. The pointer refers into
    // ownLevels_, so emplacing that again would replace the levels in use.
    if (!gateLvlData) {
        ownLevels_.emplace();
        gateLvlData = &*ownLevels_;
    }
    RefreshPanels();
    setup_.ScheduleApply([this] { SetStructuresUpgrade(); });
}

void GateManager::SetStructuresUpgrade() {
    GateLevel& levels = *gateLvlData;
    // The order matters: the booth line opens booths before their own levels are applied, the
    // decorations fill the build queue before it is emptied, and vehicles are called only when
    // frequency, size and booths are set.
    ApplyTransportationFreqUpgrade(levels.transportSpeedLvl);
    ApplyTransportationSizeUpgrade(levels.transportSizeLvl);
    ApplyBoothLineUpgrade(levels.boothLineLvl);
    // The level record is indexed by booths 0 to 2, so a longer booth list is cut at three.
    for (int n = 0; n < static_cast<int>(boothList.size()) && n < 3; ++n) {
        ApplyBoothCDTimerUpgrade(levels.boothCdTimeLvl[n], n);
        ApplyBoothTicketPriceUpgrade(levels.boothPriceLvl[n], n);
    }
    ApplyDecor1Upgrade(levels.decorlvl[0]);
    ApplyDecor2Upgrade(levels.decorlvl[1]);
    ApplyDecor3Upgrade(levels.decorlvl[2]);
    ApplyDecorBuildingQueue(true);
    if (transport) transport->CallTransportation();
    // The Apply methods recompute the profit only once finishedSetup() holds, so it is worked out
    // here a single time, with all levels in place, before Finish.
    CalculateProfit();
    setup_.Finish();
    Log::Warning("GATE FINISH SETUP");
    if (GameManager::instance) GameManager::instance->callbackWhenGateLoadDone();
}

// ---- purchases ----

void GateManager::RefreshPanels() {
    if (!gateLvlData) return;
    // Comes before the button refresh, so the notices and the for-later state of closed booths are
    // set when the buttons are judged.
    ShowClosedBooths();
    if (AreaUILevel::Instance) AreaUILevel::Instance->UpdateGateUI(*gateLvlData);
    if (AreaUIPrice::Instance) AreaUIPrice::Instance->UpdateGatePriceUI(*gateLvlData);
    if (AreaUIButton::Instance) AreaUIButton::Instance->UpdateGateUIButtons(*gateLvlData);
}

void GateManager::FinishPurchase(const char* logLine) {
    RefreshPanels();
    PlayUiSound(&SoundEvents::upgrade);
    if (logLine) Log::Info(logLine);
    // Saved last, after the level has been raised and applied; only this component is handed over
    // for saving.
    if (DataPersistenceManager::instance) DataPersistenceManager::instance->SaveCertainObj(this);
}

void GateManager::OnClickMainUpgrade1() {
    if (!gateLvlData) return;
    const int lvl = gateLvlData->transportSpeedLvl;
    // The maximum is tested before TryPay, so no payment is asked for a level the table does not
    // have. The other paid upgrades keep the same order: check, pay, raise the level, apply it,
    // finish.
    if (CarFrequencyEnds(lvl + 1)) return;
    if (!TryPay(GateUpgradeCosts::Cost(GateUpgrade::TransportFreq, lvl + 1))) return;
    gateLvlData->transportSpeedLvl += 1;
    ApplyTransportationFreqUpgrade(gateLvlData->transportSpeedLvl);
    FinishPurchase("UPDATE TRP FREQ");
}

void GateManager::OnClickMainUpgrade2() {
    if (!gateLvlData) return;
    const int lvl = gateLvlData->transportSizeLvl;
    if (MinMaxCustomerEnds(lvl + 1)) return;
    if (!TryPay(GateUpgradeCosts::Cost(GateUpgrade::TransportSize, lvl + 1))) return;
    gateLvlData->transportSizeLvl += 1;
    ApplyTransportationSizeUpgrade(gateLvlData->transportSizeLvl);
    FinishPurchase("UPDATE TRP SIZE");
}

void GateManager::OnClickMainUpgrade3() {
    if (!gateLvlData) return;
    const int lvl = gateLvlData->boothLineLvl;
    if (BoothInfoEnds(lvl + 1)) return;
    if (!TryPay(GateUpgradeCosts::Cost(GateUpgrade::BoothLine, lvl + 1))) return;
    gateLvlData->boothLineLvl += 1;
    ApplyBoothLineUpgrade(gateLvlData->boothLineLvl);
    FinishPurchase("UPDATE LINE");
}

void GateManager::OnClickSubUpgrade1(int boothNum) {
    // Booth numbers come from button bindings and index the level record directly, so anything
    // outside 0 to 2 is turned away first.
    if (!gateLvlData || boothNum < 0 || boothNum > 2) return;
    const int lvl = gateLvlData->boothCdTimeLvl[boothNum];
    // The evolve requirement is kept by the button's maximum state, not here.
    if (BoothCdTimeEnds(lvl + 1)) return;
    if (!TryPay(GateUpgradeCosts::Cost(GateUpgrade::BoothCdTime, lvl + 1, boothNum))) return;
    gateLvlData->boothCdTimeLvl[boothNum] += 1;
    ApplyBoothCDTimerUpgrade(gateLvlData->boothCdTimeLvl[boothNum], boothNum);
    FinishPurchase("UPDATE BOOTH CD");
}

void GateManager::OnClickSubUpgrade2(int boothNum) {
    if (!gateLvlData || boothNum < 0 || boothNum > 2) return;
    const int lvl = gateLvlData->boothPriceLvl[boothNum];
    if (BoothPriceEnds(lvl + 1, boothNum)) return;
    if (!TryPay(GateUpgradeCosts::Cost(GateUpgrade::BoothPrice, lvl + 1, boothNum))) return;
    gateLvlData->boothPriceLvl[boothNum] += 1;
    ApplyBoothTicketPriceUpgrade(gateLvlData->boothPriceLvl[boothNum], boothNum);
    FinishPurchase("UPDATE BOOTH TICKET PRICE");
}

void GateManager::OnClickBoothEvolve(int boothNum) {
    if (!gateLvlData || boothNum < 0 || boothNum > 2) return;
    // Raised before the ticket price is applied, because ApplyBoothTicketPriceUpgrade compares it
    // with the next row's requirement. Going from 0 to 1 where the next row asks for 1 gives 1 <
    // 1, which is false, so the ticket-price button is not swapped out again.
    gateLvlData->boothEvolveLvl[boothNum] += 1;
    if (GateBoothUpgradeButtonGroup* buttons = BoothButtons(boothNum); buttons && buttons->sub1UpgradeBttn) {
        // Lifts the maximum state that ApplyBoothCDTimerUpgrade uses as a lock while an evolve is
        // due.
        buttons->sub1UpgradeBttn->ToggleMaxOutButton(false);
    }
    // The evolve comes with one ticket-price level.
    gateLvlData->boothPriceLvl[boothNum] += 1;
    ApplyBoothTicketPriceUpgrade(gateLvlData->boothPriceLvl[boothNum], boothNum);
    ApplyBoothEvolve(boothNum);
    FinishPurchase(nullptr);
}

void GateManager::OnClickDecor1Upgrade() {
    if (!gateLvlData) return;
    const int lvl = gateLvlData->decorlvl[0];
    // A next value of 0 means the decoration is at its last level.
    if (DecorValue(lvl + 1, 0) == 0.0f) return;
    if (!TryPay(GateUpgradeCosts::Cost(GateUpgrade::Decor1, lvl + 1))) return;
    gateLvlData->decorlvl[0] += 1;
    ApplyDecor1Upgrade(gateLvlData->decorlvl[0]);
    FinishPurchase("UPGRADE DECOR 1");
}

void GateManager::OnClickDecor2Upgrade() {
    if (!gateLvlData) return;
    const int lvl = gateLvlData->decorlvl[1];
    if (DecorValue(lvl + 1, 1) == 0.0f) return;
    if (!TryPay(GateUpgradeCosts::Cost(GateUpgrade::Decor2, lvl + 1))) return;
    gateLvlData->decorlvl[1] += 1;
    ApplyDecor2Upgrade(gateLvlData->decorlvl[1]);
    FinishPurchase("UPGRADE DECOR 2");
}

void GateManager::OnClickDecor3Upgrade() {
    if (!gateLvlData) return;
    const int lvl = gateLvlData->decorlvl[2];
    if (DecorValue(lvl + 1, 2) == 0.0f) return;
    if (!TryPay(GateUpgradeCosts::Cost(GateUpgrade::Decor3, lvl + 1))) return;
    gateLvlData->decorlvl[2] += 1;
    ApplyDecor3Upgrade(gateLvlData->decorlvl[2]);
    FinishPurchase("UPGRADE DECOR 3");
}

void GateManager::OnClickCloseDecorUpgradePopup() {
    // The popup covers the park, so decorations bought in it wait in the queue and appear together
    // once it closes.
    ApplyDecorBuildingQueue(false);
}

void GateManager::UpdateNextAvailableStalls() {
    for (Booth* booth : boothList) {
        if (booth) booth->UpdateTotalAvailableNextWaitQueueList();
    }
}

// ---- applying levels ----

Booth* GateManager::BoothAt(int boothNum) const {
    if (boothNum < 0 || boothNum >= static_cast<int>(boothList.size())) return nullptr;
    return boothList[boothNum];
}

// The button may be null; the panel refresh and the log line still happen. The refresh follows the
// toggle so that it sees the new maximum state.
void GateManager::MarkMaxed(MyButton* button, const std::string& logLine) {
    if (button) button->ToggleMaxOutButton(true);
    if (AreaUIButton::Instance && gateLvlData) AreaUIButton::Instance->UpdateGateUIButtons(*gateLvlData);
    Log::Info(logLine);
}

void GateManager::ApplyTransportationFreqUpgrade(int lvl) {
    const StGateUpgrade* row = ValueRow(lvl);
    // An end row has an empty list, so the size test keeps the vehicles on their last valid
    // frequency and guards both reads.
    if (transport && row && row->CarFrequency.size() >= 2) {
        transport->UpdateFrequency(row->CarFrequency[0], row->CarFrequency[1]);
    }
    // Runs during set-up as well as after a purchase, so a save loaded at the last level shows its
    // button as maxed without a click.
    if (CarFrequencyEnds(lvl + 1)) {
        GateUpgradeButtonGroup* group = Buttons();
        MarkMaxed(group ? group->main1UpgradeBttn : nullptr, "Max transport speed");
    }
    if (finishedSetup()) CalculateProfit();
}

void GateManager::ApplyTransportationSizeUpgrade(int lvl) {
    const StGateUpgrade* row = ValueRow(lvl);
    if (transport && row && row->MinMaxCustomer.size() >= 2) {
        transport->UpdateMinMaxSpawnAmount(glm::vec2(static_cast<float>(row->MinMaxCustomer[0]),
                                                     static_cast<float>(row->MinMaxCustomer[1])));
    }
    if (MinMaxCustomerEnds(lvl + 1)) {
        GateUpgradeButtonGroup* group = Buttons();
        MarkMaxed(group ? group->main2UpgradeBttn : nullptr, "Max transport size");
    }
    if (finishedSetup()) CalculateProfit();
}

void GateManager::ApplyBoothLineUpgrade(int lvl) {
    const StGateUpgrade* row = ValueRow(lvl);
    if (row && row->BoothInfo.size() >= 3) {
        // The first number is how many booths are open in total, not which one to open; the other
        // two are the lane and line values of the newest. With 2 open, the newest is booth 1.
        const int open = row->BoothInfo[0];
        // Opening comes first, so the newest booth is already active when it receives its lane and
        // line.
        UnlockBooth(open);
        if (Booth* newest = BoothAt(open - 1)) newest->UpgradeLaneNLine(row->BoothInfo[1], row->BoothInfo[2]);
    }
    if (BoothInfoEnds(lvl + 1)) {
        GateUpgradeButtonGroup* group = Buttons();
        MarkMaxed(group ? group->main3UpgradeBttn : nullptr, "Max booth line");
    }
    if (finishedSetup()) CalculateProfit();
}

void GateManager::ApplyBoothCDTimerUpgrade(int lvl, int boothNum) {
    const StGateUpgrade* row = ValueRow(lvl);
    if (Booth* booth = BoothAt(boothNum); booth && row) booth->UpdateCDTimer(row->BoothCdTime);
    // The maximum state doubles as the lock until the booth's next evolve.
    const StGateUpgradeCost* nextCost = CostRow(lvl + 1);
    // If the next row asks for evolve level 2 and the booth is at 1, the button is shown as maxed
    // although the table goes on. A missing cost row sets no requirement.
    const bool needsEvolve =
        nextCost && gateLvlData &&
        gateLvlData->boothEvolveLvl[boothNum] < BoothColumns::CdTimeEvolveLvl(*nextCost, boothNum);
    if (BoothCdTimeEnds(lvl + 1) || needsEvolve) {
        GateBoothUpgradeButtonGroup* buttons = BoothButtons(boothNum);
        MarkMaxed(buttons ? buttons->sub1UpgradeBttn : nullptr,
                  "Max booth " + std::to_string(boothNum) + " cd time");
    }
    if (finishedSetup()) CalculateProfit();
}

void GateManager::ApplyBoothTicketPriceUpgrade(int lvl, int boothNum) {
    const StGateUpgrade* row = ValueRow(lvl);
    if (Booth* booth = BoothAt(boothNum); booth && row)
        booth->UpdateTicketPrice(BoothColumns::Price(*row, boothNum));
    const StGateUpgradeCost* nextCost = CostRow(lvl + 1);
    GateBoothUpgradeButtonGroup* buttons = BoothButtons(boothNum);
    // The evolve requirement is checked before the table's end: while it is unmet, the evolve
    // button takes the place of the ticket-price button and names the player level it needs. Both
    // buttons share one spot in the flow, so exactly one of them is switched on here.
    if (nextCost && gateLvlData &&
        gateLvlData->boothEvolveLvl[boothNum] < BoothColumns::PriceEvolveLvl(*nextCost, boothNum)) {
        if (buttons) {
            if (buttons->sub2UpgradeBttn) buttons->sub2UpgradeBttn->gameObject().SetActive(false);
            if (buttons->evolveBttn) {
                buttons->evolveBttn->gameObject().SetActive(true);
                buttons->evolveBttn->SetText(
                    "Require Lv " + std::to_string(BoothColumns::PricePlayerLvl(*nextCost, boothNum)));
            }
        }
        if (AreaUIButton::Instance) AreaUIButton::Instance->UpdateGateUIButtons(*gateLvlData);
    } else if (BoothPriceEnds(lvl + 1, boothNum)) {
        MarkMaxed(buttons ? buttons->sub2UpgradeBttn : nullptr,
                  "Max booth " + std::to_string(boothNum) + " ticket price");
    }
    if (finishedSetup()) CalculateProfit();
}

void GateManager::ApplyBoothEvolve(int boothNum) {
    GateBoothUpgradeButtonGroup* buttons = BoothButtons(boothNum);
    if (!buttons) return;
    // Undoes the swap made by ApplyBoothTicketPriceUpgrade: the ticket-price button returns and
    // the evolve button goes.
    if (buttons->sub2UpgradeBttn) buttons->sub2UpgradeBttn->gameObject().SetActive(true);
    if (buttons->evolveBttn) {
        buttons->evolveBttn->gameObject().SetActive(false);
        buttons->evolveBttn->ToggleButton(false);
    }
}

// The decoration bonuses do not enter the profit figure, so these never recompute it.
void GateManager::ApplyDecor1Upgrade(int lvl) {
    // Queued instead of shown directly; ApplyDecorBuildingQueue brings it into view, at the end of
    // set-up or when the popup closes.
    QueueBoughtDecoration(decalStructureBuildQueue, decorList, 0, lvl);
    if (transport) transport->UpdateFrequencyPercentage(DecorValue(lvl, 0));
    if (DecorValue(lvl + 1, 0) == 0.0f) {
        GateUpgradeButtonGroup* group = Buttons();
        MarkMaxed(group ? group->decor1UpgradeBttn : nullptr, "Max decor 1");
    }
}

void GateManager::ApplyDecor2Upgrade(int lvl) {
    QueueBoughtDecoration(decalStructureBuildQueue, decorList, 1, lvl);
    for (Booth* booth : boothList) {
        // Decorations 2 and 3 both go through this booth method and are told apart by the last
        // argument, 0 here and 1 there, so the numbers must stay different.
        if (booth) booth->UpdateTicketPricePercentage(DecorValue(lvl, 1), 0);
    }
    if (DecorValue(lvl + 1, 1) == 0.0f) {
        GateUpgradeButtonGroup* group = Buttons();
        MarkMaxed(group ? group->decor2UpgradeBttn : nullptr, "Max decor 2");
    }
}

void GateManager::ApplyDecor3Upgrade(int lvl) {
    QueueBoughtDecoration(decalStructureBuildQueue, decorList, 2, lvl);
    for (Booth* booth : boothList) {
        if (booth) booth->UpdateTicketPricePercentage(DecorValue(lvl, 2), 1);
    }
    if (DecorValue(lvl + 1, 2) == 0.0f) {
        GateUpgradeButtonGroup* group = Buttons();
        MarkMaxed(group ? group->decor3UpgradeBttn : nullptr, "Max decor 3");
    }
}

void GateManager::ApplyDecorBuildingQueue(bool isInit) {
    BuildQueuedDecorations(decalStructureBuildQueue, isInit);
}

// The decoration bonuses need no second pass here: every booth, closed ones too, took them
// when the decorations were applied, and a booth keeps them when it wakes.
void GateManager::UnlockBooth(int numberOfBooth) {
    for (int i = 0; i < numberOfBooth && i < static_cast<int>(boothList.size()); ++i) {
        Booth* booth = boothList[i];
        if (!booth) continue;
        // Every booth before the newest has its longest line, whether it opens now (a jump of
        // several line levels) or stood open already: the first booth stands open from the
        // start, and a loaded save reaches its last line level without passing through the
        // levels that lengthened it.
        const bool passedOver = numberOfBooth != 1 && i != numberOfBooth - 1;
        // With 3 booths to open, booths 0 and 1 get their longest line and booth 2 is left to the
        // row's own lane and line values, which ApplyBoothLineUpgrade sets afterwards.
        if (booth->gameObject().activeSelf()) {
            if (passedOver) booth->MaxOutLaneNLine();
            continue;
        }
        booth->gameObject().SetActive(true);
        if (passedOver) booth->MaxOutLaneNLine();
        // Only a booth that opens now hands its queue to the vehicles; one that already stood open
        // left the loop above, so its queue is not added twice.
        if (transport) transport->AddWaitingQueue(booth->waitingQueue);
    }
    ShowClosedBooths();
}

int GateManager::OpensAtLine(int booth) {
    // The first booth line level whose row opens this many booths.
    int opensAt = 1;
    // `booth` counts from 0 and the row's number from 1. If the rows open 1, 1, 2, 2 and 3 booths,
    // booth 1 opens at level 3 and booth 2 at level 5. If no row opens enough, the result is the
    // first level past the table's end.
    for (const StGateUpgrade* row = ValueRow(opensAt); row && !row->BoothInfo.empty(); row = ValueRow(++opensAt)) {
        if (row->BoothInfo[0] >= booth + 1) break;
    }
    return opensAt;
}

void GateManager::ShowClosedBooths() {
    const AreaUILevel* texts = AreaUILevel::Instance;
    const std::array<engine::Text*, 3> prices{
        texts ? texts->gateInfoTextGroup.booth1PriceText : nullptr,
        texts ? texts->gateInfoTextGroup.booth2PriceText : nullptr,
        texts ? texts->gateInfoTextGroup.booth3PriceText : nullptr};
    for (int n = 0; n < static_cast<int>(prices.size()); ++n) {
        const Booth* booth = BoothAt(n);
        GateBoothUpgradeButtonGroup* buttons = BoothButtons(n);
        // A booth without a notice in the scene is passed over entirely, so its price text and
        // buttons keep their state.
        if (!booth || !buttons || !buttons->closedNotice) continue;
        const bool closed = !booth->gameObject().activeSelf();
        const std::string opensAt = closed ? std::to_string(OpensAtLine(n)) : std::string();
        if (closed) buttons->closedNotice->text = "OPENS AT BOOTH LINE " + opensAt;
        // Its upgrades can be bought ahead, and say so on the buttons: they pay once it opens.
        const std::string note = closed ? "OPENS AT LINE " + opensAt : std::string();
        for (MyButton* button : {buttons->sub1UpgradeBttn, buttons->sub2UpgradeBttn})
            if (button) button->ToggleForLater(closed, note);
        buttons->closedNotice->gameObject().SetActive(closed);
        // The whole row is hidden where the scene has one, so the caption goes with the price;
        // otherwise only the price text is switched.
        if (buttons->ticketPriceRow) {
            buttons->ticketPriceRow->SetActive(!closed);
        } else if (prices[n]) {
            prices[n]->gameObject().SetActive(!closed);
        }
    }
}

// ---- income ----

GateManager::Income GateManager::IncomeOf(const GateLevel& levels, int openBooths) {
    // Uses only its arguments and the value table. Income is the slower of arrival and service,
    // times the average ticket price: with 0.4 guests arriving per second, booths taking 4 and 5
    // seconds (0.25 + 0.2 = 0.45) and prices of 10 and 20, it is 0.4 × 15 = 6 per second.
    Income income;
    const StGateUpgrade* sizeRow = ValueRow(levels.transportSizeLvl);
    const StGateUpgrade* speedRow = ValueRow(levels.transportSpeedLvl);
    const int minC = sizeRow && sizeRow->MinMaxCustomer.size() >= 2 ? sizeRow->MinMaxCustomer[0] : 0;
    const int maxC = sizeRow && sizeRow->MinMaxCustomer.size() >= 2 ? sizeRow->MinMaxCustomer[1] : 0;
    // The division is between integers, so a range of 2 to 5 gives 3 and not 3.5.
    const float avg = static_cast<float>((minC + maxC) / 2);
    const float freq = speedRow && speedRow->CarFrequency.size() >= 2 ? speedRow->CarFrequency[1] : 0.0f;
    // Guests per vehicle over the seconds one vehicle takes: half a second per guest, plus the
    // second frequency value and 3. An average of 4 and a frequency of 5 give 4 / (2 + 8) = 0.4
    // per second.
    income.arrival = (1.0f / (avg * 0.5f + (freq + 3.0f))) * avg;

    IdleNumber prices(0, 0);
    int k = 0;
    for (int i = 0; i < openBooths && i < 3; ++i) {
        const StGateUpgrade* cdRow = ValueRow(levels.boothCdTimeLvl[i]);
        const StGateUpgrade* priceRow = ValueRow(levels.boothPriceLvl[i]);
        if (cdRow) income.service += 1.0f / cdRow->BoothCdTime;
        if (priceRow) prices = prices + BoothColumns::Price(*priceRow, i);
        ++k;
    }
    // Without an open booth the gate earns nothing (and the average price would be 0 / 0).
    if (k > 0) income.profit = IdleNumber(std::min(income.arrival, income.service), 0) * (prices / IdleNumber(k, 0));
    return income;
}

void GateManager::CalculateProfit() {
    if (!gateLvlData) return;
    int open = 0;
    for (int i = 0; i < static_cast<int>(boothList.size()) && i < 3; ++i) {
        Booth* booth = boothList[i];
        // Counting stops at the first closed or missing booth, because IncomeOf takes a count and
        // reads booths 0 up to it; a gap would pair the count with the wrong booths.
        if (!booth || !booth->gameObject().activeSelf()) break;
        ++open;
    }
    const Income income = IncomeOf(*gateLvlData, open);
    Log::Info(FloatText(income.arrival));
    Log::Info(FloatText(income.service));

    IdleNumber profit = income.profit;
    if (isX2) profit = profit * IdleNumber(2, 0);
    // The bonus multiplies the doubled figure, so currentProfit and the panel text both carry the
    // two factors.
    profit = Franchise::WithIncomeBonus(profit);
    if (AreaUILevel::Instance) AreaUILevel::Instance->UpdateGateProfitPerSec(profit.ToString() + "/s");
    currentProfit = profit.getValue();
}

void GateManager::x2ProfitReward() {
    // The flag stays set until normalProfit, so recomputations after later purchases are doubled
    // too.
    isX2 = true;
    CalculateProfit();
}

void GateManager::normalProfit() {
    isX2 = false;
    CalculateProfit();
}

}  // namespace game
