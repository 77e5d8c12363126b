#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/Material.h"

namespace engine {

class Canvas;
class RectTransform;

// A widget that draws something in its RectTransform: the base of Image and Text.
class Graphic : public Component {
public:
    Color color = Color::white();
    // Whether touches stop on this widget. A widget on top catches a press even when it is
    // transparent, so invisible blockers work; set false for decorations.
    bool raycastTarget = true;
    // Extra room around the rectangle that still takes touches, in the widget's units, per side
    // (left, bottom, right, top): a small button keeps its look and gets a finger-sized target.
    glm::vec4 touchMargin{0.0f};
    // The material the game gave it; null draws with Material::DefaultUi().
    std::shared_ptr<const Material> material;
    // A fade the engine applies on top of `color.a` (the toggle's check mark uses it); 0 to 1.
    float rendererAlpha = 1.0f;

    virtual std::shared_ptr<const Material> materialForRendering() const;
    RectTransform& rectTransform();
    // The nearest canvas at or above this widget, or null.
    Canvas* canvas() const;

    void Awake() override;
    // A hidden widget that covered the whole screen was a popup: the event system lets the
    // player's next press settle (see EventSystem::popupSettleSeconds).
    void OnDisable() override;
};

}  // namespace engine
