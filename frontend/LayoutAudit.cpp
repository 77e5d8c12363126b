/*
 * Finds layout faults in the UI by computing where each widget would land on a screen, without
 * drawing a frame. Check looks at the platform overlays first, then rebuilds the draw list and
 * turns each item into a Seen record with its boxes and outlines in screen pixels. CheckTexts and
 * CheckTargets work on those records, whose order is the draw order, so a higher index lies on
 * top. The index of the last full-screen backdrop limits what they examine, and screen_ holds the
 * name that goes into the findings.
 */
#include "frontend/LayoutAudit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include <glm/geometric.hpp>
#include <imgui.h>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frontend/PlatformOverlays.h"
#include "frontend/ScreenProjector.h"
#include "frontend/SpritePainter.h"
#include "frontend/TextPainter.h"
#include "frontend/UiFonts.h"

namespace frontend {

namespace {

constexpr float kAlphaVisible = 0.02f;
constexpr float kEdgeTolerance = 1.5f;  // pixels: anti-aliasing and rounding
constexpr float kMinContrast = 4.5f;     // text against its background

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen pixels, origin bottom-left
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
    float area() const { return std::max(w(), 0.0f) * std::max(h(), 0.0f); }
    bool Contains(const Box& o, float tolerance) const {
        return o.x0 >= x0 - tolerance && o.y0 >= y0 - tolerance && o.x1 <= x1 + tolerance && o.y1 <= y1 + tolerance;
    }
    Box Intersect(const Box& o) const {
        // Boxes that don't meet collapse to zero size instead of turning negative: spans 0 to 10
        // and 20 to 30 give x0 = 20 and x1 = 10, and x1 is then raised to 20.
        Box r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        r.x1 = std::max(r.x1, r.x0);
        r.y1 = std::max(r.y1, r.y0);
        return r;
    }
};

// Outlines on the screen: a turned widget (a wheel's slice) is a turned quad, not its bounds.
using Outline = std::vector<glm::vec2>;

// Shoelace sum, positive for corners running counter-clockwise with y up, negative for clockwise.
// The unit square from (0,0) over (1,0) sums to 2 and gives 1; fewer than three points give 0.
float SignedArea(const Outline& p) {
    float a = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const glm::vec2& u = p[i];
        const glm::vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

float Area(const Outline& p) { return std::abs(SignedArea(p)); }

// The part of `subject` inside the convex `clipper`.
Outline Clip(const Outline& subject, Outline clipper) {
    // Sutherland-Hodgman clipping: each edge of the clipper in turn cuts away what lies outside
    // it, and the remainder goes on to the next edge. Fewer than three points on either side give
    // an empty outline, which has area 0.
    if (subject.size() < 3 || clipper.size() < 3) return {};
    // A widget shrunk to nothing (a scale tween at 0) covers nothing.
    const float area = SignedArea(clipper);
    if (!std::isfinite(area) || std::abs(area) < 1e-3f) return {};
    // The inside test takes the left of each edge, which is the interior only for
    // counter-clockwise corners. Check's outlines normally run clockwise, so they are turned round
    // here.
    if (area < 0.0f) std::reverse(clipper.begin(), clipper.end());
    Outline out = subject;
    for (std::size_t i = 0; i < clipper.size() && !out.empty(); ++i) {
        const glm::vec2 a = clipper[i], b = clipper[(i + 1) % clipper.size()];
        auto inside = [&](glm::vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) >= 0.0f; };
        auto cross = [&](glm::vec2 p, glm::vec2 q) {
            const glm::vec2 r = q - p, e = b - a;
            const float d = r.x * e.y - r.y * e.x;
            // Where the segment meets the edge's line: from (5,-5) to (5,5) against the edge (0,0)
            // to (10,0), d is -100 and t is 0.5, giving (5,0). A parallel segment would divide by
            // zero, so it keeps p.
            const float t = std::abs(d) < 1e-9f ? 0.0f : ((a.x - p.x) * e.y - (a.y - p.y) * e.x) / d;
            return p + r * t;
        };
        Outline in;
        in.swap(out);
        for (std::size_t j = 0; j < in.size(); ++j) {
            const glm::vec2 p = in[j], q = in[(j + 1) % in.size()];
            // Each step handles the segment p to q and emits q, not p: entering adds the crossing
            // and then q, leaving adds the crossing alone, and a segment with both ends outside
            // adds nothing.
            if (inside(q)) {
                if (!inside(p)) out.push_back(cross(p, q));
                out.push_back(q);
            } else if (inside(p)) {
                out.push_back(cross(p, q));
            }
        }
    }
    return out;
}

// `b` is the clipper, so it is the one that must be convex.
float OverlapArea(const Outline& a, const Outline& b) { return Area(Clip(a, b)); }

Outline OutlineOf(const Box& b) { return {{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}}; }

bool Inside(const Outline& p, glm::vec2 q) {
    if (p.size() < 3) return false;
    // The sign lets both windings pass the same test. It holds for convex outlines only, and a
    // point on an edge is inside.
    const float sign = SignedArea(p) < 0.0f ? -1.0f : 1.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const glm::vec2 a = p[i], b = p[(i + 1) % p.size()];
        if (sign * ((b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x)) < 0.0f) return false;
    }
    return true;
}

