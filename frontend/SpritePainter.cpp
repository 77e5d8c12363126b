/*
 * Paints sprites as flat vector art into an ImGui draw list, using filled shapes and text. Paint
 * chooses the route: plain shapes go to PaintShape with their full rectangle, toggles are drawn in
 * place as a stretched pill, and other icons go to PaintIcon as a centred square. PaintIcon wraps
 * its arguments in an IconCanvas and calls the drawing found in a table indexed by the icon's enum
 * value; a drawing may call back into Label or PaintShape through that canvas. Coordinates and
 * tinting pass through Pen, so a drawing works at whatever size it is given. Layers rely on call
 * order, since later shapes cover earlier ones.
 */
#include "frontend/SpritePainter.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <initializer_list>

#include "frontend/LocalDrawList.h"
#include "frontend/TextPainter.h"
#include "frontend/UiFonts.h"

namespace frontend {

namespace {

constexpr float kPi = 3.14159265f;
// Passed to AddText as its fine clip rectangle. ImGui intersects it with the list's own clip
// rectangle, so at ten million units each way it does not narrow that one in practice.
const ImVec4 kNoCulling(-1.0e7f, -1.0e7f, 1.0e7f, 1.0e7f);

// Draws in a square of side `size` around `centre`: coordinates from -0.5 to 0.5, y down.
struct Pen {
    // Pen holds a reference to the list, so it must not outlive the call that was handed the list.
    ImDrawList& list;
    ImVec2 centre;
    // Side of the square in the draw list's units; it scales positions, radii and line thicknesses
    // alike.
    float size;
    // Multiplied into each colour made by c(), alpha included, so fading a sprite fades all its
    // layers.
    engine::Color tint;

    // Maps square coordinates to list coordinates: with centre (100, 100) and size 40, p(0.5,
    // -0.5) gives (120, 80), the top right corner.
    ImVec2 p(float u, float v) const { return {centre.x + u * size, centre.y + v * size}; }
    // Scales a length only, without the centre offset, so use it for radii, roundings and
    // thicknesses and p() for positions.
    float r(float f) const { return f * size; }
    // Takes 0xRRGGBB and tints it: 0xFF9800 splits into 255, 152 and 0, so with a white tint green
    // becomes about 0.6. Alpha comes separately and is multiplied by the tint's alpha.
    ImU32 c(unsigned rgb, float alpha = 1.0f) const {
        const float red = static_cast<float>((rgb >> 16) & 0xFF) / 255.0f;
        const float green = static_cast<float>((rgb >> 8) & 0xFF) / 255.0f;
        const float blue = static_cast<float>(rgb & 0xFF) / 255.0f;
        return PackColour(red * tint.r, green * tint.g, blue * tint.b, alpha * tint.a);
    }
    ImU32 c(const engine::Color& colour) const {
        return PackColour(colour.r * tint.r, colour.g * tint.g, colour.b * tint.b, colour.a * tint.a);
    }

