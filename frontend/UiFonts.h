#pragma once

#include <array>
#include <string>

struct ImFont;
struct ImFontAtlas;

namespace frontend {

// The UI's typeface, DejaVu Sans, baked into ImGui's atlas at a few pixel sizes in regular and
// bold. Text picks the baked size nearest to its size on the screen, so labels stay crisp from a
// small world-space price tag to a big popup title.
class UiFonts {
public:
    static constexpr const char* kDefaultFolder = "/usr/share/fonts/truetype/dejavu";
    static constexpr std::array<float, 3> kBakedSizes = {20.0f, 34.0f, 58.0f};  // pixels

    // Adds the fonts to `atlas` (before it is built). Without the font files ImGui's own font
    // stands in, with a warning.
    void Load(ImFontAtlas& atlas, const std::string& folder = kDefaultFolder);

    // The font to draw text that ends up `pixelSize` pixels tall.
    ImFont* Pick(bool bold, float pixelSize) const;
    bool usingFallback() const { return fallback_; }

private:
    std::array<ImFont*, kBakedSizes.size()> regular_{};
    std::array<ImFont*, kBakedSizes.size()> bold_{};
    bool fallback_ = false;
};

}  // namespace frontend
