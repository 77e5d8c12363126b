/*
 * Turns styled text into glyphs in ImGui draw lists. LayOut cuts spans into pieces and fills lines
 * with them; Measure, Fit and Draw run it and then read lines_, so each layout overwrites the one
 * before. Pieces point into the caller's spans, which must stay alive and unmoved until drawing
 * ends. DrawWidget takes a size from Fit and passes it to Draw as a fixed scale. DrawLabel and
 * DrawParagraph bypass the layout and measure with the font directly, in screen pixels.
 */
#include "frontend/TextPainter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "frontend/LocalDrawList.h"
#include "frontend/UiFonts.h"
#include "engine/ui/TextFitter.h"

namespace frontend {

namespace {

// Used both to shear italic glyphs and to widen their measured pieces, so a change here alters
// layout as well as looks.
constexpr float kItalicSlant = 0.2f;
const ImVec4 kNoCulling(-1.0e7f, -1.0e7f, 1.0e7f, 1.0e7f);

// Bytes of the UTF-8 character starting at `c`.
std::size_t CharLength(unsigned char c) {
    // The lead byte tells the length: 0xE2 shifted right by 4 is 0xE, so three bytes. A cut-off
    // character can give a length past the end of the text, which LayOut clamps.
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;  // a stray continuation byte counts on its own
}

// Line breaks are left out because LayOut treats them separately. A non-breaking space is not
// matched either, so it holds its word together.
bool IsSpace(char c) { return c == ' ' || c == '\t'; }

ImU32 Pack(const engine::Color& c) { return PackColour(c.r, c.g, c.b, c.a); }

float Luminance(const engine::Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

}  // namespace

// Measures the bytes from begin up to end as one unwrapped run, with the same size and font choice
// as Draw, so that measured and drawn widths agree. Italics get 6% of the size extra for their
// lean: 1.2 units at size 20.
float TextPainter::PieceWidth(const TextSpan& span, std::size_t begin, std::size_t end, float scale,
                              float pixelsPerUnit) const {
    const float size = span.style.size * scale * kEmToLineHeight;
    const ImFont* font = fonts_.Pick(span.style.bold, size * pixelsPerUnit);
    const char* text = span.text.data();
    const float width = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text + begin, text + end).x;
    return span.style.italic ? width + size * kItalicSlant * 0.3f : width;
}

// Works in two passes: cut the spans into pieces, then place them greedily. The result has at
// least one line, even without spans.
void TextPainter::LayOut(const std::vector<TextSpan>& spans, float scale, float maxWidth, bool wrap,
                         float pixelsPerUnit, std::vector<Line>& lines) {
    // Pieces: runs of word characters, runs of spaces and line breaks, each in one style.
    pieces_.clear();
    // No piece crosses a span, so a word that changes style midway becomes two pieces and may be
    // broken between them.
    for (const TextSpan& span : spans) {
        const std::string& s = span.text;
        std::size_t i = 0;
        while (i < s.size()) {
            Piece piece;
            piece.span = &span;
            piece.begin = i;
            if (s[i] == '\n') {
                // A line break has no width but keeps its span, whose style gives an otherwise
                // empty line its height.
                piece.newline = true;
                ++i;
            } else if (s[i] == '\r') {
                // Dropping '\r' makes "\r\n" count as a single line break.
                ++i;
                continue;
            } else if (IsSpace(s[i])) {
                piece.space = true;
                while (i < s.size() && IsSpace(s[i])) ++i;
            } else {
                while (i < s.size() && !IsSpace(s[i]) && s[i] != '\n' && s[i] != '\r') i += CharLength(static_cast<unsigned char>(s[i]));
                // A character cut off at the end of the text would otherwise leave i beyond it.
                i = std::min(i, s.size());
            }
            piece.end = i;
            if (!piece.newline) piece.width = PieceWidth(span, piece.begin, piece.end, scale, pixelsPerUnit);
            pieces_.push_back(piece);
        }
    }

    lines.clear();
    // One line is open from the start, so lines.back() is valid throughout.
    lines.emplace_back();
    auto lineHeightOf = [&](const Piece& p) { return p.span->style.size * scale * kEmToLineHeight; };
    auto place = [&](const Piece& p) {
        Line& line = lines.back();
        line.pieces.push_back(p);
        line.width += p.width;
        line.height = std::max(line.height, lineHeightOf(p));
    };
    // A width of zero or less turns wrapping off instead of breaking after every character; Fit
    // passes 0 for this purpose.
    const bool wraps = wrap && maxWidth > 0.0f;
    for (const Piece& piece : pieces_) {
        if (piece.newline) {
            // In "a\n\nb" at size 10 and scale 1, the middle line becomes 11.64 high although it
            // holds no piece.
            if (lines.back().height == 0.0f) lines.back().height = lineHeightOf(piece);
            lines.emplace_back();
            continue;
        }
        // Opening a new line may move the vector's elements, so this reference must not be used
        // after the emplace_back further down; place looks up lines.back() itself.
        Line& line = lines.back();
        if (!wraps) {
            place(piece);
            continue;
        }
        if (piece.space) {
            // Spaces are placed without a width check, since those left at a line's end are
            // removed later. Indents after a line break are dropped too, but only when wrapping.
            if (!line.pieces.empty()) place(piece);  // spaces at the start of a wrapped line go
            continue;
        }
        // The small tolerance keeps rounding from pushing out a word that exactly fills the line.
        if (line.width + piece.width <= maxWidth + 0.01f) {
            place(piece);
            continue;
        }
        // The word does not fit: move it to a new line (without the spaces before it) ...
        if (!line.pieces.empty()) {
            while (!line.pieces.empty() && line.pieces.back().space) {
                line.width -= line.pieces.back().width;
                line.pieces.pop_back();
            }
            lines.emplace_back();
        }
        if (piece.width <= maxWidth + 0.01f) {
            place(piece);
            continue;
        }
        // ... and a word longer than a whole line is broken between characters.
        const std::string& s = piece.span->text;
        // Each part takes at least one character, even one wider than maxWidth, so the loop moves
        // forward. With a width of 25 and characters 10 wide, five characters split into parts of
        // 2, 2 and 1.
        std::size_t start = piece.begin;
        while (start < piece.end) {
            std::size_t end = start + CharLength(static_cast<unsigned char>(s[start]));
            float width = PieceWidth(*piece.span, start, std::min(end, piece.end), scale, pixelsPerUnit);
            while (end < piece.end) {
                const std::size_t next = std::min(end + CharLength(static_cast<unsigned char>(s[end])), piece.end);
                // Measuring again from start, not adding up characters, counts an italic part's
                // lean allowance only once.
                const float w = PieceWidth(*piece.span, start, next, scale, pixelsPerUnit);
                if (w > maxWidth) break;
                end = next;
                width = w;
            }
            end = std::min(end, piece.end);
            Piece part = piece;
            part.begin = start;
            part.end = end;
            part.width = width;
            // The first part uses the empty line already open and later parts open their own. The
            // next word may continue behind the last part.
            if (!lines.back().pieces.empty()) lines.emplace_back();
            place(part);
            start = end;
        }
    }
    for (Line& line : lines) {
        // Trailing spaces do not count for alignment.
        while (!line.pieces.empty() && line.pieces.back().space) {
            line.width -= line.pieces.back().width;
            line.height = std::max(line.height, lineHeightOf(line.pieces.back()));
            line.pieces.pop_back();
        }
        // A line without height received neither a visible piece nor a line break, like the one
        // after the break in "a\n". It still counts towards the block, at the first span's size.
        if (line.height == 0.0f && !spans.empty()) line.height = spans.front().style.size * scale * kEmToLineHeight;
    }
}

// Spacing stretches the step from one line to the next, so the last counted line adds its bare
// height: three lines of 10 at spacing 1.5 give 15 + 15 + 10 = 40.
float TextPainter::BlockHeight(const std::vector<Line>& lines, float lineSpacing, std::size_t count) {
    float height = 0.0f;
    for (std::size_t i = 0; i < count && i < lines.size(); ++i)
        height += i + 1 == count ? lines[i].height : lines[i].height * lineSpacing;
    return height;
}

// Lays out at the spans' own sizes: best fit, drawScale and truncation play no part in the result.
ImVec2 TextPainter::Measure(const std::vector<TextSpan>& spans, float width, const TextBlockSettings& settings,
                            float pixelsPerUnit) {
    LayOut(spans, 1.0f, width, settings.wrap, pixelsPerUnit, lines_);
    float widest = 0.0f;
    for (const Line& line : lines_) widest = std::max(widest, line.width);
    return ImVec2(widest, BlockHeight(lines_, settings.lineSpacing, lines_.size()));
}

// The scale comes from drawScale if set, otherwise from best fit if enabled, and is otherwise 1.
void TextPainter::Draw(LocalDrawList& local, const std::vector<TextSpan>& spans, const engine::Rect& rect,
                       const TextBlockSettings& settings, float pixelsPerUnit) {
    if (spans.empty()) return;
    // The first span's size stands for the whole block and the others keep their proportion:
    // fitting a first span of 20 to 30 takes a second one from 10 to 15.
    const float baseSize = spans.front().style.size;
    float scale = 1.0f;
    if (settings.drawScale > 0.0f) {
        scale = settings.drawScale;
    } else if (settings.bestFit && baseSize > 0.0f) {
        // The largest size between the limits whose layout fits the rectangle.
        auto fits = [&](float s) {
            LayOut(spans, s / baseSize, rect.width, settings.wrap, pixelsPerUnit, lines_);
            float widest = 0.0f;
            for (const Line& line : lines_) widest = std::max(widest, line.width);
            return BlockHeight(lines_, settings.lineSpacing, lines_.size()) <= rect.height + 0.01f &&
                   widest <= rect.width + 0.01f;
        };
        // Limits given in the wrong order are swapped, fractions are cut off, and the lower limit
        // is at least 1.
        int lo = static_cast<int>(std::max(1.0f, std::min(settings.bestFitMin, settings.bestFitMax)));
        int hi = static_cast<int>(std::max(settings.bestFitMin, settings.bestFitMax));
        int best = lo;
        // Binary search over whole sizes, relying on larger sizes failing once a smaller one does.
        // With limits 10 and 40 and 22 the largest that fits, it tries 25, 17, 21, 23 and 22. If
        // none fits, the lower limit is used and the text overflows.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (fits(static_cast<float>(mid))) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        scale = static_cast<float>(best) / baseSize;
    }
    // The last size tried need not be the best one, so the lines must be laid out again before
    // drawing.
    LayOut(spans, scale, rect.width, settings.wrap, pixelsPerUnit, lines_);

    // Lines are dropped from the end, and the block is then aligned by the height of those left.
    std::size_t shown = lines_.size();
    if (settings.truncate) {
        while (shown > 1 && BlockHeight(lines_, settings.lineSpacing, shown) > rect.height + 0.01f) --shown;
    }
    const float blockHeight = BlockHeight(lines_, settings.lineSpacing, shown);

    using engine::TextAnchor;
    // Relies on the anchors being numbered row by row in threes: 5 gives row 1 and column 2, the
    // middle right.
    const int row = static_cast<int>(settings.alignment) / 3;     // 0 upper, 1 middle, 2 lower
    const int column = static_cast<int>(settings.alignment) % 3;  // 0 left, 1 centre, 2 right
    // ImGui space: y grows downwards and the rectangle's top is at -yMax.
    float y = -rect.yMax();
    // A block taller than the rectangle makes this offset negative, so it overflows equally above
    // and below.
    if (row == 1) y += (rect.height - blockHeight) * 0.5f;
    if (row == 2) y += rect.height - blockHeight;

    ImDrawList& list = local.list();
    for (std::size_t li = 0; li < shown; ++li) {
        const Line& line = lines_[li];
        float x = rect.xMin();
        if (column == 1) x += (rect.width - line.width) * 0.5f;
        if (column == 2) x += rect.width - line.width;
        for (const Piece& piece : line.pieces) {
            const TextStyle& style = piece.span->style;
            const float size = style.size * scale * kEmToLineHeight;
            // Spaces and fully transparent text draw nothing, but still advance x below.
            if (!piece.space && style.colour.a > 0.0f) {
                const ImFont* font = fonts_.Pick(style.bold, size * pixelsPerUnit);
                // Glyphs of smaller text sit on the line's baseline, not its top.
                const float top = y + (line.height - size) * 0.8f;
                const char* begin = piece.span->text.data() + piece.begin;
                const char* end = piece.span->text.data() + piece.end;
                // Taken before the shadow is added, so that an italic's shadow leans along with
                // its glyphs.
                const int first = local.vertexCount();
                if (Luminance(style.colour) > 0.7f) {
                    // At least one screen pixel, or the shadow would vanish on small text: at 0.5
                    // pixels per unit the minimum is 2 units.
                    const float offset = std::max(size * 0.05f, 1.0f / pixelsPerUnit);
                    const ImU32 shadow = PackColour(0.0f, 0.0f, 0.0f, 0.35f * style.colour.a);
                    list.AddText(font, size, ImVec2(x + offset, top + offset), shadow, begin, end, 0.0f, &kNoCulling);
                }
                list.AddText(font, size, ImVec2(x, top), Pack(style.colour), begin, end, 0.0f, &kNoCulling);
                if (style.italic) local.Shear(first, top + size * 0.8f, kItalicSlant);
            }
            x += piece.width;
        }
        // This step has to match BlockHeight, or aligned blocks would end up off their place.
        y += line.height * settings.lineSpacing;
    }
}

namespace {

// The size is raised to at least 1, so dividing by it in Fit and DrawWidget cannot divide by zero.
TextStyle BaseStyle(const engine::Text& text, const engine::Color& colour) {
    TextStyle base;
    base.colour = colour;
    base.size = static_cast<float>(std::max(text.fontSize, 1));
    base.bold = text.bold();
    base.italic = text.fontStyle == engine::FontStyle::Italic || text.fontStyle == engine::FontStyle::BoldAndItalic;
    return base;
}

// Best fit stays off because Fit chooses the size. A spacing that is infinite or not a number
// would spoil each later line's position, so it becomes 1.
TextBlockSettings BlockSettings(const engine::Text& text) {
    TextBlockSettings settings;
    settings.alignment = text.alignment;
    settings.wrap = text.wraps();
    settings.truncate = text.verticalOverflow == engine::VerticalWrapMode::Truncate;
    settings.lineSpacing = std::isfinite(text.lineSpacing) ? text.lineSpacing : 1.0f;
    return settings;
}

}  // namespace

// White stands in for the colour, which has no effect on layout. Empty text returns early with its
// base size, an empty block and fits still true.
FittedText TextPainter::Fit(const engine::Text& text, const engine::Rect& rect, float pixelsPerUnit) {
    FittedText fitted;
    const TextStyle base = BaseStyle(text, engine::Color::white());
    fitted.size = base.size;
    fitted.minimum = engine::TextFitter::MinimumSize(text);
    if (text.text.empty()) return fitted;
    const std::vector<TextSpan> spans = ParseRichText(text.text, base, text.richText);
    if (spans.empty()) return fitted;
    const TextBlockSettings settings = BlockSettings(text);
    // FitSize calls this with trial sizes; a wrapWidth of 0 asks for the unwrapped extent.
    auto measure = [&](float size, float wrapWidth) {
        LayOut(spans, size / base.size, wrapWidth, wrapWidth > 0.0f, pixelsPerUnit, lines_);
        float widest = 0.0f;
        for (const Line& line : lines_) widest = std::max(widest, line.width);
        return glm::vec2(widest, BlockHeight(lines_, settings.lineSpacing, lines_.size()));
    };
    fitted.size = engine::TextFitter::FitSize(text, rect.size(), measure);
    const glm::vec2 block = measure(fitted.size, settings.wrap ? rect.width : 0.0f);
    fitted.block = ImVec2(block.x, block.y);
    // Half a unit of leeway: a block 200.4 wide still fits a rectangle 200 wide.
    fitted.fits = block.x <= rect.width + 0.5f && block.y <= rect.height + 0.5f;
    return fitted;
}

void TextPainter::DrawWidget(LocalDrawList& local, const engine::Text& text, const engine::Rect& rect,
                             const engine::Color& colour, float pixelsPerUnit) {
    if (text.text.empty()) return;
    const float size = Fit(text, rect, pixelsPerUnit).size;
    const TextStyle base = BaseStyle(text, colour);
    const std::vector<TextSpan> spans = ParseRichText(text.text, base, text.richText);
    TextBlockSettings settings = BlockSettings(text);
    // A font size of 40 fitted to 30 gives 0.75, which also shrinks spans with sizes of their own
    // in proportion.
    settings.drawScale = size / base.size;
    Draw(local, spans, rect, settings, pixelsPerUnit);
}

ImVec2 TextPainter::DrawLabel(ImDrawList& list, std::string_view text, ImVec2 centre, float pixelSize, ImU32 colour,
                              bool bold, float maxWidth) {
    float size = pixelSize * kEmToLineHeight;
    const ImFont* font = fonts_.Pick(bold, size);
    ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
    if (maxWidth > 0.0f && extent.x > maxWidth) {
        // Width grows in proportion to size, so one step is enough: 300 pixels into 200 takes two
        // thirds of the size. The smaller size may use another baked font, hence the new pick and
        // measurement.
        size *= maxWidth / extent.x;
        font = fonts_.Pick(bold, size);
        extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
    }
    list.AddText(font, size, ImVec2(centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f), colour, text.data(),
                 text.data() + text.size());
    return extent;
}

void TextPainter::DrawParagraph(ImDrawList& list, std::string_view text, ImVec2 min, ImVec2 max, float pixelSize,
                                ImU32 colour, bool bold) {
    const float size = pixelSize * kEmToLineHeight;
    const ImFont* font = fonts_.Pick(bold, size);
    const float width = std::max(max.x - min.x, 1.0f);
    // Centre each wrapped line on its own.
    const char* s = text.data();
    const char* end = s + text.size();
    std::vector<std::pair<const char*, const char*>> rows;
    while (s < end) {
        // ImGui wants the scale relative to the font's baked size here, not the size itself.
        const char* stop = font->CalcWordWrapPositionA(size / font->FontSize, s, end, width);
        // If not even one character fits, take it anyway, or the loop would never advance.
        if (stop == s) stop = s + CharLength(static_cast<unsigned char>(*s));
        const char* lineEnd = stop;
        while (lineEnd > s && (lineEnd[-1] == ' ' || lineEnd[-1] == '\n')) --lineEnd;
        rows.emplace_back(s, lineEnd);
        s = stop;
        while (s < end && (*s == ' ' || *s == '\n')) ++s;
    }
    // The rows are gathered first because centring needs their number: three rows of 20 around y =
    // 100 start at 70.
    float y = (min.y + max.y) * 0.5f - static_cast<float>(rows.size()) * size * 0.5f;
    for (const auto& [a, b] : rows) {
        const float w = font->CalcTextSizeA(size, FLT_MAX, 0.0f, a, b).x;
        list.AddText(font, size, ImVec2((min.x + max.x - w) * 0.5f, y), colour, a, b);
        y += size;
    }
}

}  // namespace frontend