    // A segment count of 0 lets ImGui choose the number of segments from the radius in list units.
    void Circle(float u, float v, float radius, ImU32 colour) const { list.AddCircleFilled(p(u, v), r(radius), colour, 0); }
    // Takes half-widths, not full ones. The outline is built as 20 points on the list's shared
    // path, and PathFillConvex both fills and empties that path; points left behind would become
    // part of the next shape that uses it.
    void Ellipse(float u, float v, float rx, float ry, ImU32 colour) const {
        constexpr int kSteps = 20;
        for (int i = 0; i < kSteps; ++i) {
            const float a = static_cast<float>(i) * 2 * kPi / kSteps;
            list.PathLineTo(p(u + std::cos(a) * rx, v + std::sin(a) * ry));
        }
        list.PathFillConvex(colour);
    }
    void Ring(float u, float v, float radius, ImU32 colour, float thickness) const {
        list.AddCircle(p(u, v), r(radius), colour, 0, r(thickness));
    }
    void Rect(float u0, float v0, float u1, float v1, ImU32 colour, float rounding = 0.0f) const {
        list.AddRectFilled(p(u0, v0), p(u1, v1), colour, r(rounding));
    }
    void Line(float u0, float v0, float u1, float v1, ImU32 colour, float thickness) const {
        list.AddLine(p(u0, v0), p(u1, v1), colour, r(thickness));
    }
    // The points must form a convex outline, because ImGui's fill fans out from the first one.
    // Concave figures are therefore passed in as several pieces. Points beyond the sixteenth are
    // dropped.
    void Poly(std::initializer_list<ImVec2> uv, ImU32 colour) const {
        ImVec2 pts[16];
        int n = 0;
        for (const ImVec2& q : uv)
            if (n < 16) pts[n++] = p(q.x, q.y);
        list.AddConvexPolyFilled(pts, n, colour);
    }
    void Triangle(ImVec2 a, ImVec2 b, ImVec2 d, ImU32 colour) const {
        list.AddTriangleFilled(p(a.x, a.y), p(b.x, b.y), p(d.x, d.y), colour);
    }
    // Angles are in radians from pointing right and, as y runs down, grow clockwise on screen: kPi
    // / 2 is the bottom and kPi * 1.5 the top. So 0.2 to 0.8 of kPi curves like a smile and 1.2 to
    // 1.8 like a frown.
    void Arc(float u, float v, float radius, float a0, float a1, ImU32 colour, float thickness) const {
        list.PathArcTo(p(u, v), r(radius), a0, a1, 0);
        list.PathStroke(colour, 0, r(thickness));
    }
    void Star(float u, float v, float outer, float inner, ImU32 colour, float turn = 0.0f) const {
        // Five triangles and a pentagon: convex pieces fill without artefacts.
        ImVec2 tips[5], dents[5];
        // Tips sit 72 degrees apart starting straight up, and each dent follows its tip by 36
        // degrees. Growing angles give clockwise points on a y-down screen, the order ImGui's
        // anti-aliased fill expects.
        for (int i = 0; i < 5; ++i) {
            const float a = -kPi / 2 + turn + static_cast<float>(i) * 2 * kPi / 5;
            const float b = a + kPi / 5;
            tips[i] = p(u + std::cos(a) * outer, v + std::sin(a) * outer);
            dents[i] = p(u + std::cos(b) * inner, v + std::sin(b) * inner);
        }
        list.AddConvexPolyFilled(dents, 5, colour);
        // Tip i stands between dents i - 1 and i. Adding 4 modulo 5 steps back by one without
        // going negative, so tip 0 uses dents 4 and 0.
        for (int i = 0; i < 5; ++i) list.AddTriangleFilled(dents[(i + 4) % 5], tips[i], dents[i], colour);
    }
    // Two discs form the lobes and a triangle the point. The disc radius of 0.27 exceeds the 0.25
    // offset, so the lobes overlap at the middle and leave no gap. With s at 0.9 the figure spans
    // about 0.47 to each side and stays inside the square.
    void Heart(float u, float v, float s, ImU32 colour) const {
        Circle(u - s * 0.25f, v - s * 0.1f, s * 0.27f, colour);
        Circle(u + s * 0.25f, v - s * 0.1f, s * 0.27f, colour);
        Poly({{u - s * 0.5f, v - s * 0.02f}, {u + s * 0.5f, v - s * 0.02f}, {u, v + s * 0.5f}}, colour);
    }
    // One open polyline rather than two lines, so the corner is joined. The mark's extent follows
    // s, but its thickness is a fraction of the pen's square, as in Cross.
    void Check(float u, float v, float s, ImU32 colour, float thickness) const {
        ImVec2 pts[3] = {p(u - s * 0.3f, v), p(u - s * 0.08f, v + s * 0.22f), p(u + s * 0.32f, v - s * 0.24f)};
        list.AddPolyline(pts, 3, colour, 0, r(thickness));
    }
    void Cross(float u, float v, float s, ImU32 colour, float thickness) const {
        Line(u - s * 0.25f, v - s * 0.25f, u + s * 0.25f, v + s * 0.25f, colour, thickness);
        Line(u - s * 0.25f, v + s * 0.25f, u + s * 0.25f, v - s * 0.25f, colour, thickness);
    }
    // A soft light spot at the top-left, the glossy look of mobile icons.
    void Shine(float u, float v, float radius) const {
        // The offset and the spot's radius are fractions of the radius passed in, so the highlight
        // keeps its place on discs of different sizes. It is translucent, so it has to be drawn
        // after what it lights.
        list.AddCircleFilled(p(u - radius * 0.35f, v - radius * 0.4f), r(radius * 0.35f), c(0xFFFFFF, 0.35f), 0);
    }
};

// `skin` is the sprite's own colour when it was given one, else the classic yellow.
void DrawFace(const Pen& pen, engine::FaceExpression e, const engine::Color* skinColour = nullptr) {
    const ImU32 skin = skinColour ? pen.c(*skinColour) : pen.c(0xFFD23F);
    // The rim is the skin at 80 percent brightness with its alpha unchanged, so a custom colour
    // keeps a matching edge. The larger rim disc goes down first and shows as a band 0.04 wide
    // around the skin.
    const ImU32 edge = skinColour ? pen.c(*skinColour * engine::Color(0.8f, 0.8f, 0.8f, 1.0f)) : pen.c(0xE0A000);
    const ImU32 dark = pen.c(0x5A3A12);
    pen.Circle(0, 0, 0.48f, edge);
    pen.Circle(0, 0, 0.44f, skin);
    pen.Shine(0, 0, 0.44f);
    // Height is a half-height, as Ellipse takes radii. Expressions with closed, heart-shaped or
    // covered eyes skip this and draw their own.
    auto eyes = [&](float height) {
        pen.Ellipse(-0.15f, -0.1f, 0.05f, height, dark);
        pen.Ellipse(0.15f, -0.1f, 0.05f, height, dark);
    };
    // There is no default case, so a value without a case leaves the bare face with no features. A
    // new expression needs its own case here.
    switch (e) {
        case engine::FaceExpression::Happy:
            eyes(0.07f);
            pen.Arc(0, 0.02f, 0.24f, kPi * 0.2f, kPi * 0.8f, dark, 0.05f);
            break;
        case engine::FaceExpression::Laugh:
            pen.Arc(-0.15f, -0.08f, 0.07f, kPi * 1.1f, kPi * 1.9f, dark, 0.04f);
            pen.Arc(0.15f, -0.08f, 0.07f, kPi * 1.1f, kPi * 1.9f, dark, 0.04f);
            // From 0 to kPi the arc runs through the bottom, and the fill closes it along the
            // straight top edge, which gives an open mouth. The tongue must come after it.
            pen.list.PathArcTo(pen.p(0, 0.06f), pen.r(0.22f), 0.0f, kPi, 0);
            pen.list.PathFillConvex(dark);
            pen.Ellipse(0, 0.21f, 0.1f, 0.05f, pen.c(0xE8505B));
            break;
        case engine::FaceExpression::Sad:
            eyes(0.07f);
            pen.Arc(0, 0.32f, 0.2f, kPi * 1.2f, kPi * 1.8f, dark, 0.05f);
            pen.Ellipse(0.2f, 0.05f, 0.04f, 0.07f, pen.c(0x4FC3F7));
            break;
        case engine::FaceExpression::Angry:
            // A translucent red wash over the skin, at the skin's radius so the rim keeps its
            // colour. It precedes the eyes, brows and mouth so that they stay dark.
            pen.list.AddCircleFilled(pen.p(0, 0), pen.r(0.44f), pen.c(0xFF7043, 0.55f), 0);
            eyes(0.06f);
            pen.Line(-0.26f, -0.26f, -0.06f, -0.16f, dark, 0.05f);
            pen.Line(0.26f, -0.26f, 0.06f, -0.16f, dark, 0.05f);
            pen.Arc(0, 0.3f, 0.16f, kPi * 1.2f, kPi * 1.8f, dark, 0.05f);
            break;
        case engine::FaceExpression::Love:
            pen.Heart(-0.15f, -0.09f, 0.2f, pen.c(0xE53950));
            pen.Heart(0.15f, -0.09f, 0.2f, pen.c(0xE53950));
            pen.Arc(0, 0.04f, 0.22f, kPi * 0.2f, kPi * 0.8f, dark, 0.05f);
            break;
        case engine::FaceExpression::Surprised:
            pen.Circle(-0.15f, -0.12f, 0.06f, dark);
            pen.Circle(0.15f, -0.12f, 0.06f, dark);
            pen.Ellipse(0, 0.18f, 0.09f, 0.12f, dark);
            break;
        case engine::FaceExpression::Neutral:
            eyes(0.07f);
            pen.Line(-0.15f, 0.2f, 0.15f, 0.2f, dark, 0.05f);
            break;
        case engine::FaceExpression::Sleepy:
            pen.Line(-0.22f, -0.08f, -0.08f, -0.08f, dark, 0.04f);
            pen.Line(0.08f, -0.08f, 0.22f, -0.08f, dark, 0.04f);
            pen.Ellipse(0, 0.2f, 0.06f, 0.05f, dark);
            pen.Line(0.22f, -0.4f, 0.34f, -0.4f, pen.c(0x3A6EA5), 0.03f);
            pen.Line(0.34f, -0.4f, 0.22f, -0.28f, pen.c(0x3A6EA5), 0.03f);
            pen.Line(0.22f, -0.28f, 0.34f, -0.28f, pen.c(0x3A6EA5), 0.03f);
            break;
        case engine::FaceExpression::Hungry:
            eyes(0.07f);
            pen.list.PathArcTo(pen.p(0, 0.1f), pen.r(0.16f), 0.0f, kPi, 0);
            pen.list.PathFillConvex(dark);
            pen.Ellipse(0.07f, 0.24f, 0.05f, 0.08f, pen.c(0xE8505B));
            pen.Ellipse(-0.2f, 0.26f, 0.03f, 0.05f, pen.c(0x4FC3F7));
            break;
        case engine::FaceExpression::Cool:
            pen.Rect(-0.32f, -0.18f, -0.03f, -0.02f, dark, 0.06f);
            pen.Rect(0.03f, -0.18f, 0.32f, -0.02f, dark, 0.06f);
            pen.Line(-0.05f, -0.12f, 0.05f, -0.12f, dark, 0.03f);
            pen.Arc(0, 0.05f, 0.2f, kPi * 0.25f, kPi * 0.65f, dark, 0.05f);
            break;
        case engine::FaceExpression::Money:
            pen.Circle(-0.15f, -0.1f, 0.1f, pen.c(0x2E7D32));
            pen.Circle(0.15f, -0.1f, 0.1f, pen.c(0x2E7D32));
            // The bars use the skin colour, so they look cut out of the green discs and follow a
            // custom skin.
            pen.Line(-0.15f, -0.18f, -0.15f, -0.02f, skin, 0.03f);
            pen.Line(0.15f, -0.18f, 0.15f, -0.02f, skin, 0.03f);
            pen.Arc(0, 0.04f, 0.22f, kPi * 0.2f, kPi * 0.8f, dark, 0.05f);
            break;
        case engine::FaceExpression::Wink:
            pen.Ellipse(-0.15f, -0.1f, 0.05f, 0.07f, dark);
            pen.Arc(0.15f, -0.06f, 0.07f, kPi * 1.1f, kPi * 1.9f, dark, 0.04f);
            pen.Arc(0, 0.02f, 0.24f, kPi * 0.2f, kPi * 0.8f, dark, 0.05f);
            break;
    }
}

void DrawGear(const Pen& pen, ImU32 colour, ImU32 hole) {
    // Each tooth is a quad running outward along its angle: (ca, sa) points outward and (-sa, ca)
    // sideways, so a corner is radial * (ca, sa) plus or minus w * (-sa, ca).
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4;
        const float ca = std::cos(a), sa = std::sin(a);
        const float w = 0.09f;
        pen.Poly({{ca * 0.3f - sa * w, sa * 0.3f + ca * w},
                  {ca * 0.46f - sa * w, sa * 0.46f + ca * w},
                  {ca * 0.46f + sa * w, sa * 0.46f - ca * w},
                  {ca * 0.3f + sa * w, sa * 0.3f - ca * w}},
                 colour);
    }
    // Drawn after the teeth to hide their inner ends: a root corner lies at sqrt(0.3² + 0.09²),
    // about 0.31, which is inside the 0.34 radius. The hole is then painted on top in its own
    // colour, not cut out, so the background does not show through it.
    pen.Circle(0, 0, 0.34f, colour);
    pen.Circle(0, 0, 0.14f, hole);
}

}  // namespace

