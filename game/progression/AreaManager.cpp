/*
 * Carries one area from its saved levels to a working stall with an income figure. LoadData takes
 * the save record, Init falls back to a record of its own if there is none, and
 * SetStructuresUpgrade then pushes the levels into the scene before marking set-up finished. A
 * purchase checks that a next level exists, pays, raises the level in the record, applies it and
 * saves. The apply methods serve both paths; while set-up is unfinished they leave the income
 * alone, so it is computed once at the end. CalculateProfit reads the stall as well as the record,
 * so the stall has to be updated first.
 */
#include "game/hud/RewardBeat.h"
#include "game/hud/RewardedAdRequest.h"
#include "game/progression/AreaManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/camera/CameraSystem.h"
#include "game/data/AreaDataManager.h"
#include "game/economy/UserLevel.h"
#include "game/flow/GameManager.h"
#include "game/park/RewardSight.h"
#include "game/park/Stall.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/persistence/GameData.h"
#include "game/progression/AreaUIButton.h"
#include "game/progression/AreaUILevel.h"
#include "game/progression/AreaUIPrice.h"
#include "game/progression/DecorationQueue.h"
#include "game/progression/Franchise.h"
#include "game/progression/GateManager.h"
#include "game/progression/MyButton.h"
#include "game/progression/UpgradePayment.h"
#include "game/services/AdsService.h"
#include "game/services/SoundEvents.h"
#include "game/services/UiSound.h"

