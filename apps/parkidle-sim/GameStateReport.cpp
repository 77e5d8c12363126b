/*
 * Turns the running game into JSON at the moment of the call, keeping nothing between calls.
 * GameState reports the player's situation, InsightState the park's advice, and ActiveWidgets what
 * is on screen and how to tap it. FindManagers is the shared way to the gate and areas, and
 * GuestsActive counts from the pool. Missing singletons are tolerated, so a report can be taken
 * before the park is built; it then holds nulls, zeros, empty lists or fewer keys.
 */
#include "apps/parkidle-sim/GameStateReport.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "apps/parkidle-sim/WidgetFinder.h"
#include "apps/parkidle-sim/WidgetNames.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UserLevel.h"
#include "game/flow/SceneLoader.h"
#include "game/hud/BestValueBadge.h"
#include "game/hud/UIManager.h"
#include "game/insight/ParkInsight.h"
#include "game/park/Booth.h"
#include "game/park/ObjectsPool.h"
#include "game/park/Stall.h"
#include "game/park/WaitingQueue1.h"
#include "game/persistence/GateLevel.h"
#include "game/persistence/StallLevel.h"
#include "game/progression/AreaManager.h"
#include "game/progression/AreaUIButton.h"
#include "game/progression/GateManager.h"

namespace sim {

using nlohmann::ordered_json;

namespace {

bool Loading() {
    // The park scene's loader shows its loading screen until the park has set itself up.
    auto* loader = engine::SceneManager::FindObjectOfType<game::SceneLoader>();
    // Without a loader or its screen there is nothing to wait for, so the answer is that the game
    // is not loading.
    if (!loader || !loader->loadingScreen) return false;
    return loader->loadingScreen->enabled();
}

// Root objects of the popups a player can open or be shown; a popup is open while its root is.
constexpr std::array<const char*, 13> kPopupNames{"WelcomeBackPopup", "LuckyWheelPopup", "ShopPopup",
                                                  "SettingPanel",     "NewLocationNotice", "GateDecorPopup",
                                                  "JapanDecorPopup",  "ChinaDecorPopup",   "MexicoDecorPopup",
                                                  "ReportPopup",      "MilestonesPopup",   "StatisticsPopup",
                                                  "SellParkPopup"};

ordered_json OpenPopups() {
    std::vector<std::string> open;
    engine::Engine::Get().ForEachObject([&](engine::GameObject& object) {
        // The whole chain of parents must be active, so a popup under a hidden parent counts as
        // closed. Two open objects of the same name still give one entry, as the result is built
        // from the name list.
        if (!object.activeInHierarchy()) return;
        for (const char* name : kPopupNames)
            if (object.name == name) open.push_back(object.name);
    });
    // In the list's order, whatever the order of the scene.
    ordered_json names = ordered_json::array();
    for (const char* name : kPopupNames)
        if (std::find(open.begin(), open.end(), name) != open.end()) names.push_back(name);
    return names;
}

// The button the best-value mark sits on, named as a tap finds it: its parent's name and its
// own ("GateButtonGroup/Main2Upgrade"), three parts inside a decoration popup; null without a mark.
ordered_json BestValueButton() {
    ordered_json found = nullptr;
    engine::Engine::Get().ForEachObject([&](engine::GameObject& object) {
        // Only the mark's own switch is tested, not its parents', so a mark on a hidden panel is
        // still reported. Should several marks be switched on, the last one visited wins.
        if (object.name != "BestValueBadge" || !object.activeSelf() || !object.parent()) return;
        engine::GameObject* button = object.parent();
        std::string name = button->name;
        engine::GameObject* up = button->parent();
        if (up && up->name == "Panel" && up->parent()) {
            // A button B in the Panel of GateDecorPopup becomes "GateDecorPopup/Panel/B". The
            // popup's name is needed because "Panel/B" alone would not tell two popups apart.
            name = up->parent()->name + "/Panel/" + name;
        } else if (up) {
            // Two names are the usual form. When the parent's name begins with "Booth", the name
            // above it is put in front as well, giving three parts.
            name = up->name + "/" + name;
            // A booth's buttons sit in the booth's column of the gate panel.
            if (up->name.rfind("Booth", 0) == 0 && up->parent()) name = up->parent()->name + "/" + name;
        }
        found = name;
    });
    return found;
}

// Indexed by the area's Id, so Japan is 0, China 1 and Mexico 2. The order must follow the Ids.
constexpr std::array<const char*, 3> kAreaNames{"Japan", "China", "Mexico"};

ordered_json QueueEntry(const std::string& name, const game::WaitingQueue1& queue, bool open) {
    ordered_json entry;
    entry["name"] = name;
    entry["capacity"] = queue.positionList.size();
    entry["count"] = queue.guestAiList.size();
    entry["open"] = open;
    return entry;
}

// Every booth's and every stall's line: its places and the guests holding one.
ordered_json Queues(const GameManagers& managers) {
    ordered_json queues = ordered_json::array();
    if (managers.gate) {
        for (std::size_t n = 0; n < managers.gate->boothList.size(); ++n) {
            const game::Booth* booth = managers.gate->boothList[n];
            // A booth without a queue is skipped but the numbering goes on: if booth 1 is missing,
            // the entries are Booth0 and Booth2.
            if (!booth || !booth->waitingQueue) continue;
            queues.push_back(QueueEntry("Booth" + std::to_string(n), *booth->waitingQueue,
                                        booth->gameObject().activeInHierarchy()));
        }
    }
    for (const game::AreaManager* area : managers.areas) {
        if (!area || !area->stall || !area->stall->waitingQueue) continue;
        // The range is checked before the cast, since a negative Id would turn into a huge index.
        // An Id outside the table is still reported: 5 becomes "Area5".
        const std::string name = area->Id >= 0 && area->Id < static_cast<int>(kAreaNames.size())
                                     ? kAreaNames[static_cast<std::size_t>(area->Id)]
                                     : "Area" + std::to_string(area->Id);
        queues.push_back(QueueEntry(name, *area->stall->waitingQueue,
                                    area->stall->gameObject().activeInHierarchy()));
    }
    return queues;
}

}  // namespace

ordered_json InsightState() {
    ordered_json insight;
    insight["bestValue"] = BestValueButton();
    const auto* badge = engine::SceneManager::FindObjectOfType<game::BestValueBadge>(true);
    // The tests run left to right, so affordability is asked only of a mark that exists and sits
    // on a button. In the other cases the value is false.
    insight["bestValueAffordable"] = badge && badge->Holder() && badge->ChoiceAffordable();
    ordered_json report = nullptr;
    if (const game::ParkInsight* park = game::ParkInsight::Instance) {
        // The figures are fetched once and the whole report is filled from this copy, so that the
        // sentence, the upgrade and the incomes belong to the same reading.
        const game::ParkFigures f = park->Figures();
        report = ordered_json::object();
        report["gateIncome"] = f.gateIncome;
        report["areaIncome"] = f.areaIncome;
        report["totalIncome"] = f.totalIncome;
        report["windowSeconds"] = f.windowSeconds;
        report["arrivingPerMinute"] = f.arrivingPerMinute;
        report["servedAtBoothsPerMinute"] = f.servedAtBoothsPerMinute;
        report["servedAtStallPerMinute"] = f.servedAtStallPerMinute;
        report["turnedAwayPerMinute"] = f.turnedAwayPerMinute;
        report["sentOutAtAreasPerMinute"] = f.sentOutAtAreasPerMinute;
        report["boothBusy"] = f.boothBusy;
        report["stallBusy"] = f.stallBusy;
        report["measuredGateIncome"] = f.measuredGateIncome;
        report["measuredAreaIncome"] = f.measuredAreaIncome;
        report["measuredTotalIncome"] = f.measuredTotalIncome;
        report["modelGateIncome"] = f.flow.gateIncome;
        report["modelAreaIncome"] = f.flow.areaIncome;
        report["modelTotalIncome"] = f.flow.totalIncome;
        // These rates are per second, while the guest figures above are per minute: 0.5 arriving
        // per second here compares with 30 per minute there. The queue room factor comes from the
        // figures themselves, not from the flow.
        report["modelFlow"] = {{"arrivingPerSecond", f.flow.arrivingPerSecond},
                               {"ticketsPerSecond", f.flow.ticketsPerSecond},
                               {"boothCapacityPerSecond", f.flow.boothCapacityPerSecond},
                               {"mealsPerSecond", f.flow.mealsPerSecond},
                               {"stallCapacityPerSecond", f.flow.stallCapacityPerSecond},
                               {"turnedAwayAtAreaPerSecond", f.flow.turnedAwayAtAreaPerSecond},
                               {"queueRoomFactor", f.queueRoomFactor}};
        report["limitingStage"] = f.limit.stage;
        report["sentence"] = f.sentence;
        // The upgrade the sentence names, as the widget a tap presses.
        report["upgrade"] = f.upgrade ? ordered_json(WidgetNames::UpgradeButton(*f.upgrade)) : ordered_json(nullptr);
        // Both branches are wrapped in ordered_json because a conditional needs one common type. A
        // missing upgrade or plan is written as null, so the keys stay in place and a reader can
        // tell "none" from a price of 0.
        report["upgradePrice"] = f.upgrade ? ordered_json(f.upgrade->price) : ordered_json(nullptr);
        report["upgradeGain"] = f.upgrade ? ordered_json(f.upgrade->gain) : ordered_json(nullptr);
        report["plan"] = f.plan ? ordered_json(WidgetNames::UpgradeButton(*f.plan)) : ordered_json(nullptr);
        report["planLevels"] = f.plan ? ordered_json(f.plan->planLevels) : ordered_json(nullptr);
        report["planAffordable"] = f.planAffordable;
        report["differences"] = f.differences;
    }
    insight["report"] = std::move(report);
    return insight;
}

int GuestsActive() {
    game::ObjectsPool* pool = game::ObjectsPool::instance;
    if (!pool) return 0;
    int active = 0;
    // Objects resting in the pool are switched off, so the active ones are the guests in use.
    // Empty slots are passed over.
    for (const engine::GameObject* guest : pool->npcList)
        if (guest && guest->activeSelf()) ++active;
    return active;
}

GameManagers FindManagers() {
    GameManagers found;
    // Both come from the upgrade panels' object; until it exists the gate is null and the list is
    // empty. The pointers are borrowed from the scene and should be fetched again rather than
    // kept. Callers also check the list's entries for null.
    if (game::AreaUIButton* panels = game::AreaUIButton::Instance) {
        found.gate = panels->gateManager;
        found.areas = panels->areaManagerList;
    }
    return found;
}

ordered_json GameState() {
    ordered_json state;
    state["scene"] = engine::SceneManager::activeSceneName();
    state["loading"] = Loading();
    state["frame"] = engine::Time::frameCount();
    state["realTime"] = engine::Time::unscaledTime();
    state["gameTime"] = engine::Time::time();
    state["timeScale"] = engine::Time::timeScale();
    // Wallet and level keys are left out altogether when their singleton is missing, unlike areas,
    // queues and popups, which are present in any case. Readers need a default for the former.
    if (game::GoldManager* wallet = game::GoldManager::instance) {
        state["gold"] = wallet->currentGold.getValue();
        // ToString is called on a temporary copy, which leaves the wallet's own number out of the
        // formatting.
        state["goldText"] = game::IdleNumber(wallet->currentGold).ToString();
        state["gem"] = wallet->currentGem.getValue();
        state["gemText"] = game::IdleNumber(wallet->currentGem).ToString();
    }
    if (game::UserLevel* level = game::UserLevel::Instance) {
        state["level"] = level->level;
        state["exp"] = level->experience;
        state["canLevelUp"] = level->CanLevelUp();
    }
    const GameManagers managers = FindManagers();
    if (managers.gate && managers.gate->gateLvlData) state["gate"] = *managers.gate->gateLvlData;
    ordered_json areas = ordered_json::array();
    for (const game::AreaManager* area : managers.areas) {
        // Null areas are dropped, so an entry's position in the array may differ from its area's
        // Id. Use the "id" field to tell the areas apart.
        if (!area) continue;
        ordered_json entry;
        entry["id"] = area->Id;
        if (area->stallLvlData) {
            ordered_json levels = *area->stallLvlData;
            // The level fields are laid flat beside the id rather than nested. The current profit
            // is written afterwards, so it would win over a level field of the same name.
            for (auto& [key, value] : levels.items()) entry[key] = value;
        }
        entry["currentProfit"] = area->currentProfit;
        areas.push_back(std::move(entry));
    }
    state["areas"] = std::move(areas);
    state["gateProfit"] = managers.gate ? managers.gate->currentProfit : 0.0;
    state["guestsActive"] = GuestsActive();
    state["queues"] = Queues(managers);
    ordered_json boosts;
    const game::UIManager* hud = game::UIManager::Instance;
    // Seconds left of each boost (0 when it is not running) and of the lucky wheel's rest.
    boosts["money"] = hud && hud->isX2 ? hud->remainingMoneyBoostCountdownTime : 0.0f;
    // The flag decides, not the countdown, so a leftover time is not reported for a boost that has
    // stopped.
    boosts["speed"] = hud && hud->isSpeedBoost ? hud->remainingSpeedBoostCountdownTime : 0.0f;
    // The rest time is held at 0 from below, so a countdown that has run past its end reads as
    // ready.
    boosts["wheelCooldown"] = hud ? std::max(0.0f, hud->remainingLuckyWheelCDTime) : 0.0f;
    state["boosts"] = std::move(boosts);
    state["popups"] = OpenPopups();
    return state;
}

ordered_json ActiveWidgets() {
    struct Found {
        engine::GameObject* object;
        std::vector<std::string> path;  // names from the root down
    };
    // Grows in step with the JSON list: both are appended to in the same visit and nowhere else.
    // The last loop relies on this when it writes the tap name of found[i] into list[i].
    std::vector<Found> found;
    const glm::vec2 screen{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    // Each axis is scaled on its own to a 1080 by 1920 reference. On a 540 by 960 screen both
    // factors are 2, so x = 100 is reported as 200.
    const glm::vec2 toReference{1080.0f / screen.x, 1920.0f / screen.y};
    ordered_json list = ordered_json::array();
    engine::Engine::Get().ForEachObject([&](engine::GameObject& object) {
        if (!object.activeInHierarchy()) return;
        auto* rect = object.GetComponent<engine::RectTransform>();
        if (!rect) return;
        auto* selectable = object.GetComponent<engine::Selectable>();
        auto* text = object.GetComponent<engine::Text>();
        // Plain pictures and containers are left out: a widget has to carry a text or be something
        // that can be selected.
        if (!selectable && !text) return;
        // World-space widgets (the reward coins over the stalls) are placed through the camera.
        std::optional<engine::Rect> area = WidgetFinder::ScreenRectOf(object);
        if (!area) return;
        ordered_json widget;
        widget["name"] = object.name;
        widget["rect"] = {area->x * toReference.x, area->y * toReference.y, area->width * toReference.x,
                          area->height * toReference.y};
        if (text) widget["text"] = text->text;
        widget["interactable"] = selectable ? selectable->IsInteractable() : false;
        list.push_back(std::move(widget));
        Found entry{&object, {}};
        for (engine::GameObject* o = &object; o; o = o->parent()) entry.path.insert(entry.path.begin(), o->name);
        found.push_back(std::move(entry));
    });
    // "tap": the shortest end of the object's path that no other object of the scene, shown or
    // hidden, shares: the name that "tap" takes, the same whichever panel is shown
    // ("Main1Upgrade" is on every panel; "GateButtonGroup/Main1Upgrade" is one button).
    constexpr std::size_t kLongestName = 4;
    // Joins the last names of a path: two parts of {Canvas, GateButtonGroup, Main1Upgrade} give
    // "GateButtonGroup/Main1Upgrade". The number of parts must not exceed the path's length, or
    // the unsigned subtraction wraps round.
    auto suffix = [](const std::vector<std::string>& path, std::size_t parts) {
        std::string joined;
        for (std::size_t i = path.size() - parts; i < path.size(); ++i) joined += (joined.empty() ? "" : "/") + path[i];
        return joined;
    };
    std::unordered_map<std::string, int> uses;
    engine::Engine::Get().ForEachObject([&](engine::GameObject& object) {
        std::vector<std::string> path;
        for (engine::GameObject* o = &object; o && path.size() < kLongestName; o = o->parent())
            path.insert(path.begin(), o->name);
        // Each object adds one to every ending of its path, from its bare name up to four names. A
        // count of 1 therefore means that the ending belongs to a single object.
        for (std::size_t parts = 1; parts <= path.size(); ++parts) ++uses[suffix(path, parts)];
    });
    for (std::size_t i = 0; i < found.size(); ++i) {
        const auto& path = found[i].path;
        // Starts with the bare name and adds a parent while the ending is shared. If Main1Upgrade
        // is counted four times and "GateButtonGroup/Main1Upgrade" once, two parts are used. At
        // four names, or at the root, the search stops with whatever ending it has.
        std::size_t parts = 1;
        while (parts < std::min(path.size(), kLongestName) && uses[suffix(path, parts)] > 1) ++parts;
        list[i]["tap"] = suffix(path, parts);
    }
    return list;
}

}  // namespace sim
