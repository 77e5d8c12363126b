#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "engine/ui/Color.h"
#include "engine/ui/SpriteIcon.h"

namespace engine {

// The outline the frontend draws a generated picture with.
enum class SpriteShape : std::uint8_t {
    Rectangle,
    RoundedRectangle,
    Circle,
    Ring,
    Triangle,
    Diamond,
    Star,
    Heart,
    Check,
    Cross,
    Arrow,
    Face,  // a round face; `label` carries the expression, e.g. ":)"
    Gear,  // a cog wheel with a hole of `secondaryColor`: the settings control
};

// A picture by description: the game has no image files, so each sprite says what to draw
// (a shape, colours, an optional short label) and the frontend draws it as a vector icon.
struct Sprite {
    int id = 0;                      // unique per registration, from 1; given by Resources
    std::string name;                // last part of the path: "toggle_setting_on"
    std::string path;                // "Sprites/toggle_setting_on"
    glm::vec2 size{100.0f, 100.0f};  // pixels; preserveAspect keeps width / height
    Color color = Color::white();    // main fill
    Color secondaryColor = Color::black();  // outline and label
    SpriteShape shape = SpriteShape::RoundedRectangle;
    std::string label;               // a few characters drawn on the picture ("ON", "x2"); may be empty
    SpriteIcon icon = SpriteIcon::Shape;                   // the picture drawn; Shape: `shape` itself
    FaceExpression expression = FaceExpression::Happy;     // for a face picture
};

}  // namespace engine
