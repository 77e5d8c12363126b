/*
 * Plays one save several times over and compares the gold the games earn. RunAdviceTrial opens a
 * first game only to read the park report and pick the candidates, then Play runs a fresh game for
 * buying nothing and one for each candidate. The games are read through global instances such as
 * GoldManager and ParkInsight, so one TrialGame lives at a time: the reading game's block ends
 * before the first Play. ToJson writes out the result with its two ratios.
 */
#include "apps/parkidle-sim/AdviceTrial.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "apps/parkidle-sim/GameStateReport.h"
#include "apps/parkidle-sim/ScriptRunner.h"
#include "apps/parkidle-sim/SimSession.h"
#include "apps/parkidle-sim/WidgetNames.h"
#include "engine/platform/TemporaryFolder.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UserLevel.h"
#include "game/insight/ParkInsight.h"
#include "game/progression/GateManager.h"

namespace sim {

namespace {

using nlohmann::ordered_json;

// One game from a copy of the save, played up to the moment the advice is read.
class TrialGame {
public:
    explicit TrialGame(const TrialOptions& options) {
        std::filesystem::copy(options.saveDir, folder_.Path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        SessionOptions session;
        session.dataDir = folder_.Path();
        session.seed = options.seed;
        session.fast = options.fast;
        session_.emplace(session);
        runner_.emplace(*session_);
        // Until the park has set itself up, then the wallet the trial gives.
        for (int i = 0; i < 60 * 30 && !Ready(); ++i) session_->Frame();
        // The wallet is set before the warm-up, so what the park earns while warming up comes on
        // top of it. A gold of 0 or less leaves the save's own.
        if (game::GoldManager* wallet = game::GoldManager::instance; wallet && options.gold > 0.0) {
            wallet->currentGold = game::IdleNumber(options.gold, 0);
            game::IdleNumber::Normalize(wallet->currentGold);
        }
        session_->AdvanceReal(options.warmupSeconds);
        // Closed after the warm-up rather than before, so that popups which came up during it do
        // not cover the first tap.
        ClosePopups();
    }

    static bool Ready() {
        const GameManagers managers = FindManagers();
        return managers.gate && managers.gate->finishedSetup() && game::ParkInsight::Instance;
    }
    static double Gold() { return game::GoldManager::instance ? game::GoldManager::instance->currentGold.getValue() : 0.0; }

    ordered_json Do(const std::string& line) {
        bool quit = false;
        return runner_->Execute(line, quit);
    }
    bool Tap(const std::string& widget) { return Do("tap " + widget).value("tapped", false); }

    // A popup over the panels (the welcome back, a new location) is closed as a player would.
    void ClosePopups() {
        for (const char* close : {WidgetNames::kWelcomeBackClaim, WidgetNames::kNewLocationClose}) {
            if (Tap(close)) session_->AdvanceReal(1.0);
        }
    }

    // Buys `choice` through its panel as the player would: its zone's tab, the decoration popup.
    bool Buy(const game::UpgradeChoice& choice) {
        // Success is judged by comparing the gate and area entries before and after, not by
        // whether the tap landed.
        const ordered_json before = Levels();
        const std::string button = WidgetNames::UpgradeButton(choice);
        const std::string popup = WidgetNames::UpgradePopupButton(choice);
        Tap(WidgetNames::NavigationTab(choice.zone));
        session_->AdvanceReal(2.0);  // the camera glides there and the panel shows
        // An empty popup name means the upgrade's button is on the panel itself and can be tapped
        // straight away.
        if (!popup.empty()) {
            Tap(popup);
            session_->AdvanceReal(0.5);
        }
        Tap(button);
        session_->AdvanceReal(0.1);
        if (!popup.empty()) Tap(WidgetNames::UpgradePopupClose(choice));
        return Levels() != before;
    }

    static ordered_json Levels() {
        const ordered_json state = GameState();
        return ordered_json{state.value("gate", ordered_json()), state.value("areas", ordered_json())};
    }

    SimSession& session() { return *session_; }

private:
    // Members are destroyed in reverse order, so the runner goes before the session it was built
    // on, and the folder goes last. Keep this order.
    engine::TemporaryFolder folder_{"parkidle-trial-"};
    std::optional<SimSession> session_;
    std::optional<ScriptRunner> runner_;
};

TrialRun Play(const TrialOptions& options, const game::UpgradeChoice* choice) {
    TrialGame game(options);
    TrialRun run;
    const double start = TrialGame::Gold();
    const double began = game.session().realSeconds();
    if (choice) {
        run.widget = WidgetNames::UpgradeButton(*choice);
        run.price = choice->price;
        run.modelGain = choice->gain;
        run.bought = game.Buy(*choice);
    }
    // The time spent buying counts towards the stretch, so games with and without a purchase last
    // equally long. A popup purchase takes 2.6 seconds, which leaves 597.4 of 600.
    game.session().AdvanceReal(options.seconds - (game.session().realSeconds() - began));
    // The price is added back, as it left the wallet: from 1000 gold, a 300 purchase and 1500 at
    // the end give 800 earned.
    run.earned = TrialGame::Gold() - start + (run.bought ? run.price : 0.0);
    return run;
}

}  // namespace

double TrialResult::ShareOfBest() const {
    // Buying nothing competes for best too, so the share stays below 1 when it beats the named
    // upgrade. With 900 for nothing, 800 for the named one and 1000 for another, the share is 0.8.
    double best = nothing.earned;
    for (const TrialRun& run : runs) best = std::max(best, run.earned);
    return runs.empty() || best <= 0.0 ? 0.0 : runs.front().earned / best;
}

double TrialResult::OverNothing() const {
    return runs.empty() || nothing.earned <= 0.0 ? 0.0 : runs.front().earned / nothing.earned;
}

TrialResult RunAdviceTrial(const TrialOptions& given) {
    TrialOptions options = given;
    TrialResult result;
    std::vector<game::UpgradeChoice> candidates;
    {
        TrialGame game(options);
        const game::ParkInsight* insight = game::ParkInsight::Instance;
        if (!insight) return result;
        const game::ParkFigures figures = insight->Figures();
        result.sentence = figures.sentence;
        result.playerLevel = game::UserLevel::Instance ? game::UserLevel::Instance->level : 0;
        // Without a named upgrade the sentence and level are still returned, but no game is played
        // and both ratios are 0.
        if (!figures.upgrade) return result;
        const game::UpgradeChoice named = *figures.upgrade;
        result.named = WidgetNames::UpgradeButton(named);
        candidates.push_back(named);
        // Covers the dearest candidate with one percent to spare: a price of 100 and a span of 3
        // give 303, unless the wallet already holds more. The later games share this amount.
        options.gold = std::max(TrialGame::Gold(), named.price * options.priceSpan * 1.01);
        for (const game::UpgradeChoice& option : insight->Options()) {
            TrialRun weighed;
            weighed.widget = WidgetNames::UpgradeButton(option);
            weighed.price = option.price;
            weighed.modelGain = option.gain;
            result.options.push_back(weighed);
            if (WidgetNames::UpgradeButton(option) == result.named || option.playerLevelNeeded > result.playerLevel) continue;
            // The span works both ways: around a price of 100, a span of 3 admits about 33.3 to
            // 300.
            if (option.price >= named.price / options.priceSpan && option.price <= named.price * options.priceSpan)
                candidates.push_back(option);
        }
    }
    if (options.mostOthers >= 0 && static_cast<int>(candidates.size()) > options.mostOthers + 1) {
        // Sorting starts after the first element because the named upgrade must stay at the front,
        // where the ratios look for it. A limit of 0 leaves it alone in the list.
        std::sort(candidates.begin() + 1, candidates.end(),
                  [](const game::UpgradeChoice& a, const game::UpgradeChoice& b) { return a.gain > b.gain; });
        candidates.resize(static_cast<std::size_t>(options.mostOthers) + 1);
    }
    result.nothing = Play(options, nullptr);
    for (const game::UpgradeChoice& candidate : candidates) result.runs.push_back(Play(options, &candidate));
    return result;
}

ordered_json ToJson(const TrialResult& r) {
    ordered_json json;
    json["named"] = r.named;
    json["sentence"] = r.sentence;
    json["playerLevel"] = r.playerLevel;
    json["nothingEarned"] = r.nothing.earned;
    json["shareOfBest"] = r.ShareOfBest();
    json["overNothing"] = r.OverNothing();
    ordered_json runs = ordered_json::array();
    for (const TrialRun& run : r.runs)
        runs.push_back({{"widget", run.widget}, {"price", run.price}, {"modelGain", run.modelGain},
                        {"earned", run.earned}, {"bought", run.bought}});
    json["runs"] = std::move(runs);
    ordered_json weighed = ordered_json::array();
    for (const TrialRun& option : r.options)
        weighed.push_back({{"widget", option.widget}, {"price", option.price}, {"modelGain", option.modelGain}});
    json["options"] = std::move(weighed);
    return json;
}

}  // namespace sim
