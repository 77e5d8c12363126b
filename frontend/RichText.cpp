/*
 * Splits label text into runs of one style, reading the markup in a single pass from left to
 * right. ParseRichText keeps the style in force and a stack of earlier styles, and asks ReadTag at
 * each '<' whether a tag starts there. ReadTag only recognises and measures the tag, with
 * ParseColour judging colour values; the caller applies it. Bad markup is not an error: a refused
 * tag's characters go out as ordinary text.
 */
#include "frontend/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "engine/platform/FloatChars.h"

namespace frontend {

namespace {

enum class TagKind { Bold, Italic, Colour, Size };

struct Tag {
    TagKind kind;
    bool closing = false;
    engine::Color colour;
    float size = 0.0f;
    std::size_t length = 0;  // characters of the tag, brackets included
};

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Takes six or eight hex digits after '#', or a name, with or without one pair of double quotes.
// Without the last two digits alpha stays 1, so #ff8000 gives 1, 128/255 (about 0.5), 0 and 1.
std::optional<engine::Color> ParseColour(std::string_view value) {
    // The size test matters for a lone quote, which is both front and back: size minus 2 would
    // wrap round to a huge count.
    if (!value.empty() && value.front() == '"' && value.back() == '"' && value.size() >= 2)
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') {
        value.remove_prefix(1);
        // Exactly three or four pairs pass, so value[i + 1] stays in range and i / 2 stays within
        // the four channels.
        if (value.size() != 6 && value.size() != 8) return std::nullopt;
        float channels[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < value.size(); i += 2) {
            auto hi = HexDigit(value[i]);
            auto lo = HexDigit(value[i + 1]);
            if (!hi || !lo) return std::nullopt;
            channels[i / 2] = static_cast<float>(*hi * 16 + *lo) / 255.0f;
        }
        return engine::Color(channels[0], channels[1], channels[2], channels[3]);
    }
    struct Named {
        const char* name;
        engine::Color colour;
    };
    static const Named kNamed[] = {
        {"black", engine::Color::black()},
        {"white", engine::Color::white()},
        {"red", engine::Color::red()},
        {"green", engine::Color(0, 0.5f, 0)},
        {"lime", engine::Color::green()},
        {"blue", engine::Color::blue()},
        {"yellow", engine::Color(1, 1, 0)},
        {"orange", engine::Color(1, 0.65f, 0)},
        {"grey", engine::Color::gray()},
        {"gray", engine::Color::gray()},
        {"cyan", engine::Color(0, 1, 1)},
        {"magenta", engine::Color(1, 0, 1)},
        {"purple", engine::Color(0.5f, 0, 0.5f)},
        {"brown", engine::Color(0.65f, 0.16f, 0.16f)},
    };
    const std::string name = Lower(value);
    for (const Named& n : kNamed)
        if (name == n.name) return n.colour;
    return std::nullopt;
}

// The tag starting at `text[0]` ('<'), if it is one we style with.
std::optional<Tag> ReadTag(std::string_view text) {
    const std::size_t close = text.find('>');
    // A bare "<>" has its '>' at 1 and is refused here, so the body holds at least one character
    // and front() is valid.
    if (close == std::string_view::npos || close < 2) return std::nullopt;
    std::string_view body = text.substr(1, close - 1);
    Tag tag;
    tag.length = close + 1;
    if (body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    const std::size_t equals = body.find('=');
    const std::string name = Lower(body.substr(0, equals));
    const std::string_view value = equals == std::string_view::npos ? std::string_view{} : body.substr(equals + 1);
    if (name == "b" && equals == std::string_view::npos) {
        tag.kind = TagKind::Bold;
    } else if (name == "i" && equals == std::string_view::npos) {
        tag.kind = TagKind::Italic;
    } else if (name == "color") {
        tag.kind = TagKind::Colour;
        if (!tag.closing) {
            auto colour = ParseColour(value);
            if (!colour) return std::nullopt;
            tag.colour = *colour;
        } else if (equals != std::string_view::npos) {
            return std::nullopt;
        }
    } else if (name == "size") {
        tag.kind = TagKind::Size;
        if (!tag.closing) {
            float size = 0.0f;
            const char* end = engine::FloatChars::Parse(value.data(), value.data() + value.size(), size);
            // Text left over after the number refuses the tag, as in 12px; the negated test also
            // turns away NaN, for which size > 0 is false.
            if (end != value.data() + value.size() || !(size > 0.0f) || size > 1000.0f)
                return std::nullopt;
            tag.size = size;
        } else if (equals != std::string_view::npos) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    return tag;
}

}  // namespace

std::vector<TextSpan> ParseRichText(std::string_view text, const TextStyle& base, bool rich) {
    std::vector<TextSpan> spans;
    std::vector<std::pair<TagKind, TextStyle>> stack;  // the style before each open tag
    TextStyle style = base;
    std::string current;
    // Must run before a style change, since it files the gathered text under the style in force.
    // Joining equal neighbours means an empty bold tag between a and b still gives the one span
    // "ab".
    auto flush = [&] {
        if (current.empty()) return;
        if (!spans.empty() && spans.back().style == style)
            spans.back().text += current;
        else
            spans.push_back({current, style});
        current.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            if (auto tag = ReadTag(text.substr(i))) {
                if (!tag->closing) {
                    flush();
                    stack.emplace_back(tag->kind, style);
                    switch (tag->kind) {
                        case TagKind::Bold: style.bold = true; break;
                        case TagKind::Italic: style.italic = true; break;
                        case TagKind::Colour:
                            style.colour = tag->colour;
                            // Multiplies by the label's alpha, not the enclosing tag's, so nested
                            // colours do not fade twice: in a label at 0.5, a colour without alpha
                            // digits gets 0.5 at any depth.
                            style.colour.a *= base.colour.a;
                            break;
                        case TagKind::Size: style.size = tag->size; break;
                    }
                    i += tag->length;
                    continue;
                }
                // A closing tag ends the latest open tag of its kind and everything opened inside it.
                auto open = std::find_if(stack.rbegin(), stack.rend(), [&](const auto& e) { return e.first == tag->kind; });
                // With no open tag of its kind, a closing tag falls through and is shown as text.
                if (open != stack.rend()) {
                    flush();
                    style = open->second;
                    // base() of a reverse iterator points one past its element, so the extra step
                    // makes the erase start at the matched tag itself. With bold then italic open,
                    // closing bold removes both.
                    stack.erase(std::next(open).base(), stack.end());
                    i += tag->length;
                    continue;
                }
            }
        }
        // Only the '<' of a refused tag is taken here, so a real tag right behind a stray '<' is
        // still found.
        current += text[i];
        ++i;
    }
    flush();
    return spans;
}

}  // namespace frontend