// Relative luminance of an sRGB colour, for contrast ratios.
float Luminance(const engine::Color& c) {
    auto channel = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

float ContrastRatio(const engine::Color& a, const engine::Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    // The lighter one goes on top, so the order of the arguments doesn't matter; white and black
    // give 1.05 / 0.05 = 21, equal colours 1.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

engine::Color Over(const engine::Color& top, const engine::Color& below) {
    // `below` is taken as opaque and its alpha is ignored: white at alpha 0.25 over black gives
    // 0.25 in each channel.
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return engine::Color(top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1.0f);
}

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name;
    for (const engine::GameObject* o = object.parent(); o; o = o->parent()) path = o->name + "/" + path;
    return path;
}

bool IsAncestor(const engine::GameObject* maybe, const engine::GameObject& of) {
    for (const engine::GameObject* o = of.parent(); o; o = o->parent())
        if (o == maybe) return true;
    return false;
}

std::string Number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", v);
    return buffer;
}

}  // namespace

// What Check works out about one draw item, kept at the item's own index. Boxes and outlines are
// in screen pixels, while the fitted block is in the widget's local units, and the pointers are
// borrowed from the draw list and the scene for the length of one Check.
struct LayoutAudit::Seen {
    const engine::UiDrawItem* item = nullptr;
    const engine::GameObject* object = nullptr;
    const engine::Text* text = nullptr;
    Box rect;    // the drawn rectangle on the screen
    Box touch;   // where it takes touches
    Box shown;   // the part of `rect` a scroll view's mask lets through
    Box ink;     // texts: the laid-out block at its fitted size
    Outline shownOutline, inkOutline;
    FittedText fitted;
    bool visible = false;
    bool onScreen = true;  // every corner could be placed (world space: in front of the camera)
    bool moving = false;   // it or a widget above it is being tweened: checked where it comes to rest
    bool toast = false;    // on a canvas that takes no touches (passing notices): may cover anything
};

LayoutAudit::LayoutAudit()
    : fonts_(std::make_unique<UiFonts>()), atlas_(std::make_unique<ImFontAtlas>()) {
    fonts_->Load(*atlas_);
    atlas_->Build();
    text_ = std::make_unique<TextPainter>(*fonts_);
    sprites_ = std::make_unique<SpritePainter>(*fonts_);
    overlays_ = std::make_unique<PlatformOverlays>(*text_, *sprites_);
}

LayoutAudit::~LayoutAudit() = default;