// What an icon's drawing needs: the pen over its square, the sprite it stands for (if any) and
// the painter's label and outline drawing.
struct IconCanvas {
    const SpritePainter& painter;
    Pen pen;
    // May be null when an icon is painted without a sprite, so drawings test it before reading a
    // label or colour.
    const engine::Sprite* sprite;
    float pixelsPerUnit;

    // White after tinting, so it takes on the sprite's tint and fades with it.
    ImU32 White() const { return pen.c(0xFFFFFF); }
    // Always centred on the pen's square. Height and maxWidth are in list units, not fractions, so
    // callers multiply by pen.size.
    void Label(std::string_view text, float height, float maxWidth, ImU32 colour) const {
        painter.Label(pen.list, text, pen.centre, height, maxWidth, colour, pixelsPerUnit);
    }
    // Dereferences the sprite, so the caller must have checked that it is not null. It rebuilds
    // the square's corners from the centre and size; PaintShape never calls back into the icon
    // drawings, so this cannot recurse.
    void Outline() const {
        const ImVec2 half(pen.size * 0.5f, pen.size * 0.5f);
        painter.PaintShape(pen.list, *sprite, ImVec2(pen.centre.x - half.x, pen.centre.y - half.y),
                           ImVec2(pen.centre.x + half.x, pen.centre.y + half.y), pen.tint, pixelsPerUnit);
    }
};

