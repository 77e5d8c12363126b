#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/platform/DateTime.h"

namespace game {

class AreaManager;
class GateManager;
class UIManager;

// Conducts a run: gathers the loaded reports of the persistent components and raises the
// events that let the rest of the game set itself up in order, starts the game, computes the
// offline earnings (at the start, and on every return from the background), and owns the game
// speed and the reset of all progress. Survives scene loads.
class GameManager : public engine::Component {
public:
    static inline GameManager* instance = nullptr;

    engine::Event<GameManager> DoneLoadScene;       // a scene asked for by loadNewScene became active
    engine::Event<GameManager> LoadPlayerDataDone;  // wallet and player level have loaded
    engine::Event<GameManager> SetUpGameDone;       // gate and all three areas have set up

    bool goldLoaded = false;
    bool levelLoaded = false;
    bool gateLoaded = false;
    int areaLoadedCount = 0;

    // LoadPlayerDataDone has been raised: a listener that arrives later runs its step itself.
    bool playerDataLoaded() const { return goldLoaded && levelLoaded; }
    // SetUpGameDone has been raised.
    bool setUpDone() const { return gateLoaded && areaLoadedCount >= 3; }
    // The park is about to load again from the save (a reset, an imported save): the loaded
    // reports start over, so the next load raises LoadPlayerDataDone and SetUpGameDone again.
    void ForgetLoadedReports();

    double timeInSecondToTriggerWelcomeBack = 300;  // s of absence that earn offline income
    double maxTimeParameter = 300;                  // most seconds of absence that are paid
    double coefficient = 1;                         // multiplier of offline income
    double maxWelcomeBackIcome = 100000000000.0;    // cap of offline income per player level

    // What the manager needs of the park scene, linked by the scene's builders. The manager
    // outlives scenes, so these are handles: each reads null once its object is gone with its
    // scene, and the next park scene links its own.
    engine::Ref<UIManager> uiManager;
    engine::Ref<GateManager> gateManager;
    std::vector<engine::Ref<AreaManager>> areaManagerList;
    // The park scene's gate and areas, replacing any earlier scene's.
    void LinkPark(GateManager* gate, std::span<AreaManager* const> areas);

    engine::DateTime loginTime;   // local time when the manager was created
    engine::DateTime pauseTime;   // local time of the last PauseGame
    float currentTimeScale = 1;   // time scale to restore after a pause

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    void callbackWhenGoldLoadDone();
    void callbackWhenLevelLoadDone();
    void callbackWhenGateLoadDone();
    void callbackWhenAreaLoadDone();

    void StartGame();
    void checkOfflineReward();
    void PauseGame();
    void ResumeGame();
    void increaseSpeed(int speed);
    void loadNewScene(const std::string& sceneName);
    void resetGame();
    void LoadMainMenu() {}

    // The offline income that checkOfflineReward pays for an absence of `seconds`; no popup
    // below the trigger (the caller checks that).
    double OfflineIncome(double seconds, double profitPerSecond) const;
    // The part of an absence of `seconds` that earns: at most maxTimeParameter, as the franchise
    // stretches it.
    double PaidSeconds(double seconds) const;

private:
    engine::Routine WaitForScene(std::string sceneName);
    // Pays the absence from `left` to `back` through the welcome back: nothing below
    // timeInSecondToTriggerWelcomeBack, OfflineIncome otherwise, with the away summary.
    void PayOfflineReward(const engine::DateTime& left, const engine::DateTime& back);

    bool gameStarted_ = false;              // the start's offline reward has been looked at
    std::optional<engine::DateTime> leftAt_;  // when the game was last paused, until it resumes
};

}  // namespace game
