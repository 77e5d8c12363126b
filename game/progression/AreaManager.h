#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/economy/IdleNumber.h"
#include "game/park/ObjectTemplate.h"
#include "game/persistence/IDataPersistence.h"
#include "game/persistence/StallLevel.h"
#include "game/progression/UpgradeSetup.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

struct AreaUpgradebttnGroup;
class GateManager;
class MyButton;
class RewardSight;
class Stall;

// Owns the upgrade levels of one food area (Id 0 Japan, 1 China, 2 Mexico) and turns them
// into the area's behaviour: restores and applies the saved levels at start-up, sells the
// upgrades behind the area panel's buttons, shows the area or its construction site by the
// player level, opens the area after a rewarded advertisement, and computes the area's income
// per second for the panel and for the offline earnings.
class AreaManager : public engine::Component, public IDataPersistence {
public:
    int Id = 0;                                  // 0 Japan, 1 China, 2 Mexico; set by the scene
    int& areaId = Id;                            // the same id under the name the flow code reads
    GateManager* gateManager = nullptr;          // told when this area opens
    std::vector<RewardSight*> rewardSightList;   // their reward follows the stall's price
    Stall* stall = nullptr;                      // the area's food stall
    std::vector<engine::GameObject*> decorList;  // decorations 1 to 4; hidden until level 2
    engine::GameObject* Contruction = nullptr;   // construction site; none for Japan
    engine::GameObject* Area = nullptr;          // the area's own content
    engine::Button* ContructionBtn = nullptr;    // the construction site's button
    // The moment the area opens: an effect where the site stood and what the scene does to
    // announce it (a banner); both optional.
    ObjectTemplate openEffect;
    std::function<void()> onOpened;
    // The area's save record in the loaded GameData, or a record of the manager's own when
    // set-up had to start without a save.
    StallLevel* stallLvlData = nullptr;
    bool isX2 = false;         // the doubled-income boost is running
    // Gold per second from the last profit computation; 0 for a China or Mexico area not yet open.
    double currentProfit = 0.0;
    std::vector<engine::GameObject*> decalStructureBuildQueue;  // decorations bought, not yet shown

    static constexpr int kChinaLevel = 20;   // player level that brings China within reach
    static constexpr int kMexicoLevel = 45;  // player level that brings Mexico within reach
    // Walking time to the stand at customer speed 1 in the profit estimate, seconds.
    static constexpr float kWalkSecondsPerSpeed = 3.365f;
    // Gold per second of a stall serving at `price` with a meal of `serviceSeconds` and guests
    // of `customerSpeed`, before the doubled-income boost: the figure of the area's panel.
    static IdleNumber IncomeOf(float customerSpeed, float serviceSeconds, const IdleNumber& price);

    AreaManager() = default;
    AreaManager(const AreaManager&) = delete;
    AreaManager& operator=(const AreaManager&) = delete;

    bool beginSetup() const { return setup_.begun(); }  // Init has begun
    // SetStructuresUpgrade has completed; profit is recomputed from then on.
    bool finishSetup() const { return setup_.finished(); }
    UpgradeSetupState setupState() const { return setup_.state(); }

    void Start() override;
    void OnDisable() override;

    void LoadData(GameData& data) override;
    void SaveData(GameData& data) override;

    void Init();
    void SetStructuresUpgrade();
    void x2ProfitReward();
    void normalProfit();

    void OnClickMainUpgrade1();
    void OnClickMainUpgrade2();
    void OnClickMainUpgrade3();
    void OnClickSubUpgrade1();
    void OnClickSubUpgrade2();
    void OnClickDecor1Upgrade();
    void OnClickDecor2Upgrade();
    void OnClickDecor3Upgrade();
    void OnClickDecor4Upgrade();
    void OnClickUnlocked();
    void OnClickCloseDecorUpgradePopup();

    void UnlockNewLocation();
    double GetProfit() const { return currentProfit; }
    Stall* GetTransportation() const { return stall; }

    void ApplyUnlockedEfect(bool isUnlocked);
    void ApplyTicketPriceUpgrade(int lvl);
    void ApplyStallCdTimeUpgrade(int lvl);
    void ApplyStallUpgrade(int lvl, bool isInit);
    void ApplyCustomerSpeedUpgrade(int lvl);
    // Sets the food queue to the queue-size upgrade's places plus decoration 1's extra places.
    void ApplyQueueCapacity();
    void ApplyQueueUpgrade(int lvl);
    void ApplyDecor1Upgrade(int lvl);
    void ApplyDecor2Upgrade(int lvl);
    void ApplyDecor3Upgrade(int lvl);
    void ApplyDecor4Upgrade(int lvl);
    void ApplyDecorBuildingQueue(bool isInit);
    void CalculateProfit();
    void PlayAds();
    void adsCallBackWhenSuccess();
    void adsCallBackWhenFail();

    // The player level that brings this area within reach; 0 for Japan (always open).
    int UnlockLevel() const;

private:
    // Steps 5 to 10 of every purchase once `level` has been raised and applied.
    void FinishPurchase(const char* logLine);
    // The maximum state of this area's button `field`, the area button refresh and the
    // maximum log line.
    void MarkMaxed(MyButton* AreaUpgradebttnGroup::*field, const std::string& logLine);
    bool CountsForIncome() const;

    std::optional<StallLevel> ownLevels_;  // the record when no save was handed over
    UpgradeSetup setup_{*this, [this] { Init(); }};
};

}  // namespace game
