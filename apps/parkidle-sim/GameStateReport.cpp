#include "GameStateReport.h"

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

namespace sim {

using nlohmann::ordered_json;

ordered_json GameState() {
    ordered_json state;
    state["scene"] = engine::SceneManager::activeSceneName();
    state["frame"] = engine::Time::frameCount();
    state["realTime"] = engine::Time::unscaledTime();
    state["gameTime"] = engine::Time::time();
    state["timeScale"] = engine::Time::timeScale();
    if (game::GoldManager* wallet = game::GoldManager::instance) {
        state["gold"] = wallet->currentGold.getValue();
        state["goldText"] = game::IdleNumber(wallet->currentGold).ToString();
        state["gem"] = wallet->currentGem.getValue();
        state["gemText"] = game::IdleNumber(wallet->currentGem).ToString();
    }
    if (game::UserLevel* level = game::UserLevel::Instance) {
        state["level"] = level->level;
        state["experience"] = level->experience;
        state["canLevelUp"] = level->CanLevelUp();
    }
    return state;
}

ordered_json ActiveWidgets() {
    ordered_json list = ordered_json::array();
    const glm::vec2 screen{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    const glm::vec2 toReference{1080.0f / screen.x, 1920.0f / screen.y};
    engine::Engine::Get().ForEachObject([&](engine::GameObject& object) {
        if (!object.activeInHierarchy()) return;
        auto* rect = object.GetComponent<engine::RectTransform>();
        if (!rect) return;
        auto* selectable = object.GetComponent<engine::Selectable>();
        auto* text = object.GetComponent<engine::Text>();
        if (!selectable && !text) return;
        std::optional<engine::Rect> area = rect->GetScreenRect(screen);
        if (!area) return;
        ordered_json widget;
        widget["name"] = object.name;
        widget["rect"] = {area->x * toReference.x, area->y * toReference.y, area->width * toReference.x,
                          area->height * toReference.y};
        if (text) widget["text"] = text->text;
        widget["interactable"] = selectable ? selectable->IsInteractable() : false;
        list.push_back(std::move(widget));
    });
    return list;
}

}  // namespace sim