std::vector<LayoutFinding> LayoutAudit::Check(const std::string& screen, glm::vec2 screenSize,
                                              const engine::Camera* camera) {
    screen_ = screen;
    std::vector<LayoutFinding> out;
    const bool modal = overlays_->modal();
    CheckOverlays(screenSize, modal, out);
    if (modal) return out;  // the phone's screen hides the game

    ScreenProjector projector;
    if (camera) projector = ScreenProjector(*camera, screenSize);
    drawList_.Build();
    const std::vector<engine::UiDrawItem>& items = drawList_.items();
    std::vector<Seen> seen(items.size());
    // Zero also stands for no backdrop, which is why later tests ask for first > 0.
    std::size_t first = 0;  // the top-most full-screen backdrop: what lies below it is hidden
    for (std::size_t i = 0; i < items.size(); ++i) {
        const engine::UiDrawItem& item = items[i];
        Seen& s = seen[i];
        s.item = &item;
        s.object = &item.graphic->gameObject();
        s.text = dynamic_cast<const engine::Text*>(item.graphic);
        // Puts a local rectangle on the screen: the four corners go through the item's matrix and
        // the box is grown around them. The corners run clockwise from the lower left, and the
        // round shape below relies on that order. If a corner can't be projected, onScreen is
        // cleared and the outline stays short of four points.
        auto place = [&](const engine::Rect& r, Box& box, Outline* outline = nullptr) {
            const glm::vec2 pts[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
            box = Box{1e9f, 1e9f, -1e9f, -1e9f};
            if (outline) outline->clear();
            for (const glm::vec2& p : pts) {
                glm::vec2 q;
                const glm::vec3 world(item.localToWorld * glm::vec4(p, 0.0f, 1.0f));
                if (item.worldSpace) {
                    if (!projector.valid() || !projector.InFront(world)) {
                        s.onScreen = false;
                        return;
                    }
                    q = glm::vec2(projector.WorldToScreenPoint(world));
                } else {
                    q = glm::vec2(world);
                }
                if (outline) outline->push_back(q);
                box.x0 = std::min(box.x0, q.x);
                box.y0 = std::min(box.y0, q.y);
                box.x1 = std::max(box.x1, q.x);
                box.y1 = std::max(box.y1, q.y);
            }
        };
        Outline rectOutline;
        place(item.rect, s.rect, &rectOutline);
        // A round picture covers the ellipse inside its rectangle, not the corners a turn swings out.
        if (const auto* image = dynamic_cast<const engine::Image*>(item.graphic);
            image && image->sprite && rectOutline.size() == 4 &&
            (image->sprite->shape == engine::SpriteShape::Circle || image->sprite->shape == engine::SpriteShape::Ring)) {
            const glm::vec2 centre = (rectOutline[0] + rectOutline[2]) * 0.5f;
            // Corner 3 minus corner 0 is the full width and corner 1 minus corner 0 the full
            // height, turned with the widget; half of each is an axis of the ellipse.
            const glm::vec2 alongX = (rectOutline[3] - rectOutline[0]) * 0.5f;
            const glm::vec2 alongY = (rectOutline[1] - rectOutline[0]) * 0.5f;
            Outline round;
            constexpr int kSides = 32;
            for (int k = 0; k < kSides; ++k) {
                // The same way round as the rectangle's corners: from -x towards +y.
                const float a = 3.14159265f - 6.28318531f * static_cast<float>(k) / kSides;
                // k = 0 gives the middle of the left side and k = 8 the middle of the top. A ring
                // is treated as filled, its hole included.
                round.push_back(centre + std::cos(a) * alongX + std::sin(a) * alongY);
            }
            rectOutline = std::move(round);
        }
        place(item.touchRect, s.touch);
        // A text in an empty rectangle still draws (and spills); an empty picture does not, nor
        // anything scaled down to nothing.
        const glm::mat4& m = item.localToWorld;
        // The first two columns of the matrix are the images of the local x and y axes, so their
        // lengths are the scale; near zero on either flattens the widget.
        const bool scaled = glm::length(glm::vec3(m[0])) > 1e-6f && glm::length(glm::vec3(m[1])) > 1e-6f;
        const bool hasArea = scaled && (s.text || (item.rect.width > 0.0f && item.rect.height > 0.0f));
        // The last condition leaves out a mask's own graphic when the mask is set not to show it.
        s.visible = s.onScreen && item.color.a > kAlphaVisible && hasArea &&
                    !(item.isMaskGraphic && item.mask && !item.mask->showMaskGraphic);
        if (const auto* image = dynamic_cast<const engine::Image*>(item.graphic); image && !image->sprite) {
            const auto* skeleton = image->gameObject().GetComponent<engine::SkeletonGraphic>();
            if (skeleton && skeleton->enabled()) s.visible = false;  // an animation's surface
        }
        if (item.clipped && !item.worldSpace) {
            // The clip rectangle is compared in screen pixels, so it applies to screen-space items
            // only; world-space ones keep their whole rectangle.
            const Box clip{item.clipRect.xMin(), item.clipRect.yMin(), item.clipRect.xMax(), item.clipRect.yMax()};
            if (clip.Intersect(s.rect).area() <= 0.0f) s.visible = false;  // scrolled out of view
            s.shown = clip.Intersect(s.rect);
            s.shownOutline = Clip(rectOutline, OutlineOf(clip));
        } else {
            s.shown = s.rect;
            s.shownOutline = rectOutline;
        }
        for (const engine::GameObject* o = s.object; o && !s.moving; o = o->parent())
            s.moving = engine::Tween::IsTweening(*o);
        if (s.text && s.visible) {
            if (s.text->text.empty()) {
                s.visible = false;
            } else {
                // Screen pixels per local unit, for Fit: a rectangle 100 units wide shown on 200
                // pixels gives 2. A zero width falls back to 1 rather than dividing by zero.
                const float ppu = s.rect.w() > 0.0f && item.rect.width > 0.0f ? s.rect.w() / item.rect.width : 1.0f;
                s.fitted = text_->Fit(*s.text, item.rect, ppu);
                // The alignment value is read as a 3 by 3 grid, left to right and top to bottom: 5
                // is column 2, row 1, so right and middle.
                const int column = static_cast<int>(s.text->alignment) % 3;
                const int row = static_cast<int>(s.text->alignment) / 3;
                const engine::Rect& r = item.rect;
                const float w = s.fitted.block.x, h = s.fitted.block.y;
                // Column 0, 1 or 2 takes none, half or all of the spare width; with 100 wide and a
                // block of 40, right alignment starts 60 in. A block wider than its rectangle
                // makes the spare width negative, so centred text spills equally on both sides.
                const float x = r.xMin() + (r.width - w) * 0.5f * static_cast<float>(column);
                const float top = r.yMax() - (r.height - h) * 0.5f * static_cast<float>(row);
                place(engine::Rect{x, top - h, w, h}, s.ink, &s.inkOutline);
                if (item.clipped && !item.worldSpace) {
                    const Box clip{item.clipRect.xMin(), item.clipRect.yMin(), item.clipRect.xMax(), item.clipRect.yMax()};
                    s.ink = s.ink.Intersect(clip);
                    s.inkOutline = Clip(s.inkOutline, OutlineOf(clip));
                }
            }
        }
        const bool fullScreen = s.rect.x0 <= 1.0f && s.rect.y0 <= 1.0f && s.rect.x1 >= screenSize.x - 1.0f &&
                                s.rect.y1 >= screenSize.y - 1.0f;
        // A later match overwrites an earlier one, which leaves the top-most. The alpha limit
        // keeps a nearly clear full-screen touch catcher from counting as a backdrop.
        if (!item.worldSpace && item.raycastable && fullScreen && item.color.a > 0.2f) first = i;
    }
    std::unordered_map<const engine::Canvas*, bool> takesTouches;
    // One item that takes touches is enough for its whole root canvas. This needs the full list,
    // hence the second pass for toast.
    for (const Seen& s : seen) takesTouches[s.item->rootCanvas] |= s.item->raycastable;
    for (Seen& s : seen) s.toast = !takesTouches[s.item->rootCanvas];
    // A popup's backdrop dims everything else: what is drawn above it must be the popup's own,
    // or a layer kept above popups (a canvas sorted higher, a passing notice).
    if (first > 0) {
        const Seen& backdrop = seen[first];
        for (std::size_t i = first + 1; i < seen.size(); ++i) {
            const Seen& s = seen[i];
            if (!s.visible || s.toast || s.item->worldSpace || IsAncestor(backdrop.object, *s.object)) continue;
            // A different canvas is excused only when it sorts strictly higher; a widget later in
            // the backdrop's own canvas that is not its descendant is reported.
            if (s.item->rootCanvas != backdrop.item->rootCanvas &&
                s.item->sortingOrder > backdrop.item->sortingOrder)
                continue;
            out.push_back({screen_, "overlap", PathOf(*s.object),
                           "is drawn over the backdrop of " + PathOf(*backdrop.object) + " instead of under it"});
        }
    }
    CheckTexts(seen, first, out);
    CheckTargets(seen, first, screenSize, out);
    return out;
}

void LayoutAudit::CheckTexts(const std::vector<Seen>& seen, std::size_t first, std::vector<LayoutFinding>& out) const {
    const bool behindBackdrop = first > 0;
    // emplace keeps the first entry for an object, so with several graphics on one object the
    // lowest drawn stands for it.
    std::unordered_map<const engine::GameObject*, std::size_t> byObject;
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (seen[i].visible && !seen[i].text) byObject.emplace(seen[i].object, i);

    for (std::size_t t = 0; t < seen.size(); ++t) {
        const Seen& T = seen[t];
        if (!T.text || !T.visible || (behindBackdrop && (t < first || T.item->worldSpace))) continue;
        const std::string path = PathOf(*T.object);
        if (!T.fitted.fits) {
            out.push_back({screen_, "overflow", path,
                           "\"" + T.text->text + "\" needs " + Number(T.fitted.block.x) + "x" + Number(T.fitted.block.y) +
                               " at its smallest size " + Number(T.fitted.size) + ", box " +
                               Number(T.item->rect.width) + "x" + Number(T.item->rect.height)});
        }
        // The picture it sits on: the nearest drawn ancestor.
        for (const engine::GameObject* a = T.object->parent(); a; a = a->parent()) {
            auto found = byObject.find(a);
            if (found == byObject.end()) continue;
            const Seen& back = seen[found->second];
            // The allowance is 0.5 percent plus 6 square pixels: an ink area of 1000 must have at
            // least 989 inside.
            const float inkArea = Area(T.inkOutline);
            if (!T.moving && inkArea > 0.0f &&
                OverlapArea(T.inkOutline, back.shownOutline) < inkArea * 0.995f - kEdgeTolerance * 4.0f)
                out.push_back({screen_, "overflow", path,
                               "\"" + T.text->text + "\" spills out of " + PathOf(*back.object)});
            break;
        }
        // A picture that carries its own label under the text doubles it.
        for (const engine::GameObject* a = T.object->parent(); a; a = a->parent()) {
            // Unlike the search above, this one doesn't stop at the nearest picture, so a label
            // further up is found too.
            auto found = byObject.find(a);
            if (found == byObject.end()) continue;
            const auto* image = dynamic_cast<const engine::Image*>(seen[found->second].item->graphic);
            if (image && image->sprite && !image->sprite->label.empty() &&
                OverlapArea(T.inkOutline, seen[found->second].shownOutline) > 0.0f)
                out.push_back({screen_, "overlap", path,
                               "\"" + T.text->text + "\" is drawn over the label \"" + image->sprite->label + "\" of " +
                                   PathOf(*seen[found->second].object)});
        }
        // Contrast with what is drawn under the middle of the text, when that is known (the
        // park behind a label is not).
        if (!T.moving && T.inkOutline.size() >= 3) {
            glm::vec2 middle(0.0f);
            for (const glm::vec2& p : T.inkOutline) middle += p;
            middle /= static_cast<float>(T.inkOutline.size());
            std::vector<engine::Color> layers;
            bool opaque = false;
            // Walks down from just below the text, t = 3 visiting 2, 1 and 0, and stops at the
            // first layer that hides the rest. The decrement sits in the test because the index is
            // unsigned.
            for (std::size_t g = t; g-- > 0 && !opaque;) {
                const Seen& G = seen[g];
                if (!G.visible || G.text || G.moving || G.item->worldSpace != T.item->worldSpace) continue;
                if (G.item->worldSpace && G.item->rootCanvas != T.item->rootCanvas) continue;
                if (!Inside(G.shownOutline, middle)) continue;
                engine::Color c = G.item->color;
                if (const auto* image = dynamic_cast<const engine::Image*>(G.item->graphic); image && image->sprite)
                    c = engine::Color(c.r * image->sprite->color.r, c.g * image->sprite->color.g,
                                      c.b * image->sprite->color.b, c.a * image->sprite->color.a);
                layers.push_back(c);
                opaque = c.a >= 0.95f;
            }
            // Without a nearly opaque layer the final colour depends on what lies behind, so no
            // verdict is given.
            if (opaque) {
                engine::Color back = layers.back();
                // layers runs from top to bottom, so blending starts at the last entry and works
                // back to index 0: with three layers, 1 goes over 2 and then 0 over that.
                for (std::size_t i = layers.size() - 1; i-- > 0;) back = Over(layers[i], back);
                // Blending the ink first makes a faint text count with the colour it shows: at
                // alpha 0.5, black on white is measured as mid grey.
                const engine::Color ink = Over(T.item->color, back);
                const float ratio = ContrastRatio(ink, back);
                // Number prints whole numbers, so the ratio goes out in tenths: 3.2 reads as
                // 32/10.
                if (ratio < kMinContrast)
                    out.push_back({screen_, "contrast", path,
                                   "\"" + T.text->text + "\" reads at " + Number(ratio * 10.0f) +
                                       "/10 : 1 against what is under it (at least 45/10 : 1)"});
            }
        }
        for (std::size_t g = first; g < seen.size(); ++g) {
            const Seen& G = seen[g];
            if (g == t || !G.visible || G.toast || T.toast || G.moving || T.moving) continue;
            if (G.item->worldSpace != T.item->worldSpace) continue;
            if (G.item->worldSpace && G.item->rootCanvas != T.item->rootCanvas) continue;
            if (IsAncestor(G.object, *T.object) || IsAncestor(T.object, *G.object)) continue;
            if (G.text) {
                if (g < t) continue;  // each pair once
                // Two texts may touch by a tenth of the smaller one: inks of 400 and 1000 square
                // pixels clash once they share more than 40.
                if (OverlapArea(T.inkOutline, G.inkOutline) > 0.1f * std::min(Area(T.inkOutline), Area(G.inkOutline)))
                    out.push_back({screen_, "overlap", path,
                                   "\"" + T.text->text + "\" runs into \"" + G.text->text + "\" of " + PathOf(*G.object)});
                continue;
            }
            const float inkArea = Area(T.inkOutline);
            const float both = OverlapArea(T.inkOutline, G.shownOutline);
            if (both <= 0.03f * inkArea) continue;
            // A picture drawn earlier that holds nearly all the ink is a background; the same
            // picture holding only part of it is an edge the text hangs over.
            if (g < t && both >= inkArea * 0.995f - kEdgeTolerance * 4.0f) continue;  // a backdrop under the text
            out.push_back({screen_, "overlap", path,
                           "\"" + T.text->text + "\" " + (g > t ? "is covered by " : "hangs over the edge of ") +
                               PathOf(*G.object)});
        }
    }
}

void LayoutAudit::CheckTargets(const std::vector<Seen>& seen, std::size_t first, glm::vec2 screenSize,
                               std::vector<LayoutFinding>& out) const {
    // Pixels per dp, taken from the short side, so portrait 1080x2400 and landscape 2400x1080 give
    // the same value.
    const float dp = std::min(screenSize.x, screenSize.y) / kScreenShortSideDp;
    std::vector<std::size_t> targets;  // screen-space widgets that take taps, in draw order
    for (std::size_t i = first; i < seen.size(); ++i) {
        const Seen& s = seen[i];
        if (!s.item->raycastable || !s.onScreen || (first > 0 && s.item->worldSpace)) continue;
        const auto* control = s.object->GetComponent<engine::Selectable>();
        if (!control || !control->isActiveAndEnabled()) continue;
        if (control->targetGraphic && control->targetGraphic.get() != s.item->graphic) continue;
        const Box screen{0.0f, 0.0f, screenSize.x, screenSize.y};
        if (screen.Intersect(s.rect).area() <= 0.0f) continue;  // not on this screen at all
        // Signs in the park come into view as the camera moves; they are measured when whole.
        if (s.item->worldSpace && !screen.Contains(s.rect, kEdgeTolerance)) continue;
        if (s.item->clipped && !s.item->worldSpace) {
            const engine::Rect& c = s.item->clipRect;
            const Box clip{c.xMin(), c.yMin(), c.xMax(), c.yMax()};
            if (!clip.Contains(s.rect, kEdgeTolerance)) continue;  // half scrolled out: scrolling brings it in
        }
        const std::string path = PathOf(*s.object);
        // Indices are added in rising order, so targets stays in draw order for the pair check.
        // Moving and world-space controls are left out of it, though their touch size is still
        // measured.
        if (!s.item->worldSpace && !s.moving) targets.push_back(i);
        const float w = s.touch.w() / dp, h = s.touch.h() / dp;
        if (std::min(w, h) < kMinTouchDp - 0.5f)
            out.push_back({screen_, "small target", path, "takes touches on " + Number(w) + "x" + Number(h) + " dp"});
        if (!s.moving && !screen.Contains(s.rect, kEdgeTolerance))
            out.push_back({screen_, "off screen", path,
                           "drawn at " + Number(s.rect.x0) + "," + Number(s.rect.y0) + " to " + Number(s.rect.x1) + "," +
                               Number(s.rect.y1) + " on a " + Number(screenSize.x) + "x" + Number(screenSize.y) +
                               " screen"});
    }
    // A touch area drawn above another target must leave that target's face free, or the
    // upper one takes the taps meant for the lower.
    for (std::size_t a = 0; a < targets.size(); ++a) {
        for (std::size_t b = a + 1; b < targets.size(); ++b) {
            const Seen& lower = seen[targets[a]];
            const Seen& upper = seen[targets[b]];
            if (IsAncestor(lower.object, *upper.object) || IsAncestor(upper.object, *lower.object)) continue;
            // The upper one's touch area is set against the lower one's visible face, not its
            // touch margin. Both sides of the shared box must exceed 1.5 pixels, so a strip 1 by
            // 40 passes.
            const Box both = upper.touch.Intersect(lower.shown);
            if (both.w() > kEdgeTolerance && both.h() > kEdgeTolerance)
                out.push_back({screen_, "overlap", PathOf(*lower.object),
                               "part of it is under the touch area of " + PathOf(*upper.object)});
        }
    }
}

void LayoutAudit::CheckOverlays(glm::vec2 screenSize, bool modalOnly, std::vector<LayoutFinding>& out) const {
    const float dp = std::min(screenSize.x, screenSize.y) / kScreenShortSideDp;
    const Box screen{0.0f, 0.0f, screenSize.x, screenSize.y};
    for (const PlatformOverlays::Target& target : overlays_->Targets(screenSize)) {
        // Check passes its modal flag here, so the banner is judged only when no modal overlay is
        // open.
        if (modalOnly && target.part == PlatformOverlays::Part::Banner) continue;
        const engine::Rect& r = target.rect;
        const Box box{r.xMin(), r.yMin(), r.xMax(), r.yMax()};
        const std::string path = "overlay/" + (target.label.empty() ? std::string("target") : target.label);
        if (std::min(box.w(), box.h()) / dp < kMinTouchDp - 0.5f)
            out.push_back({screen_, "small target", path,
                           "takes touches on " + Number(box.w() / dp) + "x" + Number(box.h() / dp) + " dp"});
        if (!screen.Contains(box, kEdgeTolerance)) out.push_back({screen_, "off screen", path, "outside the screen"});
    }
}

}  // namespace frontend
