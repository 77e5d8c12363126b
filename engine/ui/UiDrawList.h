#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Mask;
class Selectable;

// One widget to draw (and to raycast), with everything its ancestors contribute worked out.
struct UiDrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;      // the canvas it sorts with (the root or an overriding nested one)
    Canvas* rootCanvas = nullptr;
    bool worldSpace = false;       // on a world-space canvas: corners are world positions
    glm::mat4 localToWorld{1.0f};  // graphic's own space -> screen pixels (screen canvases) or world
    Rect rect;                     // the graphic's rectangle in its own space
    Rect touchRect;                // `rect` grown by the graphic's touch margin: where touches land
    glm::vec3 corners[4];          // bottom-left, top-left, top-right, bottom-right
    // The colour to draw with: the graphic's colour × its control's state tint, alpha also
    // multiplied by the CanvasGroups above and the graphic's renderer alpha.
    Color color;
    float groupAlpha = 1.0f;
    bool raycastable = false;      // the root canvas has a raycaster, no group blocks, raycastTarget
    bool ignoreReversed = true;    // world-space: not hit from behind
    bool clipped = false;          // below a RectMask2D or Mask (screen canvases)
    Rect clipRect;                 // screen pixels, when clipped
    const Mask* mask = nullptr;    // the nearest Mask above, for stencil drawing
    bool isMaskGraphic = false;    // the graphic of that Mask itself
    int sortingOrder = 0;
    int depth = 0;                 // draw position within its canvas
};

// The widgets of every canvas in draw order, bottom first: world-space canvases, then screen
// canvases, each by sorting order, each canvas's widgets in hierarchy order. The frontend draws
// it front to back as given; the event system raycasts it from the top. Keep one and rebuild it
// when needed: its buffers are reused.
class UiDrawList {
public:
    void Build();
    const std::vector<UiDrawItem>& items() const { return items_; }

private:
    struct Group {
        Canvas* canvas = nullptr;
        bool worldSpace = false;
        int sortingOrder = 0;
        std::vector<UiDrawItem> items;
    };
    // What a node inherits from the nodes above it.
    struct Inherited {
        glm::mat4 matrix{1.0f};  // parent's own space -> screen or world
        glm::vec2 parentSize{0.0f};
        float alpha = 1.0f;
        bool blocks = true;
        bool clipped = false;
        Rect clip;
        const Mask* mask = nullptr;
    };
    struct Root {
        Canvas* canvas = nullptr;
        bool worldSpace = false;
        bool raycaster = false;
        bool ignoreReversed = true;
    };
    void Visit(const Root& root, std::size_t group, GameObject& node, const Inherited& above, bool isRoot);
    std::size_t NewGroup(Canvas& canvas, bool worldSpace, int sortingOrder);

    std::vector<Group> groups_;  // reused; the first usedGroups_ are this build's
    std::size_t usedGroups_ = 0;
    std::vector<std::size_t> order_;
    std::vector<const Selectable*> controls_;  // controls on the path being walked
    std::vector<UiDrawItem> items_;
};

}  // namespace engine