namespace game {
namespace {

using engine::Log;
using Data = AreaDataManager;

// Counts as level 0 while there is no UserLevel, which keeps China and Mexico out of reach.
int PlayerLevel() {
    return UserLevel::Instance ? UserLevel::Instance->level : 0;
}

// A missing row and an empty row both mean that the stall has no such level. The upgrade handler
// and the maximum check share this test, so they agree on where the table ends.
bool StallInfoEnds(int id, int lvl) {
    const std::vector<float>* info = Data::GetStallInfo(id, lvl);
    return !info || info->empty();
}

// The save record of area `id`; none for an id the save does not have.
StallLevel* RecordOf(GameData& data, int id) {
    // The pointer leads into `data` itself, so a level raised through it changes the loaded save
    // directly, and `data` must outlive its use.
    switch (id) {
        case 0:
            return &data.japanStall;
        case 1:
            return &data.chinaStall;
        case 2:
            return &data.mexicoStall;
        default:
            return nullptr;
    }
}

}  // namespace

// ---- start-up ----

void AreaManager::Start() {
    // The two boost callbacks are handed over here, so the doubled income can be switched on or
    // off without set-up knowing how profit is computed.
    setup_.Start([this] { x2ProfitReward(); }, [this] { normalProfit(); },
                 "CAN NOT RUN FLOW FOR AREA " + std::to_string(Id));
}

void AreaManager::OnDisable() {
    setup_.Disconnect();
}

void AreaManager::LoadData(GameData& data) {
    StallLevel* record = RecordOf(data, Id);
    if (record) {
        // The record is turned into JSON only for the log line.
        nlohmann::ordered_json json = *record;
        Log::Info("Load Area Data " + std::to_string(Id) + " " + json.dump());
    } else {
        Log::Warning("Load Area Data " + std::to_string(Id) + " has no record in the save");
    }
    // Assigned before set-up starts listening, because Init is what set-up runs and it replaces a
    // null record with default levels. An id without a record stores null here and takes that
    // path.
    stallLvlData = record;
    setup_.ListenForPlayerData();
}

void AreaManager::SaveData(GameData& data) {
    // When the levels came from this same save, the copy writes the record onto itself. It matters
    // when the manager runs on its own record or is given another GameData: the levels then have
    // to be carried over.
    StallLevel* record = RecordOf(data, Id);
    if (record && stallLvlData) *record = *stallLvlData;
}

void AreaManager::Init() {
    // Nothing below runs when set-up refuses to begin, so the levels are not applied a second time
    // through here.
    if (!setup_.Begin()) {
        Log::Warning("AREA FINISH SETUP " + std::to_string(Id));
        return;
    }
    // Without a save the area starts from default levels. Japan has to be marked open by hand,
    // since it has no construction site through which the player could open it. The pointer stays
    // good because the record lives inside this manager, which cannot be copied.
    if (!stallLvlData) {
        ownLevels_.emplace();
        if (Id == 0) ownLevels_->isUnlocked = true;
        stallLvlData = &*ownLevels_;
    }
    // The panel shows the levels and prices straight away; the stall and the decorations follow
    // when the scheduled step runs.
    if (AreaUILevel::Instance) AreaUILevel::Instance->UpdateArealUI(Id, *stallLvlData);
    if (AreaUIPrice::Instance) AreaUIPrice::Instance->UpdateArealUI(Id, *stallLvlData);
    if (AreaUIButton::Instance) AreaUIButton::Instance->UpdateAreaUIButtons(Id, *stallLvlData);
    setup_.ScheduleApply([this] { SetStructuresUpgrade(); });
}

// Needs a record, which Init guarantees before scheduling this. The levels go to the stall first,
// the queued decorations are built next, and the profit comes last, when the stall's price and
// service time include all bonuses.
void AreaManager::SetStructuresUpgrade() {
    StallLevel& levels = *stallLvlData;
    ApplyUnlockedEfect(levels.isUnlocked);
    ApplyTicketPriceUpgrade(levels.foodPriceLvl);
    ApplyStallCdTimeUpgrade(levels.stallCdTimeLvl);
    ApplyStallUpgrade(levels.stallLvl, true);
    ApplyCustomerSpeedUpgrade(levels.customerSpeedLvl);
    ApplyQueueUpgrade(levels.stallQueueSizeLvl);
    ApplyDecor1Upgrade(levels.decorlvl[0]);
    ApplyDecor2Upgrade(levels.decorlvl[1]);
    ApplyDecor3Upgrade(levels.decorlvl[2]);
    ApplyDecor4Upgrade(levels.decorlvl[3]);
    ApplyDecorBuildingQueue(true);
    // Japan is left out because it is open from the start; only a restored China or Mexico has to
    // be reported to the gate.
    if (levels.isUnlocked && Id != 0 && gateManager) gateManager->UpdateNextAvailableStalls();
    CalculateProfit();
    // From here on the apply methods recompute the profit themselves. Finishing earlier would make
    // each call above run its own computation on a half-restored stall.
    setup_.Finish();
    Log::Warning("AREA " + std::to_string(Id) + " FINISH SETUP");
    if (GameManager::instance) GameManager::instance->callbackWhenAreaLoadDone();
}

// ---- purchases ----

void AreaManager::FinishPurchase(const char* logLine) {
    // Only the texts: the buttons follow the next wallet change, or a maximum just found.
    if (AreaUILevel::Instance) AreaUILevel::Instance->UpdateArealUI(Id, *stallLvlData);
    if (AreaUIPrice::Instance) AreaUIPrice::Instance->UpdateArealUI(Id, *stallLvlData);
    PlayUiSound(&SoundEvents::upgrade);
    Log::Info(logLine);
    // Saved last, after the level has been raised and applied, so the stored record already holds
    // the purchase.
    if (DataPersistenceManager::instance) DataPersistenceManager::instance->SaveCertainObj(this);
}

// The nine upgrade handlers share this shape. The next level is checked before paying, so a maxed
// upgrade costs nothing, and a refused payment leaves the record untouched. At level 4, for
// example, row 5 must exist, the cost of row 5 is charged, and only then does the record say 5.
void AreaManager::OnClickMainUpgrade1() {
    if (!stallLvlData) return;
    const int lvl = stallLvlData->foodPriceLvl;
    if (Data::GetFoodPrice(Id, lvl + 1).Value == 0.0) return;
    if (!TryPay(Data::GetFoodPrice_Cost(Id, lvl + 1))) return;
    stallLvlData->foodPriceLvl += 1;
    ApplyTicketPriceUpgrade(stallLvlData->foodPriceLvl);
    FinishPurchase("UPGRADE TICKET PRICE");
}

void AreaManager::OnClickMainUpgrade2() {
    if (!stallLvlData) return;
    const int lvl = stallLvlData->stallCdTimeLvl;
    if (Data::GetCookingSpeed(Id, lvl + 1) == 0.0f) return;
    if (!TryPay(Data::GetCookingSpeed_Cost(Id, lvl + 1))) return;
    stallLvlData->stallCdTimeLvl += 1;
    ApplyStallCdTimeUpgrade(stallLvlData->stallCdTimeLvl);
    FinishPurchase("UPGRADE CD TIME");
}

void AreaManager::OnClickMainUpgrade3() {
    if (!stallLvlData) return;
    const int lvl = stallLvlData->stallLvl;
    // The stall's levels are rows of figures rather than single values, so the end of the table is
    // a missing or empty row instead of a zero.
    if (StallInfoEnds(Id, lvl + 1)) return;
    if (!TryPay(Data::GetStall_Cost(Id, lvl + 1))) return;
    stallLvlData->stallLvl += 1;
    ApplyStallUpgrade(stallLvlData->stallLvl, false);
    FinishPurchase("UPGRADE STALL");
}

void AreaManager::OnClickSubUpgrade1() {
    if (!stallLvlData) return;
    const int lvl = stallLvlData->customerSpeedLvl;
    if (Data::GetCustomerSpeed(Id, lvl + 1) == 0.0f) return;
    if (!TryPay(Data::GetCustomerSpeed_Cost(Id, lvl + 1))) return;
    // The level must be raised before it is applied: the profit takes the customer speed from the
    // record and not from the argument, so the reverse order would show the old income.
    stallLvlData->customerSpeedLvl += 1;
    ApplyCustomerSpeedUpgrade(stallLvlData->customerSpeedLvl);
    FinishPurchase("UPGRADE CUSTOMER FREQ");
}

void AreaManager::OnClickSubUpgrade2() {
    if (!stallLvlData) return;
    const int lvl = stallLvlData->stallQueueSizeLvl;
    if (Data::GetQueueSize(Id, lvl + 1) == 0) return;
    if (!TryPay(Data::GetQueueSize_Cost(Id, lvl + 1))) return;
    // The queue capacity is also read from the record, so applying before raising would leave the
    // queue at its old length.
    stallLvlData->stallQueueSizeLvl += 1;
    ApplyQueueUpgrade(stallLvlData->stallQueueSizeLvl);
    FinishPurchase("UPGRADE QUEUE");
}

void AreaManager::OnClickDecor1Upgrade() {
    if (!stallLvlData) return;
    const int lvl = stallLvlData->decorlvl[0];
    if (Data::GetDecor1Stat(Id, lvl + 1) == 0) return;
    if (!TryPay(Data::GetDecor1_Cost(Id, lvl + 1))) return;
    // `decorlvl` counts from 0 while the decorations count from 1, so decoration 1 is entry 0.
    stallLvlData->decorlvl[0] += 1;
    ApplyDecor1Upgrade(stallLvlData->decorlvl[0]);
    FinishPurchase("UPGRADE DECOR1");
}

void AreaManager::OnClickDecor2Upgrade() {
    if (!stallLvlData) return;
    const int lvl = stallLvlData->decorlvl[1];
    if (Data::GetDecor2Stat(Id, lvl + 1) == 0.0f) return;
    if (!TryPay(Data::GetDecor2_Cost(Id, lvl + 1))) return;
    stallLvlData->decorlvl[1] += 1;
    ApplyDecor2Upgrade(stallLvlData->decorlvl[1]);
    FinishPurchase("UPGRADE DECOR2");
}

void AreaManager::OnClickDecor3Upgrade() {
    if (!stallLvlData) return;
    const int lvl = stallLvlData->decorlvl[2];
    if (Data::GetDecor3Stat(Id, lvl + 1) == 0.0f) return;
    if (!TryPay(Data::GetDecor3_Cost(Id, lvl + 1))) return;
    stallLvlData->decorlvl[2] += 1;
    ApplyDecor3Upgrade(stallLvlData->decorlvl[2]);
    FinishPurchase("UPGRADE DECOR3");
}

void AreaManager::OnClickDecor4Upgrade() {
    if (!stallLvlData) return;
    const int lvl = stallLvlData->decorlvl[3];
    if (Data::GetDecor4Stat(Id, lvl + 1) == 0.0f) return;
    if (!TryPay(Data::GetDecor4_Cost(Id, lvl + 1))) return;
    stallLvlData->decorlvl[3] += 1;
    ApplyDecor4Upgrade(stallLvlData->decorlvl[3]);
    FinishPurchase("UPGRADE DECOR4");
}

void AreaManager::OnClickCloseDecorUpgradePopup() {
    // Decorations bought while the popup was open wait in the queue and are built when it closes.
    // Passing false tells this apart from the restore at start-up.
    ApplyDecorBuildingQueue(false);
}

// ---- where the area stands ----

int AreaManager::UnlockLevel() const {
    switch (Id) {
        case 1:
            return kChinaLevel;
        case 2:
            return kMexicoLevel;
        default:
            return 0;
    }
}

// At or above the required level exactly one of site and area shows. For China, level 19 hides
// both, level 20 shows the site, and level 20 with the area opened shows the area.
void AreaManager::ApplyUnlockedEfect(bool isUnlocked) {
    if (Id != 1 && Id != 2) return;
    if (PlayerLevel() >= UnlockLevel()) {
        if (Contruction) Contruction->SetActive(!isUnlocked);
        if (Area) Area->SetActive(isUnlocked);
    } else {
        // Out of reach, whatever the record says.
        if (Contruction) Contruction->SetActive(false);
        if (Area) Area->SetActive(false);
    }
}

// Shows the site once the player level is high enough; the area itself stays hidden until the
// advertisement has been watched. Nothing changes unless both objects are linked.
void AreaManager::UnlockNewLocation() {
    if (!Contruction || !Area || (Id != 1 && Id != 2)) return;
    if (PlayerLevel() < UnlockLevel()) return;
    Contruction->SetActive(true);
    Area->SetActive(false);
}

void AreaManager::OnClickUnlocked() {
    PlayAds();
}

void AreaManager::PlayAds() {
    RequestRewardedAd(
        serviceCallbacks_,
        [this] {
            // The record is marked before the gate is told and the save is written, so both see
            // the area as open. Quitting before the reward animation therefore does not lose the
            // opening.
            if (stallLvlData) stallLvlData->isUnlocked = true;
            if (gateManager) gateManager->UpdateNextAvailableStalls();
            if (DataPersistenceManager::instance) DataPersistenceManager::instance->SaveCertainObj(this);
            // Open (and saved) now; the site gives way where the player sees it, after the ad.
            engine::Ref<AreaManager> self(this);
            // The animation may end after this manager is gone, so the callback holds a checked
            // reference instead of a bare `this`.
            RewardBeat::Play([self] {
                if (self) self->adsCallBackWhenSuccess();
            });
        },
        {}, [this] { adsCallBackWhenFail(); });
}

// Only the visible half of the opening. The record was marked open when the advertisement
// succeeded, which is why the profit at the end is no longer held at 0.
void AreaManager::adsCallBackWhenSuccess() {
    // The site gives way with a burst where it stood, the scene's word of it and its sound.
    if (Contruction && openEffect) openEffect.Instantiate(nullptr, Contruction->transform().position() + glm::vec3(0, 1.5f, 0));
    if (Contruction) Contruction->SetActive(false);
    if (Area) Area->SetActive(true);
    if (onOpened) onOpened();
    PlayUiSound(&SoundEvents::newArea);
    CalculateProfit();  // it earns from now on: its panel, the park's total and the offline pay
}

void AreaManager::adsCallBackWhenFail() {
    Log::Warning("Can not Load Ads To Unlock New Location");
}

// ---- applying levels ----

void AreaManager::MarkMaxed(MyButton* AreaUpgradebttnGroup::*field, const std::string& logLine) {
    // The member pointer lets one method serve all nine buttons. An id without a panel skips the
    // toggle, and the log line is written either way.
    AreaUIButton* panels = AreaUIButton::Instance;
    if (panels && Id >= 0 && Id < static_cast<int>(panels->areaBttnGroupList.size())) {
        if (MyButton* button = panels->areaBttnGroupList[Id].*field) button->ToggleMaxOutButton(true);
    }
    if (panels && stallLvlData) panels->UpdateAreaUIButtons(Id, *stallLvlData);
    Log::Info(logLine);
}

// The maximum test looks one level ahead, so it holds both after buying the last level and when a
// save already at the last level is restored.
void AreaManager::ApplyTicketPriceUpgrade(int lvl) {
    if (stall) stall->UpdateTicketPrice(Data::GetFoodPrice(Id, lvl));
    if (finishSetup()) CalculateProfit();
    if (Data::GetFoodPrice(Id, lvl + 1).Value == 0.0)
        MarkMaxed(&AreaUpgradebttnGroup::main1UpgradeBttn, "Max ticket price");
}

void AreaManager::ApplyStallCdTimeUpgrade(int lvl) {
    if (stall) stall->UpdateStandCdTime(Data::GetCookingSpeed(Id, lvl));
    if (finishSetup()) CalculateProfit();
    if (Data::GetCookingSpeed(Id, lvl + 1) == 0.0f)
        MarkMaxed(&AreaUpgradebttnGroup::main2UpgradeBttn, "Max cd time");
}

void AreaManager::ApplyStallUpgrade(int lvl, bool isInit) {
    const std::vector<float>* info = Data::GetStallInfo(Id, lvl);
    // A row with fewer than four figures is not passed on; the stall keeps what it had and a
    // warning is logged. The profit is still refreshed from those values.
    if (stall && info && info->size() >= 4) {
        stall->UpgradeStall(*info, isInit);
    } else if (stall) {
        Log::Warning("Area " + std::to_string(Id) + " has no stall row for level " + std::to_string(lvl));
    }
    if (finishSetup()) CalculateProfit();
    if (StallInfoEnds(Id, lvl + 1)) MarkMaxed(&AreaUpgradebttnGroup::main3UpgradeBttn, "Max stall");
}

void AreaManager::ApplyCustomerSpeedUpgrade(int lvl) {
    if (stall) stall->UpdateGuestSpeed(Data::GetCustomerSpeed(Id, lvl));
    if (finishSetup()) CalculateProfit();
    if (Data::GetCustomerSpeed(Id, lvl + 1) == 0.0f)
        MarkMaxed(&AreaUpgradebttnGroup::sub1UpgradeBttn, "Max customer speed");
}

void AreaManager::ApplyQueueCapacity() {
    // The queue-size upgrade's places plus decoration 1's, whichever was bought last.
    if (stall && stallLvlData)
        stall->UpgradeLaneNLine(Data::GetQueueSize(Id, stallLvlData->stallQueueSizeLvl) +
                                Data::GetDecor1Stat(Id, stallLvlData->decorlvl[0]));
}

// `lvl` serves only the maximum test here. The queue estimate does not enter the income, so no
// profit is computed.
void AreaManager::ApplyQueueUpgrade(int lvl) {
    ApplyQueueCapacity();
    if (Data::GetQueueSize(Id, lvl + 1) == 0) MarkMaxed(&AreaUpgradebttnGroup::sub2UpgradeBttn, "Max queue");
}

void AreaManager::ApplyDecor1Upgrade(int lvl) {
    ApplyQueueCapacity();
    QueueBoughtDecoration(decalStructureBuildQueue, decorList, 0, lvl);
    // Extra queue lines do not change the income estimate.
    if (Data::GetDecor1Stat(Id, lvl + 1) == 0)
        MarkMaxed(&AreaUpgradebttnGroup::decor1UpgradeBttn, "Max decor 1");
}

void AreaManager::ApplyDecor2Upgrade(int lvl) {
    // Decorations 2 and 3 both raise the price through this call and differ in the last argument,
    // 1 here and 2 there.
    if (stall) stall->UpdateTicketPricePercentage(Data::GetDecor2Stat(Id, lvl), 1);
    QueueBoughtDecoration(decalStructureBuildQueue, decorList, 1, lvl);
    if (finishSetup()) CalculateProfit();
    if (Data::GetDecor2Stat(Id, lvl + 1) == 0.0f)
        MarkMaxed(&AreaUpgradebttnGroup::decor2UpgradeBttn, "Max decor 2");
}

void AreaManager::ApplyDecor3Upgrade(int lvl) {
    if (stall) stall->UpdateTicketPricePercentage(Data::GetDecor3Stat(Id, lvl), 2);
    QueueBoughtDecoration(decalStructureBuildQueue, decorList, 2, lvl);
    if (finishSetup()) CalculateProfit();
    if (Data::GetDecor3Stat(Id, lvl + 1) == 0.0f)
        MarkMaxed(&AreaUpgradebttnGroup::decor3UpgradeBttn, "Max decor 3");
}

void AreaManager::ApplyDecor4Upgrade(int lvl) {
    // Changes the stall's service time, which the income formula reads, so it has to come before
    // the profit.
    if (stall) stall->UpdateCDTimerPercentage(Data::GetDecor4Stat(Id, lvl));
    QueueBoughtDecoration(decalStructureBuildQueue, decorList, 3, lvl);
    if (finishSetup()) CalculateProfit();
    if (Data::GetDecor4Stat(Id, lvl + 1) == 0.0f)
        MarkMaxed(&AreaUpgradebttnGroup::decor4UpgradeBttn, "Max decor 4");
}

void AreaManager::ApplyDecorBuildingQueue(bool isInit) {
    BuildQueuedDecorations(decalStructureBuildQueue, isInit);
}

// ---- income ----

bool AreaManager::CountsForIncome() const {
    // Japan counts even without a record; the other areas need one that says they are open.
    return Id == 0 || (stallLvlData && stallLvlData->isUnlocked);
}

IdleNumber AreaManager::IncomeOf(float customerSpeed, float serviceSeconds, const IdleNumber& price) {
    // Quicker guests walk the way to the stand in less time.
    const float walk = customerSpeed > 0.0f ? kWalkSecondsPerSpeed / customerSpeed : kWalkSecondsPerSpeed;
    // One guest takes the walk plus the service. At speed 2 the walk is 3.365 / 2 = 1.6825 s; with
    // 0.3175 s of service that makes 2 s, or 0.5 guests per second, so a price of 100 earns 50 per
    // second. A speed of 0 or less walks as at speed 1, which avoids dividing by zero.
    const float rate = 1.0f / (walk + serviceSeconds);
    return IdleNumber(rate, 0) * price;
}

void AreaManager::CalculateProfit() {
    // Can be called before set-up is done, for example by a boost. It then leaves `currentProfit`
    // as it was.
    if (!stall || !stallLvlData) return;
    const float speed = Data::GetCustomerSpeed(Id, stallLvlData->customerSpeedLvl);
    IdleNumber profit = IncomeOf(speed, stall->currentCDTimer, stall->currentTicketPrice);
    // Doubling comes before the franchise bonus, and both are part of the panel text and of
    // `currentProfit`.
    if (isX2) profit = profit * IdleNumber(2, 0);
    profit = Franchise::WithIncomeBonus(profit);
    // A closed area earns nothing and says so: its panel must not promise an income it lacks.
    const bool earning = CountsForIncome();
    if (AreaUILevel::Instance)
        AreaUILevel::Instance->UpdateAreaProfitPerSec(Id, (earning ? profit.ToString() : std::string("0")) + "/s");
    // The reward sights follow the price even while the area is closed, because a price does not
    // depend on whether the area earns.
    for (RewardSight* sight : rewardSightList) {
        if (sight) sight->SetPrice(stall->currentTicketPrice);
    }
    currentProfit = earning ? profit.getValue() : 0.0;
}

void AreaManager::x2ProfitReward() {
    // The flag is kept even if the profit cannot be computed yet, so a boost that starts early is
    // included once set-up computes it.
    isX2 = true;
    CalculateProfit();
}

void AreaManager::normalProfit() {
    isX2 = false;
    CalculateProfit();
}

}  // namespace game
