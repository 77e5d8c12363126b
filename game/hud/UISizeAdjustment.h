#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

namespace game {

// Gives a widget a fixed size, or a size in percent of the root canvas, on its first frame.
class UISizeAdjustment : public engine::Component {
public:
    glm::vec2 widthHeight{0.0f, 0.0f};       // canvas units; a 0 component keeps that axis
    glm::vec2 screenPercentage{0.0f, 0.0f};  // percent of the root canvas; a 0 component keeps that axis
    engine::RectTransform* ET = nullptr;     // the rectangle on the same object, found when created

    void Awake() override;
    void Start() override;
};

}  // namespace game
