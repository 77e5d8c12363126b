/*
 * Turns reports from loading components into two follow-up events, starts play, and converts time
 * away into a welcome back offer. Gold and level reports meet in one event, gate and area reports
 * in the other, and the last report to arrive raises it. An absence reaches PayOfflineReward by
 * two routes: StartGame measures from the stored time to loginTime, while OnApplicationPause
 * measures from leaving to returning. gameStarted_ keeps the second route shut until the first has
 * read the stored time. Speed changes share currentTimeScale, which ResumeGame puts back.
 */
#include "game/flow/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/NumberFormat.h"
#include "engine/platform/Preferences.h"
#include "game/camera/CameraSystem.h"
#include "game/economy/UserLevel.h"
#include "game/hud/InAppPuchasePopup.h"
#include "game/hud/UIManager.h"
#include "game/hud/WelcomeBack.h"
#include "game/insight/AwaySummary.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/progression/AreaManager.h"
#include "game/progression/Franchise.h"
#include "game/progression/GateManager.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundEvents.h"

namespace game {
namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

std::string DoubleText(double value) { return engine::NumberFormat::Format(value, "G"); }

}  // namespace

void GameManager::Awake() {
    if (instance && instance != this) {
        // A second manager removes itself before it touches any shared state. OnDestroy clears the
        // pointer only for its owner, so the duplicate's end leaves the first manager registered.
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    // Only root objects can survive a scene load; the scene builds the manager as a root.
    if (!gameObject().parent()) engine::GameObject::DontDestroyOnLoad(&gameObject());
    // This moment closes the absence paid at the start, so time spent on loading and the opening
    // transition earns nothing.
    loginTime = engine::LocalClock::Now();
    currentTimeScale = 1;
}

void GameManager::Start() {
    if (AudioManager::instance && SoundEvents::instance)
        AudioManager::instance->InitializeMusic(SoundEvents::instance->gameplayBGM);
}

void GameManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameManager::LinkPark(GateManager* gate, std::span<AreaManager* const> areas) {
    gateManager = gate;
    // Handles are built from the pointers here, so the span need only live for the call. Entries
    // may be null; PayOfflineReward skips them after the first.
    areaManagerList.assign(areas.begin(), areas.end());
}

void GameManager::callbackWhenGoldLoadDone() {
    // Set before the other flag is tested, so whichever of the gold and level reports comes second
    // raises the event, and playerDataLoaded() is already true inside its listeners.
    goldLoaded = true;
    engine::Log::Warning(std::string("DEEP CHECK 1 ") + BoolText(levelLoaded));
    if (levelLoaded) LoadPlayerDataDone.Invoke();
}

void GameManager::callbackWhenLevelLoadDone() {
    levelLoaded = true;
    engine::Log::Warning(std::string("DEEP CHECK 2 ") + BoolText(goldLoaded));
    if (goldLoaded) LoadPlayerDataDone.Invoke();
}

void GameManager::callbackWhenGateLoadDone() {
    gateLoaded = true;
    if (areaLoadedCount == 3) SetUpGameDone.Invoke();
}

void GameManager::callbackWhenAreaLoadDone() {
    // The count before this report decides: with the gate already in, the three areas see 0, 1 and
    // 2, and only the last raises the event. If the gate comes last, its own callback finds the
    // count at 3 and raises it instead.
    const int before = areaLoadedCount;
    areaLoadedCount += 1;
    if (before == 2 && gateLoaded) SetUpGameDone.Invoke();
}

void GameManager::StartGame() {
    engine::Log::Warning("GAME START");
    if (uiManager) {
        uiManager->UpdateTimer();
        uiManager->onClickNavigation();
        if (uiManager->inAppPuschasePopup) uiManager->inAppPuschasePopup->initPopup();
    }
    // Runs before the camera is released, and also opens the way for later returns from the
    // background to be paid.
    checkOfflineReward();
    if (CameraSystem::Instance) CameraSystem::Instance->allowMove = true;
}

double GameManager::PaidSeconds(double seconds) const {
    // The limit comes from the franchise, not straight from maxTimeParameter. If it gives 300, an
    // absence of 1000 s pays 300 and one of 200 s pays 200.
    const double most = Franchise::AwaySecondsNow(maxTimeParameter);
    return seconds < most ? seconds : most;
}

double GameManager::OfflineIncome(double seconds, double profitPerSecond) const {
    // Only the paid stretch counts: 1000 s away at 50 per second, with a limit of 300 s and a
    // coefficient of 1, gives 15,000.
    double total = profitPerSecond * PaidSeconds(seconds) * coefficient;
    if (UserLevel::Instance) {
        // The cap grows with the player level, so level 2 allows 200,000,000,000 with the default
        // setting. Without a UserLevel no cap applies.
        const double cap = UserLevel::Instance->level * maxWelcomeBackIcome;
        if (total > cap) total = maxWelcomeBackIcome * UserLevel::Instance->level;
    }
    return total;
}

void GameManager::checkOfflineReward() {
    using engine::Log;
    const engine::DateTime now = engine::LocalClock::Now();
    // With nothing stored, as on a first run, the current time stands in. It is not meaningfully
    // earlier than loginTime, so the absence falls below the trigger and nothing is paid.
    std::string stored = engine::Preferences::GetString(DataPersistenceManager::DATE_TIME_KEY, engine::DateTimeText::Format(now));
    std::optional<engine::DateTime> parsed = engine::DateTimeText::Parse(stored);
    if (!parsed) {
        // An unreadable text (say, written under another locale) counts as no absence at all:
        // no income is paid on a guess.
        Log::Warning("Last Login Time could not be read: \"" + stored + "\"");
        parsed = loginTime;
    }
    const engine::DateTime lastLogin = *parsed;
    Log::Warning("Login Time: " + engine::DateTimeText::Format(loginTime));
    Log::Warning("Last Login Time: " + engine::DateTimeText::Format(lastLogin));
    // From here on a pause may overwrite the stored time, which has already been read above. The
    // flag is set even when the payment below ends early.
    gameStarted_ = true;
    PayOfflineReward(lastLogin, loginTime);
}

void GameManager::PayOfflineReward(const engine::DateTime& left, const engine::DateTime& back) {
    using engine::Log;
    // The list must be known to hold something before front() is called, which is undefined on an
    // empty vector. The handles also read null once their scene is gone, so an absence outside the
    // park ends here.
    if (!gateManager || areaManagerList.empty() || !areaManagerList.front()) {
        Log::Warning("CAN NOT READ TIME");
        return;
    }
    const engine::TimeSpan span = back - left;
    const double seconds = span.TotalSeconds();
    Log::Warning("TimeSpan: " + span.ToString());
    Log::Warning("TimeSpan In Sec: " + DoubleText(seconds));
    // A clock set back gives a negative span, which stops here too. With the default trigger, 299
    // s pays nothing and exactly 300 s pays.
    if (seconds < timeInSecondToTriggerWelcomeBack) return;

    // Sums the gate and every area still alive, at the profit they have now rather than the one
    // they had when the player left.
    double profitPerSecond = gateManager->currentProfit;
    Log::Warning("gateManager Profit / s: " + DoubleText(gateManager->currentProfit));
    for (const engine::Ref<AreaManager>& area : areaManagerList) {
        if (!area) continue;
        profitPerSecond += area->currentProfit;
        Log::Warning("areaManagerList Profit / s: " + DoubleText(area->currentProfit));
    }
    const double total = OfflineIncome(seconds, profitPerSecond);
    Log::Warning("Profit / s: " + DoubleText(profitPerSecond));
    Log::Warning("Total Profit: " + DoubleText(total));
    if (uiManager) {
        // A welcome back still open from an earlier absence keeps its amount: the new one adds to it.
        WelcomeBack* open = uiManager->welcomeBackPanel;
        const bool stillOpen = open && open->parent && open->parent->activeSelf();
        uiManager->EnableWelComeBack(stillOpen ? total + open->moneyReceive : total);
        if (uiManager->welcomeBackPanel) {
            // The part of the absence that earned: the paid stretch, shorter when the cap cut it.
            double earnedSeconds = PaidSeconds(seconds);
            const double rate = profitPerSecond * coefficient;
            // Works back from a capped total to the time it stands for: at a rate of 10 over 300 s
            // the full sum is 3000, so a total of 2000 shows as 200 s. The test for a positive
            // rate also prevents a division by zero.
            if (rate > 0.0 && total < rate * earnedSeconds) earnedSeconds = total / rate;
            const std::vector<AwaySummary::Boost> boosts = {
                {"x2 income", uiManager->remainingMoneyBoostCountdownTime},
                {"x2 speed", uiManager->remainingSpeedBoostCountdownTime}};
            uiManager->welcomeBackPanel->setAwaySummary(
                AwaySummary::Line(seconds, earnedSeconds, uiManager->isX2, boosts));
        }
    }
}

void GameManager::PauseGame() {
    // Read before time is stopped, so a pause at double speed resumes at 2 rather than at a fixed
    // 1.
    currentTimeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    pauseTime = engine::LocalClock::Now();
}

void GameManager::ResumeGame() { engine::Time::SetTimeScale(currentTimeScale); }

void GameManager::increaseSpeed(int speed) {
    // A nonzero speed is applied as given, while 0 means toggle: 1 becomes 2, and any other
    // running scale, such as 3, becomes 1. Time stopped at 0 is left stopped, so the toggle cannot
    // end a pause.
    if (speed != 0) {
        engine::Time::SetTimeScale(static_cast<float>(speed));
    } else if (engine::Time::timeScale() != 0.0f) {
        engine::Time::SetTimeScale(engine::Time::timeScale() == 1.0f ? 2.0f : 1.0f);
    }
    currentTimeScale = engine::Time::timeScale();
}

void GameManager::loadNewScene(const std::string& sceneName) {
    engine::SceneManager::LoadScene(sceneName);
    if (engine::SceneManager::activeSceneName() != sceneName) StartCoroutine(WaitForScene(sceneName));
}

// The name is taken by value because the coroutine runs on over later frames, when the string
// passed to loadNewScene may be gone.
engine::Routine GameManager::WaitForScene(std::string sceneName) {
    while (engine::SceneManager::activeSceneName() != sceneName) co_await engine::NextFrame{};
    DoneLoadScene.Invoke();
}

void GameManager::ForgetLoadedReports() {
    goldLoaded = levelLoaded = gateLoaded = false;
    // A count left at 3 would let the gate's report alone raise SetUpGameDone on the next load,
    // before any area had set up.
    areaLoadedCount = 0;
}

void GameManager::resetGame() {
    engine::Log::Warning("RESET GAME");
    ForgetLoadedReports();
    engine::Time::SetTimeScale(0);
    if (DataPersistenceManager::instance) DataPersistenceManager::instance->NewGame();
    // This also removes the stored leaving time, so the absence before the reset is not paid to
    // the new game.
    engine::Preferences::DeleteAll();
    engine::Engine::Get().Quit();
}

void GameManager::OnApplicationPause(bool paused) {
    engine::Log::Warning(std::string("OnApplicationPause CALLED ") + BoolText(paused));
    const engine::DateTime now = engine::LocalClock::Now();
    if (paused) {
        // Left while still loading: the start has yet to pay the absence before this run, from
        // the stored time, so that time stays as it is.
        if (gameStarted_) engine::Preferences::SetString(DataPersistenceManager::DATE_TIME_KEY, engine::DateTimeText::Format(now));
        if (uiManager) uiManager->SaveTimer();
        // Remembered even while still loading; the return then clears it without paying.
        leftAt_ = now;
        return;
    }
    // Back from the background (a hidden tab, a minimised window, the app switcher): the time
    // away is paid as at the game's start, once the game has started and been left.
    if (!leftAt_) return;
    const engine::DateTime left = *leftAt_;
    // Cleared before the check below, so time in the background during loading is dropped rather
    // than paid later, and a second resume without a new pause finds nothing to pay.
    leftAt_.reset();
    if (!gameStarted_) return;
    engine::Log::Warning("Back after leaving at " + engine::DateTimeText::Format(left));
    // The trigger, limit and cap are the same as at the start, so by default a 200 s stay in the
    // background brings no offer.
    PayOfflineReward(left, now);
}

// Only logs. Losing focus does not count as leaving; absences are measured by OnApplicationPause
// alone.
void GameManager::OnApplicationFocus(bool focused) {
    engine::Log::Warning(std::string("OnApplicationFocus CALLED ") + BoolText(focused));
}

}  // namespace game
