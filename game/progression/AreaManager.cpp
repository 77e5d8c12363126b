#include "game/progression/AreaManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include <glm/vec3.hpp>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/camera/CameraSystem.h"
#include "game/data/AreaDataManager.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UserLevel.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneLoader.h"
#include "game/hud/UIManager.h"
#include "game/park/RewardSight.h"
#include "game/park/Stall.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/persistence/GameData.h"
#include "game/progression/AreaUIButton.h"
#include "game/progression/AreaUILevel.h"
#include "game/progression/AreaUIPrice.h"
#include "game/progression/GateManager.h"
#include "game/progression/MyButton.h"
#include "game/services/AdsService.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundEvents.h"

namespace game {
namespace {

using engine::Log;
using Data = AreaDataManager;

void PlaySound(const engine::EventReference SoundEvents::*sound) {
    if (AudioManager::instance && SoundEvents::instance) {
        AudioManager::instance->PlayOneShot(SoundEvents::instance->*sound, glm::vec3(0.0f));
    }
}

int PlayerLevel() {
    return UserLevel::Instance ? UserLevel::Instance->level : 0;
}

bool StallInfoEnds(int id, int lvl) {
    const std::vector<float>* info = Data::GetStallInfo(id, lvl);
    return !info || info->empty();
}

// The save record of area `id`; none for an id the save does not have.
StallLevel* RecordOf(GameData& data, int id) {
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
    if (UIManager::Instance) {
        x2Connection_ = UIManager::Instance->OnX2Money.Subscribe([this] { x2ProfitReward(); }, this);
        x2EndConnection_ = UIManager::Instance->OnFinishX2Money.Subscribe([this] { normalProfit(); }, this);
    }
    // A set-up that already began (the save loaded before this first frame) needs no fallback.
    if (beginSetup) return;
    fallback_ = StartCoroutine(TestInit());
    fallbackRunning_ = true;
}

void AreaManager::OnDisable() {
    x2Connection_.Disconnect();
    x2EndConnection_.Disconnect();
    loadedConnection_.Disconnect();
}

void AreaManager::LoadData(GameData& data) {
    StallLevel* record = RecordOf(data, Id);
    if (record) {
        nlohmann::ordered_json json = *record;
        Log::Info("Load Area Data " + std::to_string(Id) + " " + json.dump());
    } else {
        Log::Warning("Load Area Data " + std::to_string(Id) + " has no record in the save");
    }
    stallLvlData = record;
    if (GameManager::instance) {
        loadedConnection_ = GameManager::instance->LoadPlayerDataDone.Subscribe([this] { Init(); }, this);
        // The wallet and the level usually load first; their event then came before this
        // subscription, and the set-up starts here instead of waiting for the fallback.
        if (GameManager::instance->playerDataLoaded() && !beginSetup) Init();
    }
}

void AreaManager::SaveData(GameData& data) {
    StallLevel* record = RecordOf(data, Id);
    if (record && stallLvlData) *record = *stallLvlData;
}

engine::Routine AreaManager::TestInit() {
    co_await engine::WaitForSecondsRealtime{GateManager::kFallbackSeconds};
    fallbackRunning_ = false;
    Log::Warning("CAN NOT RUN FLOW FOR AREA " + std::to_string(Id));
    Init();
}

void AreaManager::Init() {
    if (beginSetup) {
        Log::Warning("AREA FINISH SETUP " + std::to_string(Id));
        return;
    }
    if (fallbackRunning_) {
        StopCoroutine(fallback_);
        fallbackRunning_ = false;
    }
    beginSetup = true;
    if (!stallLvlData) {
        ownLevels_.emplace();
        if (Id == 0) ownLevels_->isUnlocked = true;
        stallLvlData = &*ownLevels_;
    }
    if (AreaUILevel::Instance) AreaUILevel::Instance->UpdateArealUI(Id, *stallLvlData);
    if (AreaUIPrice::Instance) AreaUIPrice::Instance->UpdateArealUI(Id, *stallLvlData);
    if (AreaUIButton::Instance) AreaUIButton::Instance->UpdateAreaUIButtons(Id, *stallLvlData);
    CancelInvoke("SetStructuresUpgrade");
    Invoke("SetStructuresUpgrade", SceneLoader::SetUpDelay(GateManager::kSetupDelaySeconds),
           [this] { SetStructuresUpgrade(); });
}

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
    if (levels.isUnlocked && Id != 0 && gateManager) gateManager->UpdateNextAvailableStalls();
    CalculateProfit();
    finishSetup = true;
    Log::Warning("AREA " + std::to_string(Id) + " FINISH SETUP");
    if (GameManager::instance) GameManager::instance->callbackWhenAreaLoadDone();
}

// ---- purchases ----

bool AreaManager::TryPay(const std::optional<IdleNumber>& price) {
    GoldManager* wallet = GoldManager::instance;
    if (!price || !wallet) return false;
    if (!(wallet->currentGold > *price)) return false;
    wallet->RemoveGold(*price);
    return true;
}

void AreaManager::FinishPurchase(const char* logLine) {
    // Only the texts: the buttons follow the next wallet change, or a maximum just found.
    if (AreaUILevel::Instance) AreaUILevel::Instance->UpdateArealUI(Id, *stallLvlData);
    if (AreaUIPrice::Instance) AreaUIPrice::Instance->UpdateArealUI(Id, *stallLvlData);
    PlaySound(&SoundEvents::upgrade);
    Log::Info(logLine);
    if (DataPersistenceManager::instance) DataPersistenceManager::instance->SaveCertainObj(this);
}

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
    stallLvlData->customerSpeedLvl += 1;
    ApplyCustomerSpeedUpgrade(stallLvlData->customerSpeedLvl);
    FinishPurchase("UPGRADE CUSTOMER FREQ");
}

