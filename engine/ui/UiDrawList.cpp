/*
 * Flattens the hierarchy under each active root canvas into one list of items in draw order. Build
 * settles pending layouts, then starts Visit at each root. Visit works from parent to child:
 * matrix, size, alpha, clip and mask go down as an Inherited copy, while controls_ is a stack
 * shared along the current path. Items gather in groups, because a nested canvas that overrides
 * sorting leaves its parent's order; the groups are then sorted and copied into items_. Items hold
 * plain pointers, so rebuild the list before reading it once a listed widget or canvas has been
 * destroyed.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <typeinfo>

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutQueue.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// Translation × rotation × scale, composed directly rather than by three matrix products.
glm::mat4 LocalMatrix(const Transform& t) {
    // Scaling the first three columns of the rotation gives rotation × scale, and the fourth
    // column is the translation. With no rotation, scale 2 and position x = 10, the point x = 1
    // lands at 2 + 10 = 12.
    glm::mat4 m = glm::mat4_cast(t.localRotation.get());
    m[0] *= t.localScale->x;
    m[1] *= t.localScale->y;
    m[2] *= t.localScale->z;
    m[3] = glm::vec4(t.localPosition.get(), 1.0f);
    return m;
}

// The first enabled component of the type, or null; a disabled one ahead of it is passed over.
template <class T>
T* Enabled(const GameObject& o) {
    for (T* c : o.GetComponents<T>())
        if (c->enabled()) return c;
    return nullptr;
}

}  // namespace

// Hands out an index, not a reference, because a later call may grow groups_ and move its
// elements. Clearing a recycled group's items keeps their buffer.
std::size_t UiDrawList::NewGroup(Canvas& canvas, bool worldSpace, int sortingOrder) {
    if (usedGroups_ == groups_.size()) groups_.emplace_back();
    Group& g = groups_[usedGroups_];
    g.canvas = &canvas;
    g.worldSpace = worldSpace;
    g.sortingOrder = sortingOrder;
    g.items.clear();
    return usedGroups_++;
}

void UiDrawList::Build() {
    LayoutQueue::PlaceAll();  // widgets that put their placement off are read now
    // Only the count is reset; clearing groups_ would free every group's item buffer.
    usedGroups_ = 0;
    items_.clear();
    // Walking runs no game code, so the list of canvases cannot change meanwhile.
    for (Canvas* canvas : Canvas::allCanvases()) {
        // Visit reaches nested canvases from their root, so starting at them too would list their
        // widgets twice.
        if (!canvas->isRootCanvas()) continue;
        GameObject& object = canvas->gameObject();
        if (!object.activeInHierarchy() || !object.GetComponent<RectTransform>()) continue;
        canvas->ApplyScreenLayout();
        Root root;
        root.canvas = canvas;
        root.worldSpace = canvas->renderMode == RenderMode::WorldSpace;
        const GraphicRaycaster* raycaster = Enabled<GraphicRaycaster>(object);
        root.raycaster = raycaster != nullptr;
        root.ignoreReversed = raycaster ? raycaster->ignoreReversedGraphics : true;
        Inherited top;
        if (root.worldSpace) {
            const GameObject* parent = object.parent();
            // A world-space root may sit under other objects, so the walk starts from its parent's
            // world matrix. A screen root starts from the identity, and its own local transform
            // alone leads to pixels.
            top.matrix = parent ? parent->transform().localToWorldMatrix() : glm::mat4(1.0f);
        }
        controls_.clear();
        Visit(root, NewGroup(*canvas, root.worldSpace, canvas->sortingOrder), object, top, true);
    }
    order_.resize(usedGroups_);
    for (std::size_t i = 0; i < usedGroups_; ++i) order_[i] = i;
    // Stable, so groups that tie keep the order they were made in: a nested canvas with its
    // parent's sorting order still draws after it.
    std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
        const Group& ga = groups_[a];
        const Group& gb = groups_[b];
        // The kind of canvas outranks the sorting order: a world-space canvas at 10 still comes
        // before a screen canvas at -5.
        if (ga.worldSpace != gb.worldSpace) return ga.worldSpace;  // world-space canvases below
        return ga.sortingOrder < gb.sortingOrder;
    });
    for (std::size_t index : order_) {
        Group& g = groups_[index];
        for (UiDrawItem& item : g.items) {
            // The distance from the first element is the item's index, so depth starts at 0 again
            // in each group.
            item.depth = static_cast<int>(&item - g.items.data());
            items_.push_back(item);
        }
    }
}

namespace {

// The UI components of one object, found in a single pass over its components: the walk visits
// every widget on every build, and a type test per component and kind would dominate it.
struct NodeParts {
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    const Mask* mask = nullptr;
    bool rectMask = false;
    // When a `more` flag is set, the two slots are incomplete, and Visit fetches the full list
    // with GetComponents instead.
    CanvasGroup* groups[2] = {};
    int groupCount = 0;
    bool moreGroups = false;
    Graphic* graphics[2] = {};
    int graphicCount = 0;
    bool moreGraphics = false;
    Selectable* controls[2] = {};
    int controlCount = 0;
    bool moreControls = false;
};

// Fills the next free slot; once all N are taken it only sets `more` and leaves count at N.
template <class T, std::size_t N>
void Keep(T* (&slots)[N], int& count, bool& more, T* item) {
    if (count < static_cast<int>(N))
        slots[count++] = item;
    else
        more = true;
}

// A static_cast is used only after an exact type match; types that match none fall through to
// ComponentCast. Disabled masks are dropped here, but disabled graphics, controls, groups and
// canvases are kept, and Visit checks their state.
void Classify(const GameObject& node, NodeParts& parts) {
    for (const auto& owned : node.components()) {
        Component* c = owned.get();
        const std::uint32_t type = c->typeIndex();
        if (type == ComponentTypeIndex<RectTransform>()) {
            if (!parts.rect) parts.rect = static_cast<RectTransform*>(c);
        } else if (type == ComponentTypeIndex<Image>() || type == ComponentTypeIndex<Text>()) {
            Keep(parts.graphics, parts.graphicCount, parts.moreGraphics, static_cast<Graphic*>(c));
        } else if (type == ComponentTypeIndex<Button>() || type == ComponentTypeIndex<Slider>() ||
                   type == ComponentTypeIndex<Toggle>()) {
            Keep(parts.controls, parts.controlCount, parts.moreControls, static_cast<Selectable*>(c));
        } else if (type == ComponentTypeIndex<Canvas>()) {
            if (!parts.canvas) parts.canvas = static_cast<Canvas*>(c);
        } else if (type == ComponentTypeIndex<CanvasGroup>()) {
            Keep(parts.groups, parts.groupCount, parts.moreGroups, static_cast<CanvasGroup*>(c));
        } else if (type == ComponentTypeIndex<Mask>()) {
            if (!parts.mask && c->enabled()) parts.mask = static_cast<const Mask*>(c);
        } else if (type == ComponentTypeIndex<RectMask2D>()) {
            parts.rectMask = parts.rectMask || c->enabled();
        } else if (auto* g = ComponentCast<Graphic>(c)) {  // the game's own graphics and controls
            Keep(parts.graphics, parts.graphicCount, parts.moreGraphics, g);
        } else if (auto* control = ComponentCast<Selectable>(c)) {
            Keep(parts.controls, parts.controlCount, parts.moreControls, control);
        }
    }
}

}  // namespace

void UiDrawList::Visit(const Root& root, std::size_t group, GameObject& node, const Inherited& above, bool isRoot) {
    if (!node.activeInHierarchy()) return;
    NodeParts parts;
    Classify(node, parts);
    const RectTransform* rt = parts.rect;
    // Without a RectTransform there is no size to pass on, so the whole subtree is left out.
    if (!rt) return;
    if (!isRoot && parts.canvas) {
        if (!parts.canvas->enabled()) return;
        // `group` is a by-value parameter, so the switch holds for this node and its descendants,
        // while its siblings go on in the old group.
        if (parts.canvas->overrideSorting) group = NewGroup(*parts.canvas, root.worldSpace, parts.canvas->sortingOrder);
    }

    Inherited here = above;
    // Anchors 0 to 1 in a parent 200 wide with a sizeDelta of -20 give 180; equal anchors give the
    // sizeDelta itself.
    const glm::vec2 size = isRoot ? rt->sizeDelta() : (rt->anchorMax() - rt->anchorMin()) * above.parentSize + rt->sizeDelta();
    // The pivot is the origin: at pivot 0.5, a width of 100 runs from -50 to 50.
    const Rect rect{-rt->pivot().x * size.x, -rt->pivot().y * size.y, size.x, size.y};
    here.matrix = above.matrix * LocalMatrix(node.transform());
    here.parentSize = size;
    std::vector<CanvasGroup*> manyGroups;
    if (parts.moreGroups) manyGroups = node.GetComponents<CanvasGroup>();
    const int groupCount = parts.moreGroups ? static_cast<int>(manyGroups.size()) : parts.groupCount;
    for (int i = 0; i < groupCount; ++i) {
        const CanvasGroup* g = parts.moreGroups ? manyGroups[static_cast<std::size_t>(i)] : parts.groups[i];
        if (!g->enabled()) continue;
        const float a = std::clamp(g->alpha, 0.0f, 1.0f);
        // Groups apply in component order. Under an inherited 0.5, a group of 0.5 gives 0.25, or
        // 0.5 if it ignores its parents; such a group also discards earlier groups on the same
        // object.
        here.alpha = g->ignoreParentGroups ? a : here.alpha * a;
        here.blocks = g->ignoreParentGroups ? g->blocksRaycasts : here.blocks && g->blocksRaycasts;
    }

    // Controls are pushed before the graphics are handled, so a control can tint a graphic on its
    // own object.
    const std::size_t controlsBefore = controls_.size();
    if (parts.moreControls) {
        for (Selectable* s : node.GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) controls_.push_back(s);
    } else {
        for (int i = 0; i < parts.controlCount; ++i)
            if (parts.controls[i]->isActiveAndEnabled()) controls_.push_back(parts.controls[i]);
    }

    const Mask* ownMask = parts.mask;
    std::vector<Graphic*> manyGraphics;
    if (parts.moreGraphics) manyGraphics = node.GetComponents<Graphic>();
    const int graphicCount = parts.moreGraphics ? static_cast<int>(manyGraphics.size()) : parts.graphicCount;
    for (int gi = 0; gi < graphicCount; ++gi) {
        Graphic* graphic = parts.moreGraphics ? manyGraphics[static_cast<std::size_t>(gi)] : parts.graphics[gi];
        if (!graphic->enabled()) continue;
        UiDrawItem& item = groups_[group].items.emplace_back();
        item.graphic = graphic;
        item.canvas = groups_[group].canvas;
        item.rootCanvas = root.canvas;
        item.worldSpace = root.worldSpace;
        item.localToWorld = here.matrix;
        item.rect = rect;
        // Negative margins count as 0, so the touch area never shrinks below the rectangle. With x
        // = -50, width 100, left margin 10 and right margin 5, it starts at -60 and is 115 wide.
        const glm::vec4 m = glm::max(graphic->touchMargin, glm::vec4(0.0f));
        item.touchRect = Rect{rect.x - m.x, rect.y - m.y, rect.width + m.x + m.z, rect.height + m.y + m.w};
        const glm::vec2 pts[4] = {rect.min(), {rect.xMin(), rect.yMax()}, rect.max(), {rect.xMax(), rect.yMin()}};
        for (int i = 0; i < 4; ++i) item.corners[i] = glm::vec3(here.matrix * glm::vec4(pts[i], 0.0f, 1.0f));
        Color tint = Color::white();
        // Searched from the innermost control outwards, and the first one targeting this graphic
        // wins; with none, the tint stays white.
        for (std::size_t i = controls_.size(); i-- > 0;) {
            if (controls_[i]->targetGraphic.get() == graphic) {
                tint = controls_[i]->currentTintColor();
                break;
            }
        }
        // Clamped first: game code may write alpha on the 0-255 scale, which means opaque.
        item.color = graphic->color.Clamped() * tint;
        // A colour alpha of 1 under group alpha 0.5 and renderer alpha 0.5 ends at 0.25. An item
        // that reaches 0 is still listed.
        item.color.a *= here.alpha * std::clamp(graphic->rendererAlpha, 0.0f, 1.0f);
        item.groupAlpha = here.alpha;
        item.raycastable = root.raycaster && here.blocks && graphic->raycastTarget;
        item.ignoreReversed = root.ignoreReversed;
        item.clipped = here.clipped;
        item.clipRect = here.clip;
        // A mask's own graphic points to that mask, not to an outer one; its clip still comes from
        // above, since `here` is narrowed only after this loop.
        item.mask = ownMask ? ownMask : here.mask;
        item.isMaskGraphic = ownMask != nullptr;
        item.sortingOrder = groups_[group].sortingOrder;
    }

    // Masks clip what lies below them.
    if (ownMask) here.mask = ownMask;
    // Clip rectangles are in screen pixels, so world-space canvases get none and pass down only
    // the mask pointer.
    if (!root.worldSpace && (ownMask || parts.rectMask)) {
        const Rect bounds = Rect::TransformedBounds(here.matrix, rect);
        // Nested clips can only narrow: 0 to 100 with 60 to 160 leaves 60 to 100.
        here.clip = here.clipped ? here.clip.Intersect(bounds) : bounds;
        here.clipped = true;
    }
    // Nothing below runs game code, so the hierarchy cannot change while it is walked.
    for (GameObject* kid : node.children()) Visit(root, group, *kid, here, false);
    // Pops this node's controls so that siblings are not tinted by them. The early returns above
    // come before any push, so the stack stays balanced.
    controls_.resize(controlsBefore);
}

}  // namespace engine
