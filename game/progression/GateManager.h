#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/economy/IdleNumber.h"
#include "game/persistence/GateLevel.h"
#include "game/persistence/IDataPersistence.h"
#include "game/progression/UpgradeSetup.h"

namespace engine {
class GameObject;
}

namespace game {

class Booth;
class MyButton;
class Transportation;

// Owns the upgrade levels of the park gate (one vehicle, three ticket booths, three
// decorations) and turns them into the gate's behaviour: it restores and applies the saved
// levels at start-up, sells the upgrades behind the gate panel's buttons, shows bought
// decorations when their popup closes, and computes the gate's income per second for the
// panel and for the offline earnings.
//
// Every purchase: maximum and price test (gold strictly greater than the price), payment,
// level raise in the save record, apply to the park, panel refresh, sound, log line, save.
class GateManager : public engine::Component, public IDataPersistence {
public:
    std::vector<Booth*> boothList;               // booths 0, 1, 2; filled by the scene
    Transportation* transport = nullptr;         // the gate's vehicle; set by the scene
    std::vector<engine::GameObject*> decorList;  // decorations 1, 2, 3; hidden until level 2
    // The gate's save record: the loaded GameData's gateData, or a record of the manager's own
    // when set-up had to start without a save.
    GateLevel* gateLvlData = nullptr;
    bool isX2 = false;           // the doubled-income boost is running
    double currentProfit = 0.0;  // gold per second from the last profit computation
    // Decorations bought and not yet shown, in the order they were bought.
    std::vector<engine::GameObject*> decalStructureBuildQueue;

    GateManager() = default;
    GateManager(const GateManager&) = delete;
    GateManager& operator=(const GateManager&) = delete;

    bool beginSetup() const { return setup_.begun(); }        // Init has begun
    // SetStructuresUpgrade has completed; profit is recomputed from then on.
    bool finishedSetup() const { return setup_.finished(); }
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
    void OnClickSubUpgrade1(int boothNum);
    void OnClickSubUpgrade2(int boothNum);
    void OnClickBoothEvolve(int boothNum);
    void OnClickDecor1Upgrade();
    void OnClickDecor2Upgrade();
    void OnClickDecor3Upgrade();
    void OnClickCloseDecorUpgradePopup();

    double GetProfit() const { return currentProfit; }

    // The gate's income by the table values of `levels` with booths 0 to openBooths-1 open,
    // before the doubled-income boost: the figure of the gate panel, and its two rates.
    struct Income {
        float arrival = 0.0f;  // guests per second the vehicle brings
        float service = 0.0f;  // tickets per second the open booths sell
        IdleNumber profit;     // gold per second
    };
    static Income IncomeOf(const GateLevel& levels, int openBooths);
    // Every booth learns that one more food area takes guests.
    void UpdateNextAvailableStalls();

    void UnlockBooth(int numberOfBooth);
    void CalculateProfit();
    void ApplyTransportationFreqUpgrade(int lvl);
    void ApplyTransportationSizeUpgrade(int lvl);
    void ApplyBoothLineUpgrade(int lvl);
    void ApplyBoothCDTimerUpgrade(int lvl, int boothNum);
    void ApplyBoothTicketPriceUpgrade(int lvl, int boothNum);
    void ApplyBoothEvolve(int boothNum);
    void ApplyDecor1Upgrade(int lvl);
    void ApplyDecor2Upgrade(int lvl);
    void ApplyDecor3Upgrade(int lvl);
    void ApplyDecorBuildingQueue(bool isInit);

private:
    // Steps 5 to 10 of every purchase, after the price has been paid.
    void FinishPurchase(const char* logLine);
    void RefreshPanels();
    // The maximum state of `button`, the gate button refresh and the maximum log line.
    void MarkMaxed(MyButton* button, const std::string& logLine);
    Booth* BoothAt(int boothNum) const;
    // A booth not built yet shows, in place of its ticket price, the line level that opens it.
    // The booth line level that opens booth `booth` (0-based).
    static int OpensAtLine(int booth);
    void ShowClosedBooths();

    std::optional<GateLevel> ownLevels_;  // the record when no save was handed over
    UpgradeSetup setup_{*this, [this] { Init(); }};
};

}  // namespace game