namespace {

void DrawShapeIcon(const IconCanvas& k) {
    // Paint sends Shape sprites directly to PaintShape, so this is reached through PaintIcon,
    // either for the Shape icon or as its fallback for an index outside the table. Without a
    // sprite there is no outline to follow and a plain grey tile stands in.
    if (k.sprite)
        k.Outline();
    else
        k.pen.Rect(-0.45f, -0.45f, 0.45f, 0.45f, k.pen.c(0xB0BEC5), 0.15f);
}

void DrawCoinIcon(const IconCanvas& k) {
    const Pen& pen = k.pen;
    // The darker disc sits 0.03 lower, so only a thin crescent of it shows below the coin and
    // reads as thickness.
    pen.Circle(0, 0.03f, 0.46f, pen.c(0xB7791F));
    pen.Circle(0, 0, 0.46f, pen.c(0xF6B21B));
    pen.Circle(0, 0, 0.36f, pen.c(0xFFD54A));
    pen.Ring(0, 0, 0.36f, pen.c(0xE09B12), 0.04f);
    // A label, such as a value on the coin, replaces the star. Both come before the shine so that
    // the highlight lies over them.
    if (k.sprite && !k.sprite->label.empty())
        k.Label(k.sprite->label, pen.size * 0.4f, pen.size * 0.5f, pen.c(0xD48806));
    else
        pen.Star(0, 0.01f, 0.22f, 0.09f, pen.c(0xE8A317));
    pen.Shine(0, 0, 0.42f);
}

void DrawGemIcon(const IconCanvas& k) {
    const Pen& pen = k.pen;
    const ImU32 body = pen.c(0x2FC1F0), light = pen.c(0x9BE7FF), dark = pen.c(0x1686C4);
    pen.Poly({{-0.46f, -0.12f}, {0.46f, -0.12f}, {0.0f, 0.44f}}, body);
    pen.Poly({{-0.26f, -0.38f}, {0.26f, -0.38f}, {0.46f, -0.12f}, {-0.46f, -0.12f}}, light);
    pen.Poly({{-0.12f, -0.12f}, {0.12f, -0.12f}, {0.0f, 0.44f}}, dark);
    pen.Poly({{-0.26f, -0.38f}, {0.0f, -0.38f}, {-0.12f, -0.12f}}, k.White());
}

void DrawFaceIcon(const IconCanvas& k) {
    // White counts as no colour given, so an uncoloured sprite gets the yellow face instead of a
    // white one. Without a sprite the face is the happy yellow one.
    const bool coloured = k.sprite && !(k.sprite->color == engine::Color::white());
    DrawFace(k.pen, k.sprite ? k.sprite->expression : engine::FaceExpression::Happy,
             coloured ? &k.sprite->color : nullptr);
}

void DrawToggle(const IconCanvas& k, bool on) {
    // The rounding of 0.26 is half the pill's height, which makes its ends full semicircles. Paint
    // draws toggles itself before it gets to PaintIcon, so this square version serves direct
    // PaintIcon calls.
    k.pen.Rect(-0.48f, -0.26f, 0.48f, 0.26f, k.pen.c(on ? 0x34C759 : 0xA7ADB5), 0.26f);
    k.pen.Circle(on ? 0.22f : -0.22f, 0, 0.21f, k.White());
}
void DrawToggleOnIcon(const IconCanvas& k) { DrawToggle(k, true); }
void DrawToggleOffIcon(const IconCanvas& k) { DrawToggle(k, false); }

void DrawGateIcon(const IconCanvas& k) {
    const Pen& pen = k.pen;
    pen.Rect(-0.42f, -0.22f, -0.26f, 0.44f, pen.c(0x8D6E63));
    pen.Rect(0.26f, -0.22f, 0.42f, 0.44f, pen.c(0x8D6E63));
    pen.Rect(-0.48f, -0.4f, 0.48f, -0.2f, pen.c(0x42A5F5), 0.05f);
    pen.Rect(-0.2f, -0.36f, 0.2f, -0.24f, k.White(), 0.03f);
    pen.Rect(-0.26f, 0.05f, 0.26f, 0.12f, pen.c(0xFFCA28));
}

void DrawShrineGateIcon(const IconCanvas& k) {
    const Pen& pen = k.pen;
    const ImU32 red = pen.c(0xD7263D);
    pen.Poly({{-0.5f, -0.4f}, {0.5f, -0.4f}, {0.44f, -0.28f}, {-0.44f, -0.28f}}, red);
    pen.Rect(-0.4f, -0.2f, 0.4f, -0.12f, red);
    pen.Rect(-0.32f, -0.3f, -0.2f, 0.46f, red);
    pen.Rect(0.2f, -0.3f, 0.32f, 0.46f, red);
    pen.Rect(-0.5f, -0.44f, 0.5f, -0.4f, pen.c(0x2B2B2B));
    pen.Rect(-0.06f, -0.28f, 0.06f, -0.2f, red);
}

void DrawLanternIcon(const IconCanvas& k) {
    const Pen& pen = k.pen;
    pen.Line(0, -0.5f, 0, -0.36f, pen.c(0xC9A227), 0.04f);
    pen.Rect(-0.16f, -0.38f, 0.16f, -0.3f, pen.c(0xC9A227), 0.02f);
    pen.Ellipse(0, 0.0f, 0.38f, 0.32f, pen.c(0xE53935));
    // The ribs stay within the body: at 0.2 from the middle the ellipse is about 0.272 high on
    // each side, just over the 0.27 used here.
    pen.Line(-0.2f, -0.27f, -0.2f, 0.27f, pen.c(0xB71C1C), 0.03f);
    pen.Line(0.2f, -0.27f, 0.2f, 0.27f, pen.c(0xB71C1C), 0.03f);
    pen.Rect(-0.16f, 0.3f, 0.16f, 0.38f, pen.c(0xC9A227), 0.02f);
    pen.Line(0, 0.38f, 0, 0.5f, pen.c(0xFFB300), 0.05f);
    pen.Shine(0, 0, 0.34f);
}

void DrawCactusIcon(const IconCanvas& k) {
    const Pen& pen = k.pen;
    const ImU32 green = pen.c(0x43A047), dark = pen.c(0x2E7D32);
    pen.Rect(-0.1f, -0.44f, 0.1f, 0.44f, green, 0.1f);
    pen.Rect(-0.36f, -0.14f, -0.2f, 0.14f, green, 0.08f);
    pen.Rect(-0.36f, 0.06f, -0.06f, 0.16f, green, 0.05f);
    pen.Rect(0.2f, -0.3f, 0.36f, 0.02f, green, 0.08f);
    pen.Rect(0.06f, -0.06f, 0.36f, 0.04f, green, 0.05f);
    pen.Line(0, -0.36f, 0, 0.4f, dark, 0.02f);
    // The pot comes last to cover the foot of the trunk, which runs down to 0.44, past the pot's
    // top at 0.38.
    pen.Rect(-0.3f, 0.38f, 0.3f, 0.48f, pen.c(0xD84315), 0.03f);
}

void DrawLockIcon(const IconCanvas& k) {
    const Pen& pen = k.pen;
    // From kPi to 2 * kPi the arc goes over the top, forming the shackle. The two lines extend its
    // legs to 0, and the body, drawn later from -0.04, hides their ends.
    pen.Arc(0, -0.12f, 0.22f, kPi, 2 * kPi, pen.c(0x90A4AE), 0.09f);
    pen.Line(-0.22f, -0.12f, -0.22f, 0.0f, pen.c(0x90A4AE), 0.09f);
    pen.Line(0.22f, -0.12f, 0.22f, 0.0f, pen.c(0x90A4AE), 0.09f);
    pen.Rect(-0.36f, -0.04f, 0.36f, 0.44f, pen.c(0xFFB300), 0.08f);
    pen.Circle(0, 0.16f, 0.07f, pen.c(0x6D4C00));
    pen.Rect(-0.03f, 0.16f, 0.03f, 0.3f, pen.c(0x6D4C00));
}

void DrawVideoIcon(const IconCanvas& k) {
    const Pen& pen = k.pen;
    pen.Rect(-0.46f, -0.32f, 0.46f, 0.36f, pen.c(0x5E35B1), 0.1f);
    pen.Rect(-0.46f, -0.36f, 0.46f, 0.3f, pen.c(0x7E57C2), 0.1f);
    pen.Triangle({-0.12f, -0.18f}, {0.22f, -0.03f}, {-0.12f, 0.12f}, k.White());
}

void DrawWheelIcon(const IconCanvas& k) {
    const Pen& pen = k.pen;
    // One colour per slice; the loop's count of 8 and its 45 degree step must change together with
    // this list.
    static const unsigned kSegments[] = {0xEF5350, 0xFFCA28, 0x66BB6A, 0x42A5F5, 0xAB47BC, 0xFFA726, 0x26C6DA, 0xEC407A};
    pen.Circle(0, 0, 0.48f, pen.c(0x6D4C41));
    for (int i = 0; i < 8; ++i) {
        const float a0 = static_cast<float>(i) * kPi / 4, a1 = a0 + kPi / 4;
        // Starting the path at the centre turns the arc into a pie slice, which is convex because
        // it spans only 45 degrees. The fill empties the path, so the next slice starts afresh.
        pen.list.PathLineTo(pen.p(0, 0));
        pen.list.PathArcTo(pen.p(0, 0), pen.r(0.42f), a0, a1, 6);
        pen.list.PathFillConvex(pen.c(kSegments[i]));
    }
    pen.Circle(0, 0, 0.1f, pen.c(0xFFF8E1));
    pen.Triangle({-0.08f, -0.5f}, {0.08f, -0.5f}, {0.0f, -0.34f}, pen.c(0xFFFFFF));
}

void DrawSpeedIcon(const IconCanvas& k) {
    const Pen& pen = k.pen;
    const ImU32 orange = pen.c(0xFF9800);
    // A chevron is concave, so each one is split at its middle line into two convex quads sharing
    // the edge at v = 0.
    pen.Poly({{-0.44f, -0.34f}, {-0.2f, -0.34f}, {0.08f, 0.0f}, {-0.16f, 0.0f}}, orange);
    pen.Poly({{-0.16f, 0.0f}, {0.08f, 0.0f}, {-0.2f, 0.34f}, {-0.44f, 0.34f}}, orange);
    pen.Poly({{-0.04f, -0.34f}, {0.2f, -0.34f}, {0.48f, 0.0f}, {0.24f, 0.0f}}, pen.c(0xFFB74D));
    pen.Poly({{0.24f, 0.0f}, {0.48f, 0.0f}, {0.2f, 0.34f}, {-0.04f, 0.34f}}, pen.c(0xFFB74D));
}

void DrawEnergyIcon(const IconCanvas& k) {
    const Pen& pen = k.pen;
    // The bolt is concave as a whole, so it is two convex quads that share the edge from (-0.28,
    // 0.04) to (0.06, -0.06). Move both copies of a shared point together or a gap opens.
    pen.Poly({{0.08f, -0.48f}, {0.22f, -0.48f}, {0.06f, -0.06f}, {-0.28f, 0.04f}}, pen.c(0xFFC107));
    pen.Poly({{-0.28f, 0.04f}, {0.06f, -0.06f}, {0.3f, -0.04f}, {-0.06f, 0.48f}}, pen.c(0xFFC107));
}

void DrawStarIcon(const IconCanvas& k) {
    k.pen.Star(0, 0.04f, 0.5f, 0.22f, k.pen.c(0xE0A000));
    k.pen.Star(0, 0.02f, 0.46f, 0.2f, k.pen.c(0xFFD54F));
}

void DrawShopIcon(const IconCanvas& k) {
    const Pen& pen = k.pen;
    pen.Arc(0, -0.18f, 0.16f, kPi, 2 * kPi, pen.c(0x6D4C41), 0.06f);
    pen.Poly({{-0.38f, -0.16f}, {0.38f, -0.16f}, {0.44f, 0.44f}, {-0.44f, 0.44f}}, pen.c(0xFF7043));
    pen.Rect(-0.38f, -0.16f, 0.38f, -0.06f, pen.c(0xFF8A65));
    pen.Circle(-0.16f, -0.02f, 0.04f, pen.c(0x6D4C41));
    pen.Circle(0.16f, -0.02f, 0.04f, pen.c(0x6D4C41));
}

void DrawSettingsIcon(const IconCanvas& k) { DrawGear(k.pen, k.pen.c(0x78909C), k.pen.c(0xECEFF1)); }

void DrawCloseIcon(const IconCanvas& k) {
    const Pen& pen = k.pen;
    pen.Circle(0, 0.02f, 0.46f, pen.c(0xB71C1C));
    pen.Circle(0, 0, 0.46f, pen.c(0xE53935));
    pen.Cross(0, 0, 1.0f, k.White(), 0.1f);
}

void DrawNoticeIcon(const IconCanvas& k) {
    const Pen& pen = k.pen;
    pen.Circle(0, 0, 0.46f, pen.c(0xF44336));
    pen.Rect(-0.06f, -0.3f, 0.06f, 0.1f, k.White(), 0.05f);
    pen.Circle(0, 0.24f, 0.07f, k.White());
}

void DrawHeartIcon(const IconCanvas& k) { k.pen.Heart(0, 0, 0.9f, k.pen.c(0xE53950)); }

void DrawCheckIcon(const IconCanvas& k) {
    k.pen.Circle(0, 0, 0.46f, k.pen.c(0x43A047));
    k.pen.Check(0, 0.02f, 1.0f, k.White(), 0.1f);
}

// `turn`: radians from pointing right, y down.
void DrawArrow(const IconCanvas& k, float turn) {
    const Pen& pen = k.pen;
    const float c = std::cos(turn), s = std::sin(turn);
    // Rotates a point of the right-pointing arrow. With y down a positive turn is clockwise: at
    // kPi / 2 the tip (0.48, 0) lands on (0, 0.48), pointing down.
    auto rot = [&](float u, float v) { return ImVec2(u * c - v * s, u * s + v * c); };
    // Unlike the face, the arrow uses the sprite's colour even when it is white; the green applies
    // only without a sprite.
    const ImU32 colour = k.sprite ? pen.c(k.sprite->color) : pen.c(0x43A047);
    pen.Poly({rot(0.48f, 0.0f), rot(0.0f, 0.42f), rot(0.0f, -0.42f)}, colour);
    // The shaft runs 0.02 into the head, so no seam shows where the two pieces meet.
    pen.Poly({rot(-0.44f, -0.16f), rot(0.02f, -0.16f), rot(0.02f, 0.16f), rot(-0.44f, 0.16f)}, colour);
}
void DrawArrowRightIcon(const IconCanvas& k) { DrawArrow(k, 0.0f); }
void DrawArrowLeftIcon(const IconCanvas& k) { DrawArrow(k, kPi); }
void DrawArrowUpIcon(const IconCanvas& k) { DrawArrow(k, -kPi / 2); }
void DrawArrowDownIcon(const IconCanvas& k) { DrawArrow(k, kPi / 2); }

void DrawSpeaker(const IconCanvas& k, bool muted) {
    const Pen& pen = k.pen;
    const ImU32 colour = pen.c(0x546E7A);
    pen.Rect(-0.42f, -0.14f, -0.2f, 0.14f, colour, 0.03f);
    pen.Poly({{-0.24f, -0.14f}, {0.06f, -0.4f}, {0.06f, 0.4f}, {-0.24f, 0.14f}}, colour);
    if (muted) {
        // Cross reaches a quarter of its size each way, so 0.7 spans 0.175 around 0.28, in the
        // space the sound waves would take.
        pen.Cross(0.28f, 0.0f, 0.7f, pen.c(0xE53935), 0.07f);
    } else {
        pen.Arc(0.06f, 0, 0.22f, -kPi / 3, kPi / 3, colour, 0.06f);
        pen.Arc(0.06f, 0, 0.38f, -kPi / 3, kPi / 3, colour, 0.06f);
    }
}
void DrawSoundIcon(const IconCanvas& k) { DrawSpeaker(k, false); }
void DrawSoundMutedIcon(const IconCanvas& k) { DrawSpeaker(k, true); }

void DrawTapIcon(const IconCanvas& k) {
    const Pen& pen = k.pen;
    pen.Ring(0, 0, 0.42f, pen.c(0xFFFFFF, 0.6f), 0.05f);
    pen.Ring(0, 0, 0.28f, pen.c(0xFFFFFF, 0.85f), 0.06f);
    pen.Circle(0, 0, 0.14f, k.White());
}

void DrawFoodIcon(const IconCanvas& k) {
    const Pen& pen = k.pen;
    pen.Arc(-0.12f, -0.3f, 0.08f, kPi * 0.5f, kPi * 1.5f, pen.c(0xFFFFFF, 0.8f), 0.04f);
    pen.Arc(0.12f, -0.3f, 0.08f, kPi * 0.5f, kPi * 1.5f, pen.c(0xFFFFFF, 0.8f), 0.04f);
    pen.list.PathArcTo(pen.p(0, -0.02f), pen.r(0.44f), 0.0f, kPi, 0);
    pen.list.PathFillConvex(pen.c(0xE53935));
    // The rim lies across the bowl's flat top edge at -0.02 and covers it, so it has to follow the
    // fill.
    pen.Rect(-0.46f, -0.06f, 0.46f, 0.02f, pen.c(0xFFB74D), 0.03f);
    pen.Rect(-0.16f, 0.36f, 0.16f, 0.44f, pen.c(0xB71C1C), 0.02f);
}

void DrawTicketIcon(const IconCanvas& k) {
    const Pen& pen = k.pen;
    pen.Rect(-0.46f, -0.26f, 0.46f, 0.26f, pen.c(0xFFB300), 0.06f);
    pen.Line(0.18f, -0.22f, 0.18f, 0.22f, pen.c(0xFFF3C4), 0.03f);
    pen.Star(-0.12f, 0.01f, 0.16f, 0.07f, pen.c(0xFFF3C4));
}

void DrawClockIcon(const IconCanvas& k) {
    const Pen& pen = k.pen;
    pen.Circle(0, 0, 0.46f, pen.c(0x1E88E5));
    pen.Circle(0, 0, 0.38f, k.White());
    pen.Line(0, 0, 0, -0.26f, pen.c(0x263238), 0.06f);
    pen.Line(0, 0, 0.18f, 0.08f, pen.c(0x263238), 0.06f);
}

void DrawGiftIcon(const IconCanvas& k) {
    const Pen& pen = k.pen;
    pen.Rect(-0.4f, -0.1f, 0.4f, 0.44f, pen.c(0xE53935), 0.04f);
    pen.Rect(-0.46f, -0.24f, 0.46f, -0.06f, pen.c(0xEF5350), 0.04f);
    pen.Rect(-0.07f, -0.24f, 0.07f, 0.44f, pen.c(0xFFD54F));
    pen.Circle(-0.14f, -0.32f, 0.1f, pen.c(0xFFD54F));
    pen.Circle(0.14f, -0.32f, 0.1f, pen.c(0xFFD54F));
}

void DrawPinIcon(const IconCanvas& k) {
    const Pen& pen = k.pen;
    pen.Circle(0, -0.12f, 0.32f, pen.c(0xE53935));
    // The triangle's upper corners at 0.27 fall inside the disc, which is about 0.297 wide on each
    // side at v = 0, so the outline narrows to the point without a step.
    pen.Triangle({-0.27f, 0.0f}, {0.27f, 0.0f}, {0.0f, 0.48f}, pen.c(0xE53935));
    pen.Circle(0, -0.12f, 0.13f, k.White());
}

void DrawDoubleIcon(const IconCanvas& k) {
    k.pen.Circle(0, 0, 0.46f, k.pen.c(0xFF7043));
    k.pen.Circle(0, 0, 0.4f, k.pen.c(0xFF8A65));
    k.Label("x2", k.pen.size * 0.42f, k.pen.size * 0.7f, k.White());
}

using IconDrawer = void (*)(const IconCanvas&);

// One drawing per engine::SpriteIcon, in the enum's order.
constexpr std::array<IconDrawer, engine::kSpriteIconCount> kIconDrawers{
    DrawShapeIcon,      DrawCoinIcon,       DrawGemIcon,       DrawFaceIcon,     DrawToggleOnIcon,
    DrawToggleOffIcon,  DrawGateIcon,       DrawShrineGateIcon, DrawLanternIcon, DrawCactusIcon,
    DrawLockIcon,       DrawVideoIcon,      DrawWheelIcon,     DrawSpeedIcon,    DrawEnergyIcon,
    DrawStarIcon,       DrawShopIcon,       DrawSettingsIcon,  DrawCloseIcon,    DrawNoticeIcon,
    DrawHeartIcon,      DrawCheckIcon,      DrawArrowRightIcon, DrawArrowLeftIcon, DrawArrowUpIcon,
    DrawArrowDownIcon,  DrawSoundIcon,      DrawSoundMutedIcon, DrawTapIcon,     DrawFoodIcon,
    DrawTicketIcon,     DrawClockIcon,      DrawGiftIcon,      DrawPinIcon,      DrawDoubleIcon,
};

}  // namespace

