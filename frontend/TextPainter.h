#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>

#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "frontend/RichText.h"

namespace frontend {

class LocalDrawList;
class UiFonts;

// How a block of text is fitted into its rectangle.
struct TextBlockSettings {
    engine::TextAnchor alignment = engine::TextAnchor::UpperLeft;
    bool wrap = true;       // break lines at the rectangle's width
    bool truncate = true;   // leave out lines below the rectangle (the first line always shows)
    float lineSpacing = 1.0f;
    bool bestFit = false;   // shrink (or grow) the size to fit, between the two limits
    float bestFitMin = 10.0f;
    float bestFitMax = 40.0f;
    float drawScale = 0.0f;  // when set, every span is drawn at its size times this
};

// A text widget as drawn: the size it was fitted to and the laid-out block at that size.
struct FittedText {
    float size = 0.0f;    // canvas units
    ImVec2 block{0, 0};   // width and height of the laid-out lines, canvas units
    float minimum = 0.0f; // the smallest size it may shrink to
    bool fits = true;     // the block fits the widget's rectangle
};

// Lays out and draws labels with the UI fonts: rich-text styles, word wrapping, alignment,
// line spacing, best fit, and a faint shadow under light text so it reads over the park.
class TextPainter {
public:
    // ImGui's sizes span a font's ascent to descent; a widget's font size is the em size, which
    // for DejaVu Sans is this much smaller.
    static constexpr float kEmToLineHeight = 1.164f;

    explicit TextPainter(const UiFonts& fonts) : fonts_(fonts) {}

    // Draws `spans` into the widget's rectangle in widget space (see LocalDrawList).
    // `pixelsPerUnit` picks the baked font size that ends up crisp on the screen.
    void Draw(LocalDrawList& local, const std::vector<TextSpan>& spans, const engine::Rect& rect,
              const TextBlockSettings& settings, float pixelsPerUnit);
    // Draws a text widget (its colour already worked out by the draw list).
    void DrawWidget(LocalDrawList& local, const engine::Text& text, const engine::Rect& rect,
                    const engine::Color& colour, float pixelsPerUnit);

    // A single-line label straight into screen space (overlays): centred on `centre`, shrunk to
    // fit `maxWidth` pixels. Returns its size in pixels.
    ImVec2 DrawLabel(ImDrawList& list, std::string_view text, ImVec2 centre, float pixelSize, ImU32 colour,
                     bool bold, float maxWidth = 0.0f);
    // Wrapped text centred in a box of screen space (overlays).
    void DrawParagraph(ImDrawList& list, std::string_view text, ImVec2 min, ImVec2 max, float pixelSize,
                       ImU32 colour, bool bold);

    // Fits a text widget into its rectangle as DrawWidget does (shrinking a text that is too
    // big for it), for the layout audit and tests.
    FittedText Fit(const engine::Text& text, const engine::Rect& rect, float pixelsPerUnit);

    // The size of the laid-out block in widget units, for tests and fitting.
    ImVec2 Measure(const std::vector<TextSpan>& spans, float width, const TextBlockSettings& settings,
                   float pixelsPerUnit);

private:
    struct Piece {
        const TextSpan* span = nullptr;
        std::size_t begin = 0, end = 0;  // bytes of the span's text
        float width = 0.0f;
        bool space = false;
        bool newline = false;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0.0f;
        float height = 0.0f;  // the largest size on the line, in line-height units
    };
    void LayOut(const std::vector<TextSpan>& spans, float scale, float maxWidth, bool wrap, float pixelsPerUnit,
                std::vector<Line>& lines);
    float PieceWidth(const TextSpan& span, std::size_t begin, std::size_t end, float scale, float pixelsPerUnit) const;
    static float BlockHeight(const std::vector<Line>& lines, float lineSpacing, std::size_t count);

    const UiFonts& fonts_;
    std::vector<Line> lines_;
    std::vector<Piece> pieces_;
};

}  // namespace frontend
