/*
 * Draws skeleton graphics as simple procedural effects made of ImGui shapes, sprites and text. For
 * each skeleton, Draw settles the style, has BoxOf turn its rect into a screen box, and derives a
 * progress from 0 to 1 and a running time in seconds from animation track 0. It then hands these
 * to the one method for that style. Those methods keep no state between frames, so each picture
 * follows from its box and times alone. Boxes are in ImGui pixels with y down, while the engine's
 * rects and projected points have y up.
 */
#include "frontend/SkeletonEffectPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <imgui_internal.h>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "frontend/LocalDrawList.h"
#include "frontend/ScreenProjector.h"
#include "frontend/SpritePainter.h"
#include "frontend/TextPainter.h"

namespace frontend {

namespace {

constexpr float kPi = 3.14159265f;

// Fast at first, then slowing: 0 gives 0, 0.5 gives 0.75 and 1 gives 1.
float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

// The sky colour of the loading screen, which the opening transition starts from.
constexpr unsigned kSkyTop = 0x4FC3F7, kSkyBottom = 0xB3E5FC;

// Takes the colour as 0xRRGGBB and splits it into bytes: 0x4CAF50 becomes 76, 175 and 80, each
// divided by 255.
ImU32 Rgb(unsigned rgb, float alpha = 1.0f) {
    return PackColour(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                      static_cast<float>(rgb & 0xFF) / 255.0f, alpha);
}

// Fills the ring between two circles with plain triangles: one shape, no seams between pieces.
void FillRing(ImDrawList& list, ImVec2 centre, float inner, float outer, ImU32 colour) {
    constexpr int kSegments = 72;
    // The texture's white pixel leaves the vertex colour as it is.
    const ImVec2 uv = list._Data->TexUvWhitePixel;
    // The reserve must match what is written below: 72 segments of two triangles need 432 indices,
    // and with one inner and one outer vertex each, 144 vertices.
    list.PrimReserve(kSegments * 6, kSegments * 2);
    // Read after PrimReserve, which may restart the vertex numbering when indices are 16 bits
    // wide, and before the writes below move it on.
    const auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    for (int i = 0; i < kSegments; ++i) {
        const float a = static_cast<float>(i) * 2 * kPi / kSegments;
        const float c = std::cos(a), s = std::sin(a);
        list.PrimWriteVtx(ImVec2(centre.x + c * inner, centre.y + s * inner), uv, colour);
        list.PrimWriteVtx(ImVec2(centre.x + c * outer, centre.y + s * outer), uv, colour);
    }
    for (int i = 0; i < kSegments; ++i) {
        const auto a = static_cast<ImDrawIdx>(base + i * 2);
        // Even offsets are inner vertices and odd ones outer. The modulo joins segment 71 back to
        // segment 0, which closes the ring without doubling a vertex.
        const auto b = static_cast<ImDrawIdx>(base + ((i + 1) % kSegments) * 2);
        list.PrimWriteIdx(a);
        list.PrimWriteIdx(static_cast<ImDrawIdx>(a + 1));
        list.PrimWriteIdx(static_cast<ImDrawIdx>(b + 1));
        list.PrimWriteIdx(a);
        list.PrimWriteIdx(static_cast<ImDrawIdx>(b + 1));
        list.PrimWriteIdx(b);
    }
}

void Ellipse(ImDrawList& list, ImVec2 c, float rx, float ry, ImU32 colour) {
    // Less than half a pixel in either radius draws nothing, as for the coin's inner face when it
    // is seen edge-on.
    if (rx < 0.5f || ry < 0.5f) return;
    constexpr int kSteps = 40;
    for (int i = 0; i < kSteps; ++i) {
        const float a = static_cast<float>(i) * 2 * kPi / kSteps;
        list.PathLineTo(ImVec2(c.x + std::cos(a) * rx, c.y + std::sin(a) * ry));
    }
    list.PathFillConvex(colour);
}

// Two crossed diamonds, one upright and one lying: radius 10 gives points 10 out and a half-width
// of 3. Both list their corners clockwise on screen, which ImGui's smoothed edges rely on.
void FourPointStar(ImDrawList& list, ImVec2 c, float radius, ImU32 colour) {
    const float thin = radius * 0.3f;
    list.AddQuadFilled(ImVec2(c.x, c.y - radius), ImVec2(c.x + thin, c.y), ImVec2(c.x, c.y + radius), ImVec2(c.x - thin, c.y),
                       colour);
    list.AddQuadFilled(ImVec2(c.x - radius, c.y), ImVec2(c.x, c.y - thin), ImVec2(c.x + radius, c.y), ImVec2(c.x, c.y + thin),
                       colour);
}

}  // namespace

// A style number at or past the count is drawn as Sparkle, so the switch in Draw finds a case for
// it.
SkeletonStyle SkeletonEffectPainter::StyleFor(const engine::SkeletonGraphic& skeleton) {
    return static_cast<int>(skeleton.style) < engine::kSkeletonStyleCount ? skeleton.style : SkeletonStyle::Sparkle;
}

// Returns left, top, right, bottom, or nothing when the effect has no place on the screen. The
// covering styles take the whole screen, except on a world-space canvas, where they get the
// projected rect like the others.
std::optional<ImVec4> SkeletonEffectPainter::BoxOf(const engine::SkeletonGraphic& skeleton, SkeletonStyle style,
                                                   glm::vec2 screenSize, const ScreenProjector* projector) {
    const engine::RectTransform* rect = skeleton.gameObject().GetComponent<engine::RectTransform>();
    const bool coversScreen = style == SkeletonStyle::Loading || style == SkeletonStyle::Transition;
    if (rect && rect->rootCanvas()) {
        if (rect->onScreenCanvas()) {
            if (coversScreen) return ImVec4(0, 0, screenSize.x, screenSize.y);
            const std::optional<engine::Rect> r = rect->GetScreenRect();
            if (!r) return std::nullopt;
            // Flipping y swaps the edges: on a screen 1000 high, a rect from y 100 to 300 has its
            // top at 700 and its bottom at 900.
            return ImVec4(r->xMin(), screenSize.y - r->yMax(), r->xMax(), screenSize.y - r->yMin());
        }
        if (!projector || !projector->valid()) return std::nullopt;
        glm::vec3 corners[4];
        rect->GetWorldCorners(corners);
        // Starts inside out, so the first corner sets all four sides.
        ImVec4 box(1e9f, 1e9f, -1e9f, -1e9f);
        for (const glm::vec3& corner : corners) {
            // One corner not beyond the near plane drops the whole effect, since its projected
            // position could be mirrored or far off and would ruin the box.
            if (!projector->InFront(corner)) return std::nullopt;
            const glm::vec3 s = projector->WorldToScreenPoint(corner);
            box.x = std::min(box.x, s.x);
            box.z = std::max(box.z, s.x);
            box.y = std::min(box.y, screenSize.y - s.y);
            box.w = std::max(box.w, screenSize.y - s.y);
        }
        return box;
    }
    // Without a canvas there is no rect to place an effect by, but a covering style needs none.
    if (coversScreen) return ImVec4(0, 0, screenSize.x, screenSize.y);
    return std::nullopt;
}

void SkeletonEffectPainter::Draw(ImDrawList& target, const std::vector<engine::SkeletonGraphic*>& skeletons,
                                 glm::vec2 screenSize, const ScreenProjector* projector, double time) {
    drawn_ = 0;
    // The loading screen and the transition go last: they cover everything else.
    for (int pass = 0; pass < 2; ++pass) {
        for (const engine::SkeletonGraphic* skeleton : skeletons) {
            const SkeletonStyle style = StyleFor(*skeleton);
            const bool cover = style == SkeletonStyle::Loading || style == SkeletonStyle::Transition;
            // The first pass takes the ordinary effects and the second the covering ones, each in
            // list order.
            if (cover != (pass == 1)) continue;
            const engine::TrackEntry* entry = skeleton->GetCurrent(0);
            // Without an animation only the loading screen has something to show (its still picture).
            if (!entry && style != SkeletonStyle::Loading) continue;
            const std::optional<ImVec4> box = BoxOf(*skeleton, style, screenSize, projector);
            if (!box) continue;
            // The floor keeps the division for progress away from zero when an animation has no
            // length.
            const float end = entry ? std::max(entry->animationEnd, 1e-3f) : 1.0f;
            const float played = entry ? entry->AnimationTime() : 0.0f;
            const float progress = std::clamp(played / end, 0.0f, 1.0f);
            // Without an entry the caller's clock takes over, so the loading screen's clouds, coin
            // and dots still move.
            const float seconds = entry ? static_cast<float>(entry->trackTime) : static_cast<float>(time);
            // A one-shot that has played to its end has nothing more to show.
            if (entry && !entry->loop && entry->IsComplete() && style != SkeletonStyle::Loading) continue;
            switch (style) {
                case SkeletonStyle::Loading: Loading(target, *box, seconds); break;
                case SkeletonStyle::Transition: Transition(target, *box, screenSize, progress); break;
                case SkeletonStyle::CoinBurst: CoinBurst(target, *box, progress); break;
                case SkeletonStyle::Prize: Prize(target, *box, progress, seconds); break;
                case SkeletonStyle::TapRipple: TapRipple(target, *box, progress); break;
                case SkeletonStyle::Sparkle: Sparkle(target, *box, progress); break;
            }
            ++drawn_;
        }
    }
}

void SkeletonEffectPainter::Loading(ImDrawList& list, ImVec4 box, float seconds) {
    const ImVec2 min(box.x, box.y), max(box.z, box.w);
    const float w = max.x - min.x, h = max.y - min.y;
    // Sizes below are for a 1080 x 1920 layout; the smaller ratio makes them fit both ways. A box
    // of 540 x 1920 gives 0.5.
    const float unit = std::min(w / 1080.0f, h / 1920.0f);
    list.AddRectFilledMultiColor(min, max, Rgb(kSkyTop), Rgb(kSkyTop), Rgb(kSkyBottom), Rgb(kSkyBottom));
    // Rolling hills and a strip of park at the bottom.
    list.AddCircleFilled(ImVec2(min.x + w * 0.2f, max.y + h * 0.12f), h * 0.3f, Rgb(0x81C784), 64);
    list.AddCircleFilled(ImVec2(min.x + w * 0.85f, max.y + h * 0.16f), h * 0.32f, Rgb(0x66BB6A), 64);
    list.AddRectFilled(ImVec2(min.x, max.y - h * 0.08f), max, Rgb(0x4CAF50));
    // Clouds drift by.
    for (int i = 0; i < 3; ++i) {
        // Each cloud runs from 150 units left of the box to 150 right of it, then starts over. It
        // reaches at most 90 units from its centre, so the jump is out of sight. At 1080 x 1920
        // one crossing is 1380 pixels at 30 a second, 46 seconds.
        const float x = std::fmod(seconds * 30.0f * unit + static_cast<float>(i) * w * 0.4f, w + 300 * unit) - 150 * unit;
        const float y = min.y + h * (0.15f + 0.1f * static_cast<float>(i));
        const float r = 50 * unit;
        list.AddCircleFilled(ImVec2(min.x + x, y), r, Rgb(0xFFFFFF, 0.9f), 24);
        list.AddCircleFilled(ImVec2(min.x + x + r, y + r * 0.2f), r * 0.8f, Rgb(0xFFFFFF, 0.9f), 24);
        list.AddCircleFilled(ImVec2(min.x + x - r, y + r * 0.25f), r * 0.7f, Rgb(0xFFFFFF, 0.9f), 24);
    }
    // A coin turning over above the label: an ellipse that narrows and widens.
    const ImVec2 centre(min.x + w * 0.5f, min.y + h * 0.45f);
    // The absolute cosine goes from full face to edge and back in pi / 3, about one second.
    const float turn = std::abs(std::cos(seconds * 3.0f));
    const float coin = 170 * unit;
    Ellipse(list, ImVec2(centre.x, centre.y + coin * 0.62f), coin * 0.4f, coin * 0.08f, Rgb(0x000000, 0.12f));
    // The darker disc sits slightly lower and shows as the coin's rim. The minimum widths of 0.08
    // and 0.06 leave a thin coin at the edge-on moment instead of none.
    Ellipse(list, ImVec2(centre.x, centre.y + coin * 0.03f), coin * 0.46f * std::max(turn, 0.08f), coin * 0.46f,
            Rgb(0xB7791F));
    Ellipse(list, centre, coin * 0.46f * std::max(turn, 0.06f), coin * 0.46f, Rgb(0xF6B21B));
    Ellipse(list, centre, coin * 0.36f * turn, coin * 0.36f, Rgb(0xFFD54A));
    Ellipse(list, ImVec2(centre.x - coin * 0.12f * turn, centre.y - coin * 0.16f), coin * 0.12f * turn, coin * 0.12f,
            Rgb(0xFFFFFF, 0.35f));
    // Steps through 0 to 3 dots, three steps a second. Spaces make up the rest, so the label is
    // ten characters long each time.
    const int dots = static_cast<int>(seconds * 3.0f) % 4;
    std::string label = "Loading";
    label.append(static_cast<std::size_t>(dots), '.');
    label.append(static_cast<std::size_t>(3 - dots), ' ');
    text_.DrawLabel(list, label, ImVec2(centre.x, centre.y + coin * 0.95f), 64 * unit, Rgb(0xFFFFFF), true);
    // Three balls bouncing one after another.
    for (int i = 0; i < 3; ++i) {
        // Each ball runs 0.7 radians behind the one before, which at 5 radians a second is 0.14
        // seconds.
        const float phase = seconds * 5.0f - static_cast<float>(i) * 0.7f;
        // The negative half of the sine is cut to 0, so a ball rests on the ground for half of
        // each cycle.
        const float hop = std::max(0.0f, std::sin(phase)) * 30 * unit;
        const ImVec2 at(centre.x + (static_cast<float>(i) - 1.0f) * 60 * unit, centre.y + coin * 1.45f - hop);
        static const unsigned kColours[3] = {0xFF7043, 0xFFCA28, 0x42A5F5};
        list.AddCircleFilled(at, 16 * unit, Rgb(kColours[i]), 20);
    }
}

void SkeletonEffectPainter::Transition(ImDrawList& list, ImVec4 box, glm::vec2 screenSize, float progress) {
    // An iris opening from the middle: the sky colour of the loading screen gives way to the park.
    const ImVec2 centre((box.x + box.z) * 0.5f, (box.y + box.w) * 0.5f);
    // The screen's diagonal is twice the distance from its middle to a corner, so with a centred
    // box the ring's outer edge lies well off screen.
    const float reach = std::sqrt(screenSize.x * screenSize.x + screenSize.y * screenSize.y);
    // The opening ends at 0.6 of the diagonal, past the corners at 0.5, so nothing of the ring is
    // left at the end. On 1080 x 1920 the corners are about 1101 pixels away and the opening
    // reaches about 1322.
    const float open = EaseOut(progress) * reach * 0.6f;
    FillRing(list, centre, open, reach, Rgb(kSkyTop));
    // A bright rim on the opening.
    if (open > 1.0f) list.AddCircle(centre, open, Rgb(0xFFFFFF, 0.8f * (1.0f - progress)), 96, 8.0f);
}

void SkeletonEffectPainter::CoinBurst(ImDrawList& list, ImVec4 box, float progress) {
    const ImVec2 centre((box.x + box.z) * 0.5f, (box.y + box.w) * 0.5f);
    // The smaller side sets the scale, with 8 pixels as the least, so a tiny or empty rect still
    // shows something.
    const float size = std::max(std::min(box.z - box.x, box.w - box.y), 8.0f);
    constexpr int kCoins = 10;
    // Full strength until 0.7, then a straight fall to 0: at 0.85 the coins are half transparent.
    const float fade = progress < 0.7f ? 1.0f : 1.0f - (progress - 0.7f) / 0.3f;
    for (int i = 0; i < kCoins; ++i) {
        // Fans the coins around straight up, which is -pi / 2 with y down. The offsets run from
        // -4.5 to 4.5 times 0.28, about 72 degrees to each side.
        const float angle = -kPi / 2 + (static_cast<float>(i) - (kCoins - 1) * 0.5f) * 0.28f;
        // Three launch speeds take turns (0.9, 1.15 and 1.4 sizes over the whole effect), so the
        // coins do not fly as one even arc.
        const float speed = size * (0.9f + 0.25f * static_cast<float>(i % 3));
        const float t = progress;
        // The squared term is the fall. A coin sent almost straight up at 1.15 turns back at a
        // progress of about 0.36 and ends a little under half a size below the centre.
        const ImVec2 at(centre.x + std::cos(angle) * speed * t, centre.y + std::sin(angle) * speed * t + size * 1.6f * t * t);
        sprites_.PaintIcon(list, engine::SpriteIcon::Coin, nullptr, at, size * 0.28f, engine::Color(1, 1, 1, fade), 1.0f);
    }
}

void SkeletonEffectPainter::Prize(ImDrawList& list, ImVec4 box, float progress, float seconds) {
    const ImVec2 centre((box.x + box.z) * 0.5f, (box.y + box.w) * 0.5f);
    const float size = std::max(std::min(box.z - box.x, box.w - box.y), 8.0f);
    // Rises from 0 to 1 at half time and returns to 0, so rays and stars fade in and out and the
    // rays' reach swells from 0.55 to 0.8 of the size.
    const float glow = std::sin(progress * kPi);
    const float outer = size * (0.55f + 0.25f * glow);
    for (int i = 0; i < 12; ++i) {
        // Twelve rays 30 degrees apart turn by the running time, so their speed does not depend on
        // the animation's length. Each is a wedge 0.12 radians wide.
        const float a = seconds * 0.8f + static_cast<float>(i) * kPi / 6;
        const ImVec2 tip(centre.x + std::cos(a) * outer, centre.y + std::sin(a) * outer);
        const ImVec2 left(centre.x + std::cos(a - 0.12f) * outer, centre.y + std::sin(a - 0.12f) * outer);
        list.AddTriangleFilled(centre, left, tip, Rgb(0xFFF59D, 0.35f * glow));
    }
    for (int i = 0; i < 6; ++i) {
        // The stars turn by progress instead, 2 radians in all. If progress starts over, the jump
        // back falls where the glow is 0 and cannot be seen.
        const float a = static_cast<float>(i) * kPi / 3 + progress * 2.0f;
        // Adding the index shifts each star's phase by one radian, so they do not twinkle
        // together.
        const float twinkle = std::abs(std::sin(seconds * 6.0f + static_cast<float>(i)));
        FourPointStar(list, ImVec2(centre.x + std::cos(a) * outer * 0.8f, centre.y + std::sin(a) * outer * 0.8f),
                      size * 0.08f * twinkle + 1.0f, Rgb(0xFFFFFF, glow));
    }
}

void SkeletonEffectPainter::TapRipple(ImDrawList& list, ImVec4 box, float progress) {
    const ImVec2 centre((box.x + box.z) * 0.5f, (box.y + box.w) * 0.5f);
    const float size = std::max(std::min(box.z - box.x, box.w - box.y), 8.0f);
    // The ring grows quickly to half the size and slows down, while its alpha falls evenly to 0.
    // The filled dot keeps to 0.4 of the ring's radius.
    const float r = size * 0.5f * EaseOut(progress);
    list.AddCircle(centre, r, Rgb(0xFFFFFF, 0.9f * (1.0f - progress)), 32, std::max(size * 0.06f, 2.0f));
    list.AddCircleFilled(centre, r * 0.4f, Rgb(0xFFFFFF, 0.4f * (1.0f - progress)), 24);
}

void SkeletonEffectPainter::Sparkle(ImDrawList& list, ImVec4 box, float progress) {
    const ImVec2 centre((box.x + box.z) * 0.5f, (box.y + box.w) * 0.5f);
    const float size = std::max(std::min(box.z - box.x, box.w - box.y), 8.0f);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4;
        // All eight stars start on the centre and fly out to half the size, 45 degrees apart. They
        // shrink and fade on the way; the added pixel keeps the radius from reaching 0.
        const float d = size * 0.5f * EaseOut(progress);
        FourPointStar(list, ImVec2(centre.x + std::cos(a) * d, centre.y + std::sin(a) * d),
                      size * 0.1f * (1.0f - progress) + 1.0f, Rgb(0xFFE082, 1.0f - progress));
    }
}

}  // namespace frontend