void AreaManager::OnClickSubUpgrade2() {
    if (!stallLvlData) return;
    const int lvl = stallLvlData->stallQueueSizeLvl;
    if (Data::GetQueueSize(Id, lvl + 1) == 0) return;
    if (!TryPay(Data::GetQueueSize_Cost(Id, lvl + 1))) return;
    stallLvlData->stallQueueSizeLvl += 1;
    ApplyQueueUpgrade(stallLvlData->stallQueueSizeLvl);
    FinishPurchase("UPGRADE QUEUE");
}

void AreaManager::OnClickDecor1Upgrade() {
    if (!stallLvlData) return;
    const int lvl = stallLvlData->decorlvl[0];
    if (Data::GetDecor1Stat(Id, lvl + 1) == 0) return;
    if (!TryPay(Data::GetDecor1_Cost(Id, lvl + 1))) return;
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
    if (CameraSystem::Instance) CameraSystem::Instance->SetActiveCam(false);
    auto onRewarded = [this] {
        if (stallLvlData) stallLvlData->isUnlocked = true;
        if (gateManager) gateManager->UpdateNextAvailableStalls();
        if (DataPersistenceManager::instance) DataPersistenceManager::instance->SaveCertainObj(this);
        adsCallBackWhenSuccess();
    };
    auto onAdClosed = [] {
        if (CameraSystem::Instance) CameraSystem::Instance->SetActiveCam(true);
    };
    auto onFail = [this] {
        if (CameraSystem::Instance) CameraSystem::Instance->SetActiveCam(true);
        adsCallBackWhenFail();
    };
    // Without the ads service no advertisement can be ready: the same as a failed request.
    if (!AdsService::instance) {
        onFail();
        return;
    }
    AdsService::instance->ShowRewardAds(onRewarded, onAdClosed, onFail);
}

void AreaManager::adsCallBackWhenSuccess() {
    if (Contruction) Contruction->SetActive(false);
    if (Area) Area->SetActive(true);
}

void AreaManager::adsCallBackWhenFail() {
    Log::Warning("Can not Load Ads To Unlock New Location");
}

// ---- applying levels ----

void AreaManager::MarkMaxed(MyButton* AreaUpgradebttnGroup::*field, const std::string& logLine) {
    AreaUIButton* panels = AreaUIButton::Instance;
    if (panels && Id >= 0 && Id < static_cast<int>(panels->areaBttnGroupList.size())) {
        if (MyButton* button = panels->areaBttnGroupList[Id].*field) button->ToggleMaxOutButton(true);
    }
    if (panels && stallLvlData) panels->UpdateAreaUIButtons(Id, *stallLvlData);
    Log::Info(logLine);
}

void AreaManager::ApplyTicketPriceUpgrade(int lvl) {
    if (stall) stall->UpdateTicketPrice(Data::GetFoodPrice(Id, lvl));
    if (finishSetup) CalculateProfit();
    if (Data::GetFoodPrice(Id, lvl + 1).Value == 0.0)
        MarkMaxed(&AreaUpgradebttnGroup::main1UpgradeBttn, "Max ticket price");
}

void AreaManager::ApplyStallCdTimeUpgrade(int lvl) {
    if (stall) stall->UpdateStandCdTime(Data::GetCookingSpeed(Id, lvl));
    if (finishSetup) CalculateProfit();
    if (Data::GetCookingSpeed(Id, lvl + 1) == 0.0f)
        MarkMaxed(&AreaUpgradebttnGroup::main2UpgradeBttn, "Max cd time");
}

void AreaManager::ApplyStallUpgrade(int lvl, bool isInit) {
    const std::vector<float>* info = Data::GetStallInfo(Id, lvl);
    if (stall && info && info->size() >= 4) {
        stall->UpgradeStall(*info, isInit);
    } else if (stall) {
        Log::Warning("Area " + std::to_string(Id) + " has no stall row for level " + std::to_string(lvl));
    }
    if (finishSetup) CalculateProfit();
    if (StallInfoEnds(Id, lvl + 1)) MarkMaxed(&AreaUpgradebttnGroup::main3UpgradeBttn, "Max stall");
}

void AreaManager::ApplyCustomerSpeedUpgrade(int lvl) {
    if (stall) stall->UpdateGuestSpeed(Data::GetCustomerSpeed(Id, lvl));
    if (finishSetup) CalculateProfit();
    if (Data::GetCustomerSpeed(Id, lvl + 1) == 0.0f)
        MarkMaxed(&AreaUpgradebttnGroup::sub1UpgradeBttn, "Max customer speed");
}

