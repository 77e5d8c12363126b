#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/ui/Color.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Toggle;

// Builds the usual widget trees in code, every object on the "UI" layer. Each widget starts
// centred on its parent (anchors and pivot 0.5) with the given size; move it with its
// RectTransform afterwards.
class DefaultControls {
public:
    // An object with a RectTransform.
    static GameObject& CreateUiObject(const std::string& name, GameObject* parent, glm::vec2 size = {100, 100});
    // A screen canvas with the game's scaler (1080 × 1920, matching the height) and a raycaster.
    static Canvas& CreateCanvas(const std::string& name, int sortingOrder = 0);
    // A world-space canvas of `size` canvas units drawn at `scale` metres per unit, with a raycaster.
    static Canvas& CreateWorldCanvas(const std::string& name, GameObject* parent, glm::vec2 size, float scale);
    static Image& CreateImage(const std::string& name, GameObject* parent, glm::vec2 size,
                              Color color = Color::white());
    static Text& CreateText(const std::string& name, GameObject* parent, const std::string& text, int fontSize = 40,
                            glm::vec2 size = {400, 80});
    // An image with a button and a centred child label named "Text".
    static Button& CreateButton(const std::string& name, GameObject* parent, const std::string& label,
                                glm::vec2 size = {320, 120});
    // "Background", "Fill Area/Fill" and "Handle Slide Area/Handle", left to right, 0 to 1.
    static Slider& CreateSlider(const std::string& name, GameObject* parent, glm::vec2 size = {600, 60});
    // "Background" with "Checkmark" (the toggle's graphic) on the left, "Label" on the right.
    static Toggle& CreateToggle(const std::string& name, GameObject* parent, const std::string& label,
                                glm::vec2 size = {400, 80});
    // A framed "Viewport" (clipping) holding "Content" of `contentSize`, pinned to its top-left.
    static ScrollRect& CreateScrollView(const std::string& name, GameObject* parent, glm::vec2 size,
                                        glm::vec2 contentSize);

    // Anchors at the parent's corners, no margin: the widget covers its parent.
    static void Stretch(RectTransform& rect);
};

}  // namespace engine