// The bound is the drawing table's size, which is the enum's count. An icon counted in the enum
// but given no drawing would pass this test with a null entry at the table's end, so extend both
// together and in the same order.
bool IsKnownIcon(engine::SpriteIcon icon) { return static_cast<std::size_t>(icon) < kIconDrawers.size(); }
bool IsKnownExpression(engine::FaceExpression expression) {
    return static_cast<int>(expression) < engine::kFaceExpressionCount;
}

// With a lip the face is shortened by that amount at the bottom, so the panel as a whole still
// fills min to max. A lip of zero or less gives a single flat rectangle.
void SpritePainter::Panel(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 colour, float rounding, float lip) {
    if (lip > 0.0f) {
        // The lip: the same colour darkened, showing below the face.
        const ImU32 dark = (colour & 0xFF000000u) | ((((colour >> 16) & 0xFF) * 3 / 5) << 16) |
                           ((((colour >> 8) & 0xFF) * 3 / 5) << 8) | (((colour & 0xFF) * 3 / 5));
        // Starts one lip lower than the face, so the dark colour does not peek out around the
        // face's rounded top corners. The darkening scales each colour byte by 3/5, 200 becoming
        // 120, and keeps the top byte, the alpha.
        list.AddRectFilled(ImVec2(min.x, min.y + lip), max, dark, rounding);
        list.AddRectFilled(min, ImVec2(max.x, max.y - lip), colour, rounding);
    } else {
        list.AddRectFilled(min, max, colour, rounding);
    }
}

