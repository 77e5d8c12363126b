#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class RenderMode {
    ScreenSpaceOverlay,  // drawn over the 3D view, sized to the screen
    WorldSpace,          // a flat panel in the 3D scene (speech bubbles, progress bars, labels)
};

// The root of a widget tree. A screen canvas covers the screen: it drives its own RectTransform
// (size = screen / scale factor, centred) and Transform (placed at the screen's centre, scaled by
// the scale factor), so positions in its tree are screen pixels in world terms. A world-space
// canvas is positioned, sized (RectTransform sizeDelta) and scaled (Transform) by the game.
//
// Draw and raycast order: world-space canvases below screen canvases; within each kind, higher
// `sortingOrder` on top, equal orders by the time they were enabled (later on top); within a
// canvas, later in the hierarchy (later siblings, children after parents) on top.
// A canvas on a child object is part of its parent canvas unless it sets `overrideSorting`.
class Canvas final : public Component {
public:
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;          // higher draws above
    bool overrideSorting = false;  // a nested canvas sorts by its own order
    float scaleFactor = 1.0f;      // canvas units -> pixels when there is no enabled CanvasScaler

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The scale factor of this canvas for a screen size (its CanvasScaler's, else `scaleFactor`).
    float ScaleFactorFor(glm::vec2 screenSize) const;
    // The size of a screen canvas's rectangle in canvas units for a screen size.
    glm::vec2 RootSizeFor(glm::vec2 screenSize) const;
    // Brings a root screen canvas in line with the current screen; children keep their anchored
    // positions. Cheap when nothing changed. Called by every layout query.
    void ApplyScreenLayout();

    // Every enabled canvas on an active object, in the order they were enabled.
    static const std::vector<Canvas*>& allCanvases();

    void Awake() override;
    void OnEnable() override;
    void Start() override;  // fitted by the first frame even if nothing asked before
    void OnDisable() override;

private:
    bool applying_ = false;
};

}  // namespace engine
