#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

// The scene's sun: a directional light along its object's forward axis, plus sky ambient.
class Light : public Component {
public:
    static inline Light* sun = nullptr;

    glm::vec3 colour{1.0f, 0.97f, 0.9f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.45f, 0.48f, 0.55f};

    void OnEnable() override { sun = this; }
    void OnDisable() override {
        if (sun == this) sun = nullptr;
    }
};

}  // namespace engine