// Draws one line of text centred on a point. Height is a line height in list units, converted to a
// font size; a maxWidth of zero or less means no limit.
void SpritePainter::Label(ImDrawList& list, std::string_view text, ImVec2 centre, float height, float maxWidth,
                          ImU32 colour, float pixelsPerUnit) const {
    if (text.empty() || height <= 0.0f) return;
    float size = height * TextPainter::kEmToLineHeight;
    // The font is picked by its size in real pixels, while measuring and drawing use list units,
    // so text stays sharp when the list is scaled.
    const ImFont* font = fonts_.Pick(true, size * pixelsPerUnit);
    ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
    if (maxWidth > 0.0f && extent.x > maxWidth) {
        // Shrinks in proportion: text 120 wide with a limit of 60 is drawn at half size. The
        // smaller size may select another font, so the font is picked and the text measured again
        // before centring.
        size *= maxWidth / extent.x;
        font = fonts_.Pick(true, size * pixelsPerUnit);
        extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
    }
    list.AddText(font, size, ImVec2(centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f), colour, text.data(),
                 text.data() + text.size(), 0.0f, &kNoCulling);
}

void SpritePainter::Paint(ImDrawList& list, const engine::Sprite& sprite, ImVec2 min, ImVec2 max,
                          const engine::Color& tint, float pixelsPerUnit) const {
    const engine::SpriteIcon kind = sprite.icon;
    // Handled first because a shape may fill a rectangle that is not square, while PaintIcon would
    // reduce it to a square.
    if (kind == engine::SpriteIcon::Shape) {
        PaintShape(list, sprite, min, max, tint, pixelsPerUnit);
        return;
    }
    const ImVec2 centre((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
    const float w = max.x - min.x, h = max.y - min.y;
    if (kind == engine::SpriteIcon::ToggleOn || kind == engine::SpriteIcon::ToggleOff) {
        // A switch fills its rectangle's width: a pill as tall as it fits.
        const float height = std::min(h, w * 0.55f);
        // Full width, centred vertically: a 100 by 80 rectangle gives a pill 55 high, and a 100 by
        // 30 one a pill 30 high.
        const ImVec2 a(min.x, centre.y - height * 0.5f), b(max.x, centre.y + height * 0.5f);
        // Serves only to tint colours here; the positions below are computed directly in list
        // units.
        const Pen pen{list, centre, height, tint};
        const bool on = kind == engine::SpriteIcon::ToggleOn;
        list.AddRectFilled(a, b, pen.c(on ? 0x34C759 : 0xA7ADB5), height * 0.5f);
        const float knob = height * 0.42f;
        // The knob's centre sits half the height from the end, concentric with the rounded cap,
        // which leaves a margin of 0.08 of the height around it.
        const ImVec2 k(on ? b.x - height * 0.5f : a.x + height * 0.5f, centre.y);
        list.AddCircleFilled(ImVec2(k.x, k.y + height * 0.04f), knob, pen.c(0x000000, 0.18f), 0);
        list.AddCircleFilled(k, knob, pen.c(0xFFFFFF), 0);
        // Centres the word in the part the knob leaves free. For a pill 100 wide and 40 high that
        // is on, the knob is at 80 and the text at 30; when off, they are at 20 and 70.
        const float textX = on ? a.x + (b.x - a.x - height) * 0.5f : b.x - (b.x - a.x - height) * 0.5f;
        // The limit is kept at 1 or more because Label would read zero or less as no limit at all.
        Label(list, on ? "ON" : "OFF", ImVec2(textX, centre.y), height * 0.36f, std::max(w - height * 1.1f, 1.0f),
              pen.c(0xFFFFFF), pixelsPerUnit);
        return;
    }
    // The smaller side sets the size, so a 200 by 50 rectangle gets an undistorted 50 by 50 icon
    // in its middle.
    PaintIcon(list, kind, &sprite, centre, std::min(w, h), tint, pixelsPerUnit);
}

void SpritePainter::PaintIcon(ImDrawList& list, engine::SpriteIcon icon, const engine::Sprite* sprite, ImVec2 centre,
                              float size, const engine::Color& tint, float pixelsPerUnit) const {
    const IconCanvas canvas{*this, Pen{list, centre, size, tint}, sprite, pixelsPerUnit};
    // The enum value is the table index, so the table's order must match the enum's. A value past
    // the end falls back to the shape drawing instead of reading outside the table.
    const auto index = static_cast<std::size_t>(icon);
    (index < kIconDrawers.size() ? kIconDrawers[index] : DrawShapeIcon)(canvas);
}

void SpritePainter::PaintShape(ImDrawList& list, const engine::Sprite& sprite, ImVec2 min, ImVec2 max,
                               const engine::Color& tint, float pixelsPerUnit) const {
    const ImVec2 centre((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
    const float w = max.x - min.x, h = max.y - min.y;
    const float side = std::min(w, h);
    // Covers the largest centred square. Only the two rectangle shapes use min and max directly
    // and stretch; the others keep their proportions.
    const Pen pen{list, centre, side, tint};
    const ImU32 fill = pen.c(sprite.color);
    const ImU32 second = pen.c(sprite.secondaryColor);
    using engine::SpriteShape;
    switch (sprite.shape) {
        case SpriteShape::Rectangle: list.AddRectFilled(min, max, fill); break;
        case SpriteShape::RoundedRectangle: {
            const float rounding = std::min(side * 0.25f, 40.0f);
            // The lip appears only from 40 units up, so small panels stay flat. A side of 100
            // gives a rounding of 25 and a lip of 6; the caps of 40 and 10 keep large panels from
            // looking swollen.
            Panel(list, min, max, fill, rounding, side >= 40.0f ? std::min(side * 0.06f, 10.0f) : 0.0f);
            break;
        }
        case SpriteShape::Circle: pen.Circle(0, 0, 0.5f, fill); break;
        case SpriteShape::Ring: pen.Ring(0, 0, 0.42f, fill, 0.14f); break;
        case SpriteShape::Triangle: pen.Triangle({0.0f, -0.46f}, {0.48f, 0.42f}, {-0.48f, 0.42f}, fill); break;
        case SpriteShape::Diamond: pen.Poly({{0, -0.5f}, {0.5f, 0}, {0, 0.5f}, {-0.5f, 0}}, fill); break;
        case SpriteShape::Star: pen.Star(0, 0.03f, 0.5f, 0.21f, fill); break;
        case SpriteShape::Heart: pen.Heart(0, 0, 0.9f, fill); break;
        case SpriteShape::Check:
            pen.Circle(0, 0, 0.46f, fill);
            pen.Check(0, 0.02f, 1.0f, second, 0.1f);
            break;
        case SpriteShape::Cross:
            pen.Circle(0, 0, 0.46f, fill);
            pen.Cross(0, 0, 1.0f, second, 0.1f);
            break;
        case SpriteShape::Arrow:
            pen.Poly({{0.48f, 0.0f}, {0.0f, 0.42f}, {0.0f, -0.42f}}, fill);
            pen.Rect(-0.44f, -0.16f, 0.02f, 0.16f, fill);
            break;
        case SpriteShape::Gear: {
            // Eight teeth as quads around a disc, so every piece is convex.
            constexpr int kTeeth = 8;
            for (int i = 0; i < kTeeth; ++i) {
                const float a = static_cast<float>(i) * 2 * kPi / kTeeth;
                const float ca = std::cos(a), sa = std::sin(a), half = 0.09f;
                // Here side is a fraction across the tooth and hides the outer side, which is in
                // list units.
                auto at = [&](float radial, float side) {
                    return ImVec2(ca * radial - sa * side, sa * radial + ca * side);
                };
                // Teeth are a quarter wider at the root than at the tip. The root corners lie
                // about 0.30 from the centre, so the disc of 0.37 drawn next covers them.
                pen.Poly({at(0.28f, -half * 1.25f), at(0.5f, -half), at(0.5f, half), at(0.28f, half * 1.25f)}, fill);
            }
            pen.Circle(0, 0, 0.37f, fill);
            pen.Circle(0, 0, 0.15f, second);
            // Returning here, as the face does, skips the label below, so gears and faces never
            // show one.
            return;
        }
        case SpriteShape::Face: {
            const bool coloured = !(sprite.color == engine::Color::white());
            DrawFace(pen, sprite.expression, coloured ? &sprite.color : nullptr);
            return;
        }
    }
    if (!sprite.label.empty()) {
        // Round and pointed shapes occupy only the centred square, so their labels are measured
        // against it. In a 200 by 50 area both kinds get a label 21 high, but a rectangle allows
        // it 168 in width and a circle only 42.
        const bool roundish = sprite.shape != SpriteShape::Rectangle && sprite.shape != SpriteShape::RoundedRectangle;
        const float height = (roundish ? side : h) * 0.42f;
        Label(list, sprite.label, centre, height, (roundish ? side : w) * 0.84f, second, pixelsPerUnit);
    }
}

}  // namespace frontend