void AreaManager::ApplyQueueUpgrade(int lvl) {
    if (stall) stall->UpgradeLaneNLine(Data::GetQueueSize(Id, lvl));
    if (Data::GetQueueSize(Id, lvl + 1) == 0) MarkMaxed(&AreaUpgradebttnGroup::sub2UpgradeBttn, "Max queue");
}

void AreaManager::QueueDecoration(int index, int lvl) {
    if (lvl < 2 || index >= static_cast<int>(decorList.size())) return;
    engine::GameObject* decoration = decorList[index];
    if (!decoration || decoration->activeSelf()) return;
    if (std::find(decalStructureBuildQueue.begin(), decalStructureBuildQueue.end(), decoration) !=
        decalStructureBuildQueue.end())
        return;
    decalStructureBuildQueue.push_back(decoration);
}

void AreaManager::ApplyDecor1Upgrade(int lvl) {
    if (stall) stall->AddAditionalLine(Data::GetDecor1Stat(Id, lvl));
    QueueDecoration(0, lvl);
    // Extra queue lines do not change the income estimate.
    if (Data::GetDecor1Stat(Id, lvl + 1) == 0)
        MarkMaxed(&AreaUpgradebttnGroup::decor1UpgradeBttn, "Max decor 1");
}

void AreaManager::ApplyDecor2Upgrade(int lvl) {
    if (stall) stall->UpdateTicketPricePercentage(Data::GetDecor2Stat(Id, lvl), 1);
    QueueDecoration(1, lvl);
    if (finishSetup) CalculateProfit();
    if (Data::GetDecor2Stat(Id, lvl + 1) == 0.0f)
        MarkMaxed(&AreaUpgradebttnGroup::decor2UpgradeBttn, "Max decor 2");
}

void AreaManager::ApplyDecor3Upgrade(int lvl) {
    if (stall) stall->UpdateTicketPricePercentage(Data::GetDecor3Stat(Id, lvl), 2);
    QueueDecoration(2, lvl);
    if (finishSetup) CalculateProfit();
    if (Data::GetDecor3Stat(Id, lvl + 1) == 0.0f)
        MarkMaxed(&AreaUpgradebttnGroup::decor3UpgradeBttn, "Max decor 3");
}

void AreaManager::ApplyDecor4Upgrade(int lvl) {
    if (stall) stall->UpdateCDTimerPercentage(Data::GetDecor4Stat(Id, lvl));
    QueueDecoration(3, lvl);
    if (finishSetup) CalculateProfit();
    if (Data::GetDecor4Stat(Id, lvl + 1) == 0.0f)
        MarkMaxed(&AreaUpgradebttnGroup::decor4UpgradeBttn, "Max decor 4");
}

void AreaManager::ApplyDecorBuildingQueue(bool isInit) {
    if (decalStructureBuildQueue.empty()) return;
    for (engine::GameObject* decoration : decalStructureBuildQueue) {
        if (!decoration || decoration->activeSelf()) continue;
        if (isInit) {
            decoration->SetActive(true);
            continue;
        }
        engine::Ref<engine::GameObject> target(decoration);
        engine::Tween::Scale(decoration->transform(), glm::vec3(1.0f), GateManager::kDecorScaleInSeconds)
            .SetLink(*decoration)
            .OnComplete([target] {
                if (target) target->SetActive(true);
            });
    }
    if (!isInit) PlaySound(&SoundEvents::decorNotice);
    decalStructureBuildQueue.clear();
}

// ---- income ----

bool AreaManager::CountsForIncome() const {
    return Id == 0 || (stallLvlData && stallLvlData->isUnlocked);
}

IdleNumber AreaManager::IncomeOf(float customerSpeed, float serviceSeconds, const IdleNumber& price) {
    const float rate = 1.0f / (customerSpeed * kWalkSecondsPerSpeed + serviceSeconds);
    return IdleNumber(rate, 0) * price;
}

void AreaManager::CalculateProfit() {
    if (!stall || !stallLvlData) return;
    const float speed = Data::GetCustomerSpeed(Id, stallLvlData->customerSpeedLvl);
    IdleNumber profit = IncomeOf(speed, stall->currentCDTimer, stall->currentTicketPrice);
    if (isX2) profit = profit * IdleNumber(2, 0);
    // A closed area shows what it would earn.
    if (AreaUILevel::Instance) AreaUILevel::Instance->UpdateAreaProfitPerSec(Id, profit.ToString() + "/s");
    for (RewardSight* sight : rewardSightList) {
        if (sight) sight->SetPrice(stall->currentTicketPrice);
    }
    currentProfit = CountsForIncome() ? profit.getValue() : 0.0;
}

void AreaManager::x2ProfitReward() {
    isX2 = true;
    CalculateProfit();
}

void AreaManager::normalProfit() {
    isX2 = false;
    CalculateProfit();
}

}  // namespace game
