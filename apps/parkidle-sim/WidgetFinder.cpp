/*
 * Looks up widgets by the end of their path and tells whether a player could press them and where
 * they stand on the screen. Find searches the engine's objects and keeps the result per name;
 * Pressable builds on it and adds the interaction and screen checks. ScreenRectOf works apart from
 * that store, on a widget the caller already has.
 */
#include "apps/parkidle-sim/WidgetFinder.h"

#include <limits>
#include <optional>
#include <vector>

#include <glm/common.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"

namespace sim {

namespace {

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

// Walks from the last part up through the parents, so "GateButtonGroup/Main1Upgrade" needs a
// Main1Upgrade directly under a GateButtonGroup; whatever lies above that is not checked.
bool MatchesPath(const engine::GameObject& object, const std::vector<std::string>& parts) {
    const engine::GameObject* o = &object;
    for (std::size_t i = parts.size(); i-- > 0;) {
        if (!o || o->name != parts[i]) return false;
        o = o->parent();
    }
    return true;
}

}  // namespace

engine::GameObject* WidgetFinder::Find(const std::string& name, double now) {
    Entry& entry = entries_[name];
    // A failed search is remembered too: a name missed at second 10 is not searched for again
    // before second 15. The entry's far-past start time lets the first call search at once.
    if (!entry.object && now - entry.searchedAt >= kRetrySeconds) {
        entry.searchedAt = now;
        const std::vector<std::string> parts = SplitPath(name);
        engine::GameObject* found = nullptr;
        engine::Engine::Get().ForEachObject([&](engine::GameObject& object) {
            // The first match visited wins when several objects share the path end.
            if (!found && MatchesPath(object, parts)) found = &object;
        });
        entry.object = found;
    }
    engine::GameObject* object = entry.object.get();
    // An inactive widget stays remembered, so it is returned again as soon as it is shown, without
    // a new search.
    return object && object->activeInHierarchy() ? object : nullptr;
}

std::optional<engine::Rect> WidgetFinder::ScreenRectOf(const engine::GameObject& widget) {
    const auto* rect = widget.GetComponent<engine::RectTransform>();
    if (!rect) return std::nullopt;
    if (std::optional<engine::Rect> area = rect->GetScreenRect()) return area;
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return std::nullopt;
    glm::vec3 corners[4];
    rect->GetWorldCorners(corners);
    glm::vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
    // The result is the upright box around the four projected corners; one corner that cannot be
    // projected voids it.
    for (const glm::vec3& corner : corners) {
        glm::vec2 point;
        if (!engine::RectTransformUtility::WorldToScreenPoint(*rect, corner, &events->eventCamera, point))
            return std::nullopt;
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return engine::Rect::MinMax(min, max);
}

bool WidgetFinder::Pressable(const std::string& name, double now) {
    engine::EventSystem* events = engine::EventSystem::current();
    engine::GameObject* widget = Find(name, now);
    auto* selectable = widget ? widget->GetComponent<engine::Selectable>() : nullptr;
    if (!events || !selectable || !selectable->IsInteractable()) return false;
    // Widgets slid out of view (the boost column moves its buttons off the screen) do not count.
    const std::optional<glm::vec2> point = events->ScreenPointOf(*widget);
    // Only this one point is tested, edges included, so a widget partly off the screen can still
    // count.
    return point && point->x >= 0.0f && point->y >= 0.0f && point->x <= static_cast<float>(engine::Screen::width()) &&
           point->y <= static_cast<float>(engine::Screen::height());
}

}  // namespace sim
