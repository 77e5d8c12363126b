#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

// A short-lived gold text over a booth, stall or reward point. The text and its motion belong
// to the template; this places it with a little jitter and removes it after its lifetime.
class FloatingText : public engine::Component {
public:
    float destroyTime = 3.0f;                        // seconds of game time before the object goes
    glm::vec3 offset{0.0f, 2.0f, 0.0f};              // added to the local position on the first frame
    glm::vec3 randomizeIntensity{0.5f, 2.0f, 0.0f};  // half-widths of a random extra offset per axis

    void Start() override;

    // Puts `text` into the first text widget of `object` (itself or a descendant); false when
    // it has none.
    static bool SetFirstText(engine::GameObject& object, const std::string& text);
};

}  // namespace game
