#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/insight/UpgradeAdvisor.h"
#include "apps/parkidle-sim/WidgetFinder.h"

namespace sim {

class SimSession;

// What the automatic player did in a run.
struct PlayerStats {
    long long taps = 0;        // presses an interactable widget took
    long long missedTaps = 0;  // presses on a widget that was gone or not interactable
    long long purchases = 0;   // upgrades bought (levels that went up after a press)
    long long evolves = 0;
    long long levelUps = 0;
    long long welcomeBacks = 0;
    long long openSignPresses = 0;  // presses on a construction site's sign
    long long boostOffersTaken = 0;  // presses on an ad offer of a boost or a reward
    long long moneyBoosts = 0;       // doubled-income boosts that started
    long long speedBoosts = 0;       // speed boosts that started
    long long offersDeclined = 0;    // ad offers left alone (a share below 1)
    long long sales = 0;             // parks sold
    std::map<std::string, long long> bought;  // button name -> upgrades bought through it
};

// One upgrade the player bought, as it happened.
struct Purchase {
    double seconds = 0.0;  // real seconds of play
    std::string widget;
    double price = 0.0;
    double goldBefore = 0.0;
    int playerLevel = 0;
};
// The purchases as CSV, a header row first.
std::string PurchasesCsv(const std::vector<Purchase>& purchases);
nlohmann::ordered_json ToJson(const PlayerStats& stats);

// A player that only presses widgets, through the UI event system, as a person would: it
// levels up when offered, claims the welcome back, opens new areas, takes boosts when an ad
// is offered (the x2-income button, the idle-money reward, the shop's free speed gift), and buys
// upgrades by the game's own advice (ParkInsight's options, UpgradeAdvisor::Advise): the best
// gain in income per second per gold, saved up for unless something nearly as good is
// affordable now. Following the badge instead, it buys only what the BEST mark stands on, once
// the wallet covers it: the player who trusts the badge.
class GreedyPlayer {
public:
    struct Tuning {
        double thinkEverySeconds = 1.0;  // real seconds between two decisions
        int waitFrames = 120;            // frames to wait for a panel or popup to show
        // An affordable upgrade is bought instead of saving for the best one when its gain per
        // gold is at least this share of the best one's.
        double affordableShare = game::UpgradeAdvisor::kAffordableShare;
        bool followBadge = false;          // buy what the BEST mark names, nothing else
        double offerRestSeconds = 20.0;    // real seconds before the same offer is pressed again
        // The same for the level-up button, which plays no ad; the automatic player of the
        // balance runs rests as long as after an ad, the personas press it as soon as it shows.
        double levelUpRestSeconds = 20.0;
        double shopRestSeconds = 60.0;     // real seconds between two visits to the shop's free gift
        // Share of the ad offers taken (the doubled income, the idle-money reward, the shop's
        // free gift), spread evenly: 1 every offer, 0.5 every second one, 0 none. Areas open
        // after an ad whatever the share: the game has no other way.
        double adShare = 1.0;
        bool welcomeBackTripled = true;  // the welcome back's ad claim; the plain claim otherwise
        // Sells the park once the stars on sale have grown by less than sellGrowthBelow over the
        // last sellJudgeSeconds of the clock (the park earns ever less stars for its time), at the
        // earliest that long after it can be sold; 0 never sells.
        double sellJudgeSeconds = 0.0;
        double sellGrowthBelow = 0.1;
    };

    GreedyPlayer() : GreedyPlayer(Tuning{}) {}
    explicit GreedyPlayer(Tuning tuning) : tuning_(tuning) {}

    // After every frame: runs the next step of the current plan, or decides on the next one.
    void Tick(SimSession& session);
    // The game was closed and opened again: what was under way is gone.
    void OnRestart();
    const PlayerStats& stats() const { return stats_; }
    const std::vector<Purchase>& purchases() const { return purchases_; }

private:
    enum class StepKind { Tap, WaitFor, WaitForPressable };
    enum class Purpose { None, Upgrade, Evolve, LevelUp, WelcomeBack, OpenArea, Boost, Sale };
    struct Step {
        StepKind kind = StepKind::Tap;
        std::string widget;
        Purpose purpose = Purpose::None;
        int framesLeft = 0;
    };

    void Think(SimSession& session);
    bool CloseStrayPopups(double now);
    bool PlanHudActions(double now);
    bool TakeOffer();
    bool PlanSale(const SimSession& session);
    void PlanUpgrade(const game::UpgradeChoice& option);
    void RunStep(SimSession& session);
    bool Press(const std::string& widget);
    static long long LevelSum();

    Tuning tuning_;
    WidgetFinder finder_;
    double now_ = 0.0;  // real seconds of play at this tick
    PlayerStats stats_;
    std::vector<Purchase> purchases_;
    std::deque<Step> plan_;
    double nextThink_ = 0.0;
    std::map<std::string, double> offerRestUntil_;  // offer widget -> real second it may be pressed again
    bool moneyBoostOn_ = false;
    bool speedBoostOn_ = false;
    double offerCredit_ = 0.0;  // share of an offer owed, for adShare
    // The park on sale and its stars on sale (seconds of the clock, stars) since it can be sold.
    int saleRun_ = -1;
    std::deque<std::pair<double, int>> starsOnSale_;
};

}  // namespace sim
