/*
 * Walks the UI draw list in order and draws each item into an ImGui list. An item is first drawn
 * flat, in its own rectangle's space, into the shared local_ list; AppendTo then carries it to the
 * screen through a mapping chosen for overlay or world-space canvases, cut to the fill regions.
 * PaintImage has to run before FillRegions, because it may shrink the rectangle that the fill is
 * measured on. drawn_ restarts with each Draw and counts the items for which AppendTo reported
 * output.
 */
#include "frontend/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/ScreenProjector.h"
#include "frontend/UiFonts.h"

namespace frontend {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kStencilNotEqual = 6;

// Positive angles turn counter-clockwise with y up: (1, 0) by a quarter turn gives (0, 1).
glm::vec2 Rotate(glm::vec2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The boundary passes through `point` and the kept side is the one `normal` points to: normal (1,
// 0) through (5, 2) keeps x of 5 and more.
HalfPlane Through(glm::vec2 normal, glm::vec2 point) { return {normal, glm::dot(normal, point)}; }
// Points on the clockwise / counter-clockwise side of the ray from `centre` along `d` (y up).
HalfPlane ClockwiseOf(glm::vec2 d, glm::vec2 centre) { return Through({d.y, -d.x}, centre); }
HalfPlane CounterClockwiseOf(glm::vec2 d, glm::vec2 centre) { return Through({-d.y, d.x}, centre); }

// The wedge swept from `start` by `angle` (at most a half turn) around `centre`.
ClipRegion Wedge(glm::vec2 centre, glm::vec2 start, float angle, bool clockwise) {
    // Both planes must hold at once, which leaves the area between the start and end rays. A
    // quarter turn clockwise from straight up keeps the upper right quadrant.
    ClipRegion region;
    region.count = 2;
    if (clockwise) {
        region.planes[0] = ClockwiseOf(start, centre);
        region.planes[1] = CounterClockwiseOf(Rotate(start, -angle), centre);
    } else {
        region.planes[0] = CounterClockwiseOf(start, centre);
        region.planes[1] = ClockwiseOf(Rotate(start, angle), centre);
    }
    return region;
}

// The regions added here are joined, unlike the planes within one. Three quarters of a turn
// clockwise from straight up gives the right half and then the lower left quadrant, which share
// only an edge.
void AddSweep(std::vector<ClipRegion>& regions, glm::vec2 centre, glm::vec2 start, float angle, bool clockwise) {
    if (angle <= kPi) {
        regions.push_back(Wedge(centre, start, angle, clockwise));
        return;
    }
    // Beyond half a turn the kept part is not convex: a half disc and the wedge after it.
    ClipRegion half;
    half.count = 1;
    half.planes[0] = clockwise ? ClockwiseOf(start, centre) : CounterClockwiseOf(start, centre);
    regions.push_back(half);
    regions.push_back(Wedge(centre, -start, angle - kPi, clockwise));
}

// PaintImage gives such full-canvas backdrops square corners. The 5% leeway lets one slightly
// smaller than the canvas count as well.
bool CoversCanvas(const engine::UiDrawItem& item) {
    if (!item.rootCanvas || item.worldSpace) return false;
    const engine::RectTransform* root = item.rootCanvas->gameObject().GetComponent<engine::RectTransform>();
    if (!root) return false;
    const glm::vec2 size = root->sizeDelta();
    return item.rect.width >= size.x * 0.95f && item.rect.height >= size.y * 0.95f;
}

// Moves each channel towards the colour's brightness and keeps alpha. Pure red at 0.45 has grey
// 0.3 and becomes (0.685, 0.135, 0.135).
engine::Color Desaturated(const engine::Color& c, float amount) {
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {c.r + (grey - c.r) * amount, c.g + (grey - c.g) * amount, c.b + (grey - c.b) * amount, c.a};
}

}  // namespace

UiRenderer::UiRenderer(const UiFonts& fonts, const ImDrawListSharedData* shared, ImTextureID fontTexture)
    : local_(shared, fontTexture), text_(fonts), sprites_(fonts) {}

// An empty result means the whole image is shown, unless `hidden` is set, which means none of it
// is. The caller therefore has to check both.
std::vector<ClipRegion> UiRenderer::FillRegions(const engine::Image& image, const engine::Rect& rect, bool& hidden) {
    std::vector<ClipRegion> regions;
    hidden = false;
    if (image.type != engine::Image::Type::Filled) return regions;
    const float amount = image.fillAmount();
    if (amount <= 0.0f) {
        hidden = true;
        return regions;
    }
    if (amount >= 1.0f) return regions;
    const int origin = image.fillOrigin;
    const bool clockwise = image.fillClockwise;
    ClipRegion region;
    region.count = 1;
    switch (image.fillMethod) {
        // Origin 1 fills from the right, other values from the left. For x from 0 to 100 and an
        // amount of 0.3, that keeps 70 and above or 30 and below; the second case negates both
        // normal and offset to keep the smaller side.
        case engine::Image::FillMethod::Horizontal:
            region.planes[0] = origin == 1 ? HalfPlane{{1, 0}, rect.xMax() - rect.width * amount}
                                           : HalfPlane{{-1, 0}, -(rect.xMin() + rect.width * amount)};
            regions.push_back(region);
            break;
        // The same with y up: origin 1 fills from the top, other values from the bottom.
        case engine::Image::FillMethod::Vertical:
            region.planes[0] = origin == 1 ? HalfPlane{{0, 1}, rect.yMax() - rect.height * amount}
                                           : HalfPlane{{0, -1}, -(rect.yMin() + rect.height * amount)};
            regions.push_back(region);
            break;
        case engine::Image::FillMethod::Radial90: {
            // Corners 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
            const glm::vec2 corners[4] = {rect.min(), {rect.xMin(), rect.yMax()}, rect.max(), {rect.xMax(), rect.yMin()}};
            const glm::vec2 inward[4] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
            const int c = std::clamp(origin, 0, 3);
            const glm::vec2 diagonal = glm::normalize(inward[c]);
            // Turning the inward diagonal by 45 degrees lays the start along one edge of the
            // rectangle. From the bottom left corner, clockwise, it points straight up, and the
            // full quarter turn ends on the bottom edge.
            const glm::vec2 start = Rotate(diagonal, clockwise ? kPi / 4 : -kPi / 4);
            AddSweep(regions, corners[c], start, amount * kPi / 2, clockwise);
            break;
        }
        case engine::Image::FillMethod::Radial180: {
            // Edges 0 bottom, 1 right, 2 top, 3 left.
            const glm::vec2 centre = rect.center();
            const glm::vec2 edges[4] = {{centre.x, rect.yMin()}, {rect.xMax(), centre.y}, {centre.x, rect.yMax()},
                                        {rect.xMin(), centre.y}};
            const glm::vec2 inward[4] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
            const int e = std::clamp(origin, 0, 3);
            // The sweep starts along the edge itself. From the bottom, clockwise, it begins
            // pointing left, so an amount of 0.5 keeps the left half.
            const glm::vec2 start = Rotate(inward[e], clockwise ? kPi / 2 : -kPi / 2);
            AddSweep(regions, edges[e], start, amount * kPi, clockwise);
            break;
        }
        case engine::Image::FillMethod::Radial360: {
            // Starts 0 bottom, 1 right, 2 top, 3 left.
            const glm::vec2 starts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
            // Only this method can pass half a turn, where AddSweep needs two regions.
            AddSweep(regions, rect.center(), starts[std::clamp(origin, 0, 3)], amount * 2 * kPi, clockwise);
            break;
        }
    }
    return regions;
}

// Items are drawn in list order, so later ones cover earlier ones. Without a projector,
// world-space items are skipped.
void UiRenderer::Draw(ImDrawList& target, glm::vec2 screenSize, const ScreenProjector* projector) {
    drawn_ = 0;
    drawList_.Build();
    for (const engine::UiDrawItem& item : drawList_.items()) DrawItem(target, item, screenSize, projector);
}

void UiRenderer::PaintImage(const engine::UiDrawItem& item, const engine::Image& image, engine::Rect& shown, float ppu) {
    ImDrawList& list = local_.list();
    engine::Color colour = item.color;
    const engine::Button* button = item.graphic->gameObject().GetComponent<engine::Button>();
    // A button without a target graphic counts the image on its own object as its face.
    const bool isButtonFace =
        button && button->enabled() &&
        (button->targetGraphic.get() == item.graphic || button->targetGraphic.get() == nullptr);
    // Done before anything is drawn, so a sprite on an unusable button is greyed as well as a
    // plain panel.
    if (isButtonFace && !button->IsInteractable()) colour = Desaturated(colour, 0.45f);

    // Shrinks one side and keeps the centre: a 2:1 sprite in a 100 by 100 box becomes 100 by 50.
    // The result goes back through `shown`.
    if (image.sprite && image.preserveAspect && image.sprite->size.x > 0.0f && image.sprite->size.y > 0.0f) {
        const float aspect = image.sprite->size.x / image.sprite->size.y;
        glm::vec2 size = shown.size();
        if (size.x / std::max(size.y, 1e-6f) > aspect)
            size.x = size.y * aspect;
        else
            size.y = size.x / aspect;
        const glm::vec2 centre = shown.center();
        shown = engine::Rect{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
    }
    // Local drawing has y down, so the rectangle's top, yMax, belongs to the min corner.
    const ImVec2 min = LocalDrawList::P(shown.xMin(), shown.yMax());
    const ImVec2 max = LocalDrawList::P(shown.xMax(), shown.yMin());
    if (image.sprite) {
        sprites_.Paint(list, *image.sprite, min, max, colour, ppu);
        return;
    }
    const ImU32 packed = PackColour(colour.r, colour.g, colour.b, colour.a);
    const float side = std::min(shown.width, shown.height);
    if (isButtonFace) {
        // A raised button: the lip disappears while it is held or cannot be used.
        const bool flat = button->IsPressed() || !button->IsInteractable();
        // The lip is 8% of the shorter side, at most 12 units: a side of 100 gives 8. Faces under
        // 30 units get none.
        const float lip = flat || side < 30.0f ? 0.0f : std::min(side * 0.08f, 12.0f);
        SpritePainter::Panel(list, min, max, packed, std::min(side * 0.22f, 30.0f), lip);
    } else if (CoversCanvas(item)) {
        list.AddRectFilled(min, max, packed);
    } else {
        list.AddRectFilled(min, max, packed, std::min(side * 0.12f, 16.0f));
    }
}

void UiRenderer::DrawItem(ImDrawList& target, const engine::UiDrawItem& item, glm::vec2 screenSize,
                          const ScreenProjector* projector) {
    engine::Graphic* graphic = item.graphic;
    if (!graphic || item.color.a <= 0.002f) return;
    if (item.isMaskGraphic && item.mask && !item.mask->showMaskGraphic) return;
    if (item.rect.width < 0.0f || item.rect.height < 0.0f) return;

    const float height = screenSize.y;
    const glm::mat4& m = item.localToWorld;
    float ppu = 1.0f;
    std::function<ImVec2(glm::vec2)> map;
    if (item.worldSpace) {
        if (!projector || !projector->valid()) return;
        glm::vec2 screenCorners[4];
        bool anyOnScreen = false;
        for (int i = 0; i < 4; ++i) {
            // One corner behind the camera drops the whole item, since such a point has no
            // meaningful place on the screen.
            if (!projector->InFront(item.corners[i])) return;
            const glm::vec3 s = projector->WorldToScreenPoint(item.corners[i]);
            screenCorners[i] = glm::vec2(s);
            // The test allows a full screen of margin on each side: at a width of 1920, x may lie
            // between -1920 and 3840. One corner inside is enough.
            anyOnScreen = anyOnScreen || (s.x > -screenSize.x && s.x < 2 * screenSize.x && s.y > -screenSize.y &&
                                          s.y < 2 * screenSize.y);
        }
        if (!anyOnScreen) return;
        const float across = glm::length(screenCorners[2] - screenCorners[1]);
        const float up = glm::length(screenCorners[1] - screenCorners[0]);
        // Measured along the width, or along the height if the width is almost nothing: 200 pixels
        // across 50 units gives 4.
        ppu = item.rect.width > 1e-4f ? across / item.rect.width : item.rect.height > 1e-4f ? up / item.rect.height : 1.0f;
        // Each point is projected separately, which gives tilted panels their perspective. The
        // lambda refers to the item's matrix and must not outlive this call.
        map = [&m, projector, height](glm::vec2 p) {
            const glm::vec3 s = projector->WorldToScreenPoint(glm::vec3(m * glm::vec4(p, 0.0f, 1.0f)));
            return ImVec2(s.x, height - s.y);
        };
    } else {
        // The root of the determinant is an average scale that rotation does not change: scales of
        // 2 and 8 give 4.
        ppu = std::sqrt(std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0]));
        map = [&m, height](glm::vec2 p) {
            return ImVec2(m[0][0] * p.x + m[1][0] * p.y + m[3][0], height - (m[0][1] * p.x + m[1][1] * p.y + m[3][1]));
        };
    }

    const auto material = graphic->materialForRendering();
    const bool cutOut = material && material->GetInt(engine::Material::kStencilComp, 8) == kStencilNotEqual;
    // clipRect is applied in screen coordinates below, so world-space items are not clipped by it;
    // cut-out materials are exempt too.
    const bool clip = item.clipped && !item.worldSpace && !cutOut;
    if (clip && (item.clipRect.width <= 0.0f || item.clipRect.height <= 0.0f)) return;

    local_.Begin(ppu);
    std::vector<ClipRegion> regions;
    if (auto* text = dynamic_cast<engine::Text*>(graphic)) {
        text_.DrawWidget(local_, *text, item.rect, item.color, ppu);
    } else if (auto* image = dynamic_cast<engine::Image*>(graphic)) {
        // A plain image on a skeletal animation's object is that animation's surface: the
        // effect painter draws the animation there instead.
        if (!image->sprite) {
            const auto* skeleton = image->gameObject().GetComponent<engine::SkeletonGraphic>();
            if (skeleton && skeleton->enabled()) return;
        }
        engine::Rect shown = item.rect;
        bool hidden = false;
        PaintImage(item, *image, shown, ppu);
        // Uses the rectangle PaintImage settled on, so the fill amount follows the visible picture
        // and not the empty margins beside it.
        regions = FillRegions(*image, shown, hidden);
        // Nothing has reached the target yet, so returning here discards what PaintImage drew.
        if (hidden) return;
    } else {
        const engine::Color& c = item.color;
        local_.list().AddRectFilled(LocalDrawList::P(item.rect.xMin(), item.rect.yMax()),
                                    LocalDrawList::P(item.rect.xMax(), item.rect.yMin()), PackColour(c.r, c.g, c.b, c.a));
    }

    if (clip) {
        const engine::Rect& r = item.clipRect;
        // Pushed on the target because the rectangle is in screen space, with y flipped for ImGui.
        // The last argument intersects it with the clip already active.
        target.PushClipRect(ImVec2(r.xMin(), height - r.yMax()), ImVec2(r.xMax(), height - r.yMin()), true);
    }
    if (local_.AppendTo(target, map, regions) > 0) ++drawn_;
    // Must mirror the push above, or the clip would stay on for later items.
    if (clip) target.PopClipRect();
}

}  // namespace frontend
