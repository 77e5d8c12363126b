/*
 * Plays the park by tapping its widgets, driven by Tick. While the plan holds steps, a tick
 * carries out one of them through RunStep; with an empty plan, and once the next thinking time has
 * come, Think queues a new one. Think tries stray popups first, then offers and construction
 * sites, then selling the park, and last an upgrade. Tick must come first in a frame's work, as it
 * sets the time that Press and the widget lookups use. RunStep reads the game before and after a
 * tap to count what it achieved.
 */
#include "apps/parkidle-sim/GreedyPlayer.h"

#include <algorithm>
#include <cstdio>
#include <vector>
#include <optional>

#include "apps/parkidle-sim/GameStateReport.h"
#include "apps/parkidle-sim/SimSession.h"
#include "apps/parkidle-sim/WidgetNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UserLevel.h"
#include "game/hud/BestValueBadge.h"
#include "game/hud/UIManager.h"
#include "game/insight/ParkInsight.h"
#include "game/persistence/GateLevel.h"
#include "game/persistence/StallLevel.h"
#include "game/progression/AreaManager.h"
#include "game/progression/Franchise.h"
#include "game/progression/GateManager.h"

namespace sim {

nlohmann::ordered_json ToJson(const PlayerStats& s) {
    nlohmann::ordered_json json;
    json["taps"] = s.taps;
    json["missedTaps"] = s.missedTaps;
    json["purchases"] = s.purchases;
    json["evolves"] = s.evolves;
    json["levelUps"] = s.levelUps;
    json["welcomeBacks"] = s.welcomeBacks;
    json["openSignPresses"] = s.openSignPresses;
    json["boostOffersTaken"] = s.boostOffersTaken;
    json["moneyBoosts"] = s.moneyBoosts;
    json["speedBoosts"] = s.speedBoosts;
    // Declined offers and sales appear only when there were some, so a reader should take a
    // missing key as 0.
    if (s.offersDeclined > 0) json["offersDeclined"] = s.offersDeclined;
    if (s.sales > 0) json["sales"] = s.sales;
    json["bought"] = s.bought;
    return json;
}

std::string PurchasesCsv(const std::vector<Purchase>& purchases) {
    std::string csv = "seconds,widget,price,goldBefore,playerLevel\n";
    char row[320];
    for (const Purchase& p : purchases) {
        // Price and gold keep six significant digits, so 1234567 is written as 1.23457e+06.
        std::snprintf(row, sizeof row, "%.3f,%s,%.6g,%.6g,%d\n", p.seconds, p.widget.c_str(), p.price, p.goldBefore,
                      p.playerLevel);
        csv += row;
    }
    return csv;
}

// Adds up the upgrade levels of the gate and the areas. The sum has no meaning by itself: RunStep
// compares it before and after a tap to see whether the tap bought something. A new kind of
// upgrade has to be added here, or its purchases go uncounted.
long long GreedyPlayer::LevelSum() {
    const GameManagers managers = FindManagers();
    long long sum = 0;
    if (managers.gate && managers.gate->gateLvlData) {
        const game::GateLevel& g = *managers.gate->gateLvlData;
        sum += g.transportSpeedLvl + g.transportSizeLvl + g.boothLineLvl;
        for (int i = 0; i < 3; ++i) sum += g.boothCdTimeLvl[i] + g.boothPriceLvl[i] + g.boothEvolveLvl[i] + g.decorlvl[i];
    }
    for (const game::AreaManager* area : managers.areas) {
        if (!area || !area->stallLvlData) continue;
        const game::StallLevel& s = *area->stallLvlData;
        sum += s.foodPriceLvl + s.stallCdTimeLvl + s.stallLvl + s.customerSpeedLvl + s.stallQueueSizeLvl;
        for (int d : s.decorlvl) sum += d;
    }
    return sum;
}

bool GreedyPlayer::Press(const std::string& widget) {
    engine::EventSystem* events = engine::EventSystem::current();
    // The tap is sent only if the widget can be pressed at this time. A missing event system, an
    // unpressable widget and a refused tap all count as one missed tap.
    if (!events || !finder_.Pressable(widget, now_) || !events->Tap(widget)) {
        ++stats_.missedTaps;
        return false;
    }
    ++stats_.taps;
    return true;
}

void GreedyPlayer::PlanUpgrade(const game::UpgradeChoice& option) {
    const std::string button = WidgetNames::UpgradeButton(option);
    const std::string popupButton = WidgetNames::UpgradePopupButton(option);
    const std::string popupClose = WidgetNames::UpgradePopupClose(option);
    // The first widget to be pressed decides whether the right panel is on show: the popup's
    // button for a decoration, otherwise the upgrade's own.
    const std::string first = popupButton.empty() ? button : popupButton;
    // The zone's panel shows once the camera is there; the navigation bar takes it there.
    if (!finder_.Find(first, now_)) {
        plan_.push_back({StepKind::Tap, WidgetNames::NavigationTab(option.zone), Purpose::None, 0});
        plan_.push_back({StepKind::WaitFor, first, Purpose::None, tuning_.waitFrames});
    }
    // A free upgrade is taken to be an evolve. The distinction only chooses the counter in
    // RunStep; the steps are the same.
    const Purpose purpose = option.price <= 0.0 ? Purpose::Evolve : Purpose::Upgrade;
    if (!popupButton.empty()) {
        plan_.push_back({StepKind::Tap, popupButton, Purpose::None, 0});
        plan_.push_back({StepKind::WaitFor, button, Purpose::None, tuning_.waitFrames});
        // If this tap misses, RunStep drops the rest of the plan, including the closing tap below,
        // and CloseStrayPopups shuts the popup at the next thinking.
        plan_.push_back({StepKind::Tap, button, purpose, 0});
        plan_.push_back({StepKind::Tap, popupClose, Purpose::None, 0});
    } else {
        plan_.push_back({StepKind::Tap, button, purpose, 0});
    }
}

bool GreedyPlayer::CloseStrayPopups(double now) {
    // A popup left open (a plan given up half way) covers the panels: close it first.
    struct Popup {
        std::string root, close;
    };
    // Built once, on the first call: the shop, the lucky wheel and the decoration popups of zones
    // 0 to 3, six in all.
    static const std::vector<Popup> popups = [] {
        std::vector<Popup> list{{WidgetNames::kShopPopup, WidgetNames::kShopClose},
                                {WidgetNames::kLuckyWheelPopup, WidgetNames::kLuckyWheelClose}};
        for (int zone = 0; zone < 4; ++zone) list.push_back({WidgetNames::DecorPopup(zone), WidgetNames::DecorClose(zone)});
        return list;
    }();
    for (const Popup& popup : popups) {
        // One popup is closed per plan. Should another be open behind it, the next call finds it,
        // as Think asks to be called again at once.
        if (finder_.Find(popup.root, now) && finder_.Pressable(popup.close, now)) {
            plan_.push_back({StepKind::Tap, popup.close, Purpose::None, 0});
            return true;
        }
    }
    return false;
}

bool GreedyPlayer::PlanHudActions(double now) {
    // Popups and offers come before shopping, as they cover the panels.
    struct Offer {
        const char* widget;
        Purpose purpose;
    };
    // The welcome back's tripled claim first (the ad is watched to its end), its plain claim
    // when no ad is offered; the level-up; the doubled income and the idle-money reward for an
    // ad; the new-location notice takes the player to the construction site.
    static const Offer offers[] = {
        {WidgetNames::kWelcomeBackAds, Purpose::WelcomeBack},
        {WidgetNames::kWelcomeBackClaim, Purpose::WelcomeBack},
        {WidgetNames::kLevelUp, Purpose::LevelUp},
        {WidgetNames::kNewLocationGo, Purpose::None},
        {WidgetNames::kX2MoneyAds, Purpose::Boost},
        {WidgetNames::kIdleMoneyReward, Purpose::Boost},
    };
    for (const Offer& offer : offers) {
        // An offer pressed a moment ago is still being answered (an ad plays): leave it be.
        auto rested = offerRestUntil_.find(offer.widget);
        if (rested != offerRestUntil_.end() && now < rested->second) continue;
        // Compared as a std::string, so the text is matched and not the address of the constant.
        if (!tuning_.welcomeBackTripled && offer.widget == std::string(WidgetNames::kWelcomeBackAds)) continue;
        if (finder_.Pressable(offer.widget, now)) {
            // The share of offers is consulted only for a boost that is on screen and pressable,
            // so unseen offers use up no credit. A declined one rests as well, or it would be
            // declined and counted again at each thinking.
            if (offer.purpose == Purpose::Boost && !TakeOffer()) {
                offerRestUntil_[offer.widget] = now + tuning_.offerRestSeconds;
                continue;
            }
            plan_.push_back({StepKind::Tap, offer.widget, offer.purpose, 0});
            offerRestUntil_[offer.widget] =
                now + (offer.purpose == Purpose::LevelUp ? tuning_.levelUpRestSeconds : tuning_.offerRestSeconds);
            return true;
        }
    }
    // The shop's free gift doubles the game's speed for an ad, when no speed boost runs.
    game::UIManager* hud = game::UIManager::Instance;
    // The rest is kept under the free gift's name, not the shop button's, although the shop button
    // is what is looked for here.
    auto shopRest = offerRestUntil_.find(WidgetNames::kShopFreeSpeed);
    if (hud && !hud->isSpeedBoost && (shopRest == offerRestUntil_.end() || now >= shopRest->second) &&
        finder_.Pressable(WidgetNames::kShop, now)) {
        offerRestUntil_[WidgetNames::kShopFreeSpeed] = now + tuning_.shopRestSeconds;
        // The rest was set just above, so a declined gift is not offered again at once. Returning
        // false lets Think go on to a sale or an upgrade; construction sites are looked at in a
        // later round.
        if (!TakeOffer()) return false;
        plan_.push_back({StepKind::Tap, WidgetNames::kShop, Purpose::None, 0});
        plan_.push_back({StepKind::WaitForPressable, WidgetNames::kShopFreeSpeed, Purpose::None, tuning_.waitFrames});
        plan_.push_back({StepKind::Tap, WidgetNames::kShopFreeSpeed, Purpose::Boost, 0});
        plan_.push_back({StepKind::Tap, WidgetNames::kShopClose, Purpose::None, 0});
        return true;
    }
    // A construction site stands where an area can be opened: go there and press its sign.
    for (int zone = 2; zone <= 3; ++zone) {
        const std::string sign = WidgetNames::ConstructionButton(zone);
        auto rested = offerRestUntil_.find(sign);
        if (rested != offerRestUntil_.end() && now < rested->second) continue;
        if (!finder_.Find(sign, now)) continue;
        offerRestUntil_[sign] = now + tuning_.offerRestSeconds;
        // The sign exists but cannot be pressed from here, so the plan first moves to its zone and
        // waits. A sign already within reach is tapped directly.
        if (!finder_.Pressable(sign, now)) {
            plan_.push_back({StepKind::Tap, WidgetNames::NavigationTab(zone), Purpose::None, 0});
            plan_.push_back({StepKind::WaitForPressable, sign, Purpose::None, tuning_.waitFrames});
        }
        plan_.push_back({StepKind::Tap, sign, Purpose::OpenArea, 0});
        return true;
    }
    return false;
}

bool GreedyPlayer::TakeOffer() {
    if (tuning_.adShare >= 1.0) return true;
    // Spreads the accepted offers evenly without chance. From zero credit a share of 0.4 gives
    // 0.4, 0.8, then 1.2, which accepts and leaves 0.2; then 0.6, then 1.0, which accepts again:
    // two offers in five. The small tolerance absorbs rounding in the sum.
    offerCredit_ += tuning_.adShare;
    if (offerCredit_ + 1e-9 >= 1.0) {
        offerCredit_ -= 1.0;
        return true;
    }
    ++stats_.offersDeclined;
    return false;
}

// Sells once the stars a sale would bring have nearly stopped growing. It samples them at each
// call and compares the present number with the one from a judging period ago. A period of 0 or
// less turns selling off.
bool GreedyPlayer::PlanSale(const SimSession& session) {
    game::Franchise* franchise = game::Franchise::Instance;
    if (tuning_.sellJudgeSeconds <= 0.0 || !franchise) return false;
    const double clock = session.clockSeconds();
    // A new run starts from its own stars, so samples of the park sold before must not be compared
    // with it.
    if (franchise->data.runCount != saleRun_) {
        saleRun_ = franchise->data.runCount;
        starsOnSale_.clear();
    }
    const int stars = franchise->StarsOnSale();
    // Judged from the moment the park can be sold: Mexico's opening makes the stars grow faster.
    if (!franchise->CanSell()) {
        starsOnSale_.clear();
        return false;
    }
    starsOnSale_.emplace_back(clock, stars);
    while (starsOnSale_.size() > 2 && clock - starsOnSale_[1].first >= tuning_.sellJudgeSeconds) starsOnSale_.pop_front();
    const double judged = clock - starsOnSale_.front().first;
    const int before = starsOnSale_.front().second;
    if (stars < 1 || before < 1 || judged + 1e-6 < tuning_.sellJudgeSeconds) return false;
    // With 20 stars a period ago and a limit of 0.1, 22 or more means that waiting still pays; at
    // 21 the sale is planned.
    if (stars >= (1.0 + tuning_.sellGrowthBelow) * before) return false;
    plan_.push_back({StepKind::Tap, WidgetNames::kReport, Purpose::None, 0});
    plan_.push_back({StepKind::WaitForPressable, WidgetNames::kSellPark, Purpose::None, tuning_.waitFrames});
    plan_.push_back({StepKind::Tap, WidgetNames::kSellPark, Purpose::None, 0});
    plan_.push_back({StepKind::WaitForPressable, WidgetNames::kSellParkConfirm, Purpose::None, tuning_.waitFrames});
    plan_.push_back({StepKind::Tap, WidgetNames::kSellParkConfirm, Purpose::Sale, 0});
    return true;
}

void GreedyPlayer::OnRestart() {
    // Planned steps refer to widgets of the scene that is gone, so they are dropped, and the
    // thinking time is cleared so that the next tick may plan. Counts and offer rests carry over.
    plan_.clear();
    nextThink_ = 0.0;
}

void GreedyPlayer::Think(SimSession& session) {
    game::UserLevel* level = game::UserLevel::Instance;
    game::GoldManager* wallet = game::GoldManager::instance;
    const GameManagers managers = FindManagers();
    const game::ParkInsight* insight = game::ParkInsight::Instance;
    if (!level || !wallet || !insight || !managers.gate || !managers.gate->finishedSetup()) return;
    // The first planner that queues something stops the others, so the plan holds one undertaking
    // at a time.
    if (CloseStrayPopups(session.realSeconds()) || PlanHudActions(session.realSeconds()) || PlanSale(session)) {
        nextThink_ = session.realSeconds();  // shop once the offer is taken
        return;
    }

    std::optional<game::UpgradeChoice> buy;
    if (tuning_.followBadge) {
        // What the mark stands on as the player looks at it (the wallet as it is now, not as it
        // was when the frame drew the mark), once the wallet covers it.
        auto* badge = engine::SceneManager::FindObjectOfType<game::BestValueBadge>(true);
        if (badge) badge->Refresh();
        if (badge && badge->Holder() && badge->Choice() && badge->ChoiceAffordable()) buy = *badge->Choice();
    } else {
        const double gold = wallet->currentGold.getValue();
        const game::Advice advice =
            game::UpgradeAdvisor::Advise(insight->Options(), gold, level->level, tuning_.affordableShare);
        if (advice.choice && advice.affordable) buy = *advice.choice;
    }
    // Nothing affordable: the thinking time set by Tick stands, and the player looks again after
    // that pause.
    if (!buy) return;
    PlanUpgrade(*buy);
    // Buy again at once: gold may cover more than one upgrade.
    nextThink_ = session.realSeconds();
}

// Carries out the front step; the plan must not be empty. A wait that succeeds is only removed,
// and the tap behind it follows on the next tick.
void GreedyPlayer::RunStep(SimSession& session) {
    Step& step = plan_.front();
    if (step.kind == StepKind::WaitFor || step.kind == StepKind::WaitForPressable) {
        const bool ready = step.kind == StepKind::WaitFor ? finder_.Find(step.widget, now_) != nullptr
                                                          : finder_.Pressable(step.widget, now_);
        // A wait of 3 frames is given up on the third tick in a row that does not find its widget.
        if (ready) {
            plan_.pop_front();
        } else if (--step.framesLeft <= 0) {
            plan_.clear();  // the panel never showed: give up and decide again later
            nextThink_ = session.realSeconds() + tuning_.thinkEverySeconds;
        }
        return;
    }
    // Copied because pop_front destroys the element that the reference points to, and the tap is
    // still needed below.
    const Step tap = step;
    plan_.pop_front();
    const long long levelsBefore = LevelSum();
    const int playerLevelBefore = game::UserLevel::Instance ? game::UserLevel::Instance->level : 0;
    const double goldBefore = game::GoldManager::instance ? game::GoldManager::instance->currentGold.getValue() : 0.0;
    if (!Press(tap.widget)) {
        // A miss without a purpose, such as a tab or a closing tap, is passed over and the plan
        // goes on. A miss on the tap the plan was made for ends it.
        if (tap.purpose != Purpose::None) plan_.clear();
        return;
    }
    switch (tap.purpose) {
        case Purpose::Upgrade:
        case Purpose::Evolve:
            // A tap can land without buying anything, so a purchase counts only if the levels
            // rose.
            if (LevelSum() > levelsBefore) {
                ++(tap.purpose == Purpose::Evolve ? stats_.evolves : stats_.purchases);
                ++stats_.bought[tap.widget];
                const double goldAfter =
                    game::GoldManager::instance ? game::GoldManager::instance->currentGold.getValue() : 0.0;
                // The price recorded is what left the wallet across the tap, not the price the
                // advice quoted.
                purchases_.push_back({now_, tap.widget, goldBefore - goldAfter, goldBefore, playerLevelBefore});
            }
            break;
        case Purpose::LevelUp:
            if (game::UserLevel::Instance && game::UserLevel::Instance->level > playerLevelBefore) ++stats_.levelUps;
            break;
        // These are counted by the press alone; unlike an upgrade or level-up, the result is not
        // checked.
        case Purpose::WelcomeBack: ++stats_.welcomeBacks; break;
        case Purpose::OpenArea: ++stats_.openSignPresses; break;
        case Purpose::Boost: ++stats_.boostOffersTaken; break;
        case Purpose::Sale: ++stats_.sales; break;
        case Purpose::None: break;
    }
}

void GreedyPlayer::Tick(SimSession& session) {
    now_ = session.realSeconds();
    // Boosts count when they start, whatever offered them.
    if (game::UIManager* hud = game::UIManager::Instance) {
        // Counts only the change from off to on. The flags remembered from the last tick keep a
        // running boost from being counted again.
        if (hud->isX2 && !moneyBoostOn_) ++stats_.moneyBoosts;
        if (hud->isSpeedBoost && !speedBoostOn_) ++stats_.speedBoosts;
        moneyBoostOn_ = hud->isX2;
        speedBoostOn_ = hud->isSpeedBoost;
    }
    if (!plan_.empty()) {
        RunStep(session);
        return;
    }
    if (session.realSeconds() + 1e-9 < nextThink_) return;
    // Set before Think, which may bring it forward after making a plan. The other way round, this
    // line would undo that and add a pause after each purchase.
    nextThink_ = session.realSeconds() + tuning_.thinkEverySeconds;
    Think(session);
}

}  // namespace sim
