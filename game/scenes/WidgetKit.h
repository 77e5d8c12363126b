#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

// The widget kit every scene builder places its widgets with: anchors, placing, finger-sized
// touch targets, click handlers, sprites registered once. Internal to game/scenes.
namespace game::widget_kit {

engine::RectTransform& Place(engine::GameObject& object, glm::vec2 anchor, glm::vec2 position);

inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};
inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};
inline constexpr glm::vec2 kLeft{0.0f, 0.5f};
inline constexpr glm::vec2 kRight{1.0f, 0.5f};

// A finger needs about 130 reference pixels; a slimmer button keeps its look and takes touches
// in a margin above and below it.
inline constexpr float kFingerSize = 130.0f;

void FingerSized(engine::Button& button);

void OnClick(engine::Button& button, std::function<void()> action);

// A handler that calls `method` on `component` while it exists.
template <class T, class... Args>
std::function<void()> Call(T& component, void (T::*method)(Args...), Args... args) {
    engine::Ref<T> target(&component);
    return [target, method, args...] {
        if (target) (target.get()->*method)(args...);
    };
}

// From the top-left corner of the parent, y downwards negative.
engine::RectTransform& PlaceTopLeft(engine::GameObject& object, glm::vec2 position);

// A plain text placed at `position` from its anchor; it takes no touches.
engine::Text& TextAt(const std::string& name, engine::GameObject& parent, const std::string& text, int fontSize,
            glm::vec2 size, glm::vec2 position);

// The text shrinks to fit its box when it must, down to `smallest`; its font size is its largest.
void ShrinkToFit(engine::Text& text, int smallest);

// The sprite at `path`, registered with `sprite` the first time (scenes are built again on every
// load; their sprites are registered once).
std::shared_ptr<const engine::Sprite> SpriteAt(const std::string& path, engine::Sprite sprite);

}  // namespace game::widget_kit
