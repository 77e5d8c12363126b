#include "engine/ui/UiDrawList.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.localPosition) * glm::mat4_cast(t.localRotation) *
           glm::scale(glm::mat4(1.0f), t.localScale);
}

Rect ScreenBounds(const glm::mat4& m, const Rect& r) {
    const glm::vec2 pts[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
    glm::vec2 lo(0.0f), hi(0.0f);
    for (int i = 0; i < 4; ++i) {
        glm::vec2 p(m * glm::vec4(pts[i], 0.0f, 1.0f));
        lo = i == 0 ? p : glm::min(lo, p);
        hi = i == 0 ? p : glm::max(hi, p);
    }
    return Rect::MinMax(lo, hi);
}

template <class T>
T* Enabled(const GameObject& o) {
    for (T* c : o.GetComponents<T>())
        if (c->enabled()) return c;
    return nullptr;
}

}  // namespace

std::size_t UiDrawList::NewGroup(Canvas& canvas, bool worldSpace, int sortingOrder) {
    if (usedGroups_ == groups_.size()) groups_.emplace_back();
    Group& g = groups_[usedGroups_];
    g.canvas = &canvas;
    g.worldSpace = worldSpace;
    g.sortingOrder = sortingOrder;
    g.sequence = usedGroups_;
    g.items.clear();
    return usedGroups_++;
}

void UiDrawList::Build() {
    usedGroups_ = 0;
    items_.clear();
    // Walking runs no game code, so the list of canvases cannot change meanwhile.
    for (Canvas* canvas : Canvas::allCanvases()) {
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
            top.matrix = parent ? parent->transform().localToWorldMatrix() : glm::mat4(1.0f);
        }
        controls_.clear();
        Visit(root, NewGroup(*canvas, root.worldSpace, canvas->sortingOrder), object, top, true);
    }
    order_.resize(usedGroups_);
    for (std::size_t i = 0; i < usedGroups_; ++i) order_[i] = i;
    std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
        const Group& ga = groups_[a];
        const Group& gb = groups_[b];
        if (ga.worldSpace != gb.worldSpace) return ga.worldSpace;  // world-space canvases below
        return ga.sortingOrder < gb.sortingOrder;
    });
    for (std::size_t index : order_) {
        Group& g = groups_[index];
        for (UiDrawItem& item : g.items) {
            item.depth = static_cast<int>(&item - g.items.data());
            items_.push_back(item);
        }
    }
}

void UiDrawList::Visit(const Root& root, std::size_t group, GameObject& node, const Inherited& above, bool isRoot) {
    if (!node.activeInHierarchy()) return;
    const RectTransform* rt = node.GetComponent<RectTransform>();
    if (!rt) return;
    if (!isRoot) {
        if (Canvas* nested = node.GetComponent<Canvas>()) {
            if (!nested->enabled()) return;
            if (nested->overrideSorting) group = NewGroup(*nested, root.worldSpace, nested->sortingOrder);
        }
    }

    Inherited here = above;
    const glm::vec2 size = isRoot ? rt->sizeDelta() : (rt->anchorMax() - rt->anchorMin()) * above.parentSize + rt->sizeDelta();
    const Rect rect{-rt->pivot().x * size.x, -rt->pivot().y * size.y, size.x, size.y};
    here.matrix = above.matrix * LocalMatrix(node.transform());
    here.parentSize = size;
    for (CanvasGroup* g : node.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        const float a = std::clamp(g->alpha, 0.0f, 1.0f);
        here.alpha = g->ignoreParentGroups ? a : here.alpha * a;
        here.blocks = g->ignoreParentGroups ? g->blocksRaycasts : here.blocks && g->blocksRaycasts;
    }

    const std::size_t controlsBefore = controls_.size();
    for (Selectable* s : node.GetComponents<Selectable>())
        if (s->isActiveAndEnabled()) controls_.push_back(s);

    const Mask* ownMask = Enabled<Mask>(node);
    for (Graphic* graphic : node.GetComponents<Graphic>()) {
        if (!graphic->enabled()) continue;
        UiDrawItem item;
        item.graphic = graphic;
        item.canvas = groups_[group].canvas;
        item.rootCanvas = root.canvas;
        item.worldSpace = root.worldSpace;
        item.localToWorld = here.matrix;
        item.rect = rect;
        const glm::vec2 pts[4] = {rect.min(), {rect.xMin(), rect.yMax()}, rect.max(), {rect.xMax(), rect.yMin()}};
        for (int i = 0; i < 4; ++i) item.corners[i] = glm::vec3(here.matrix * glm::vec4(pts[i], 0.0f, 1.0f));
        Color tint = Color::white();
        for (std::size_t i = controls_.size(); i-- > 0;) {
            if (controls_[i]->targetGraphic.get() == graphic) {
                tint = controls_[i]->currentTintColor();
                break;
            }
        }
        item.color = graphic->color * tint;
        item.color.a *= here.alpha * std::clamp(graphic->rendererAlpha, 0.0f, 1.0f);
        item.groupAlpha = here.alpha;
        item.raycastable = root.raycaster && here.blocks && graphic->raycastTarget;
        item.ignoreReversed = root.ignoreReversed;
        item.clipped = here.clipped;
        item.clipRect = here.clip;
        item.mask = ownMask ? ownMask : here.mask;
        item.isMaskGraphic = ownMask != nullptr;
        item.sortingOrder = groups_[group].sortingOrder;
        groups_[group].items.push_back(item);
    }

    // Masks clip what lies below them.
    if (ownMask) here.mask = ownMask;
    if (!root.worldSpace && (ownMask || Enabled<RectMask2D>(node))) {
        const Rect bounds = ScreenBounds(here.matrix, rect);
        here.clip = here.clipped ? here.clip.Intersect(bounds) : bounds;
        here.clipped = true;
    }
    // Nothing below runs game code, so the hierarchy cannot change while it is walked.
    for (GameObject* kid : node.children()) Visit(root, group, *kid, here, false);
    controls_.resize(controlsBefore);
}

}  // namespace engine
