#include "frontend/UiFonts.h"

#include <filesystem>

#include <imgui.h>

#include "engine/core/Log.h"

namespace frontend {

namespace {

// Latin with its accents, punctuation, the currency signs the store prints (pound, yen, euro,
// dong, won, rupee), arrows, and the few symbols game texts use (stars, hearts, check marks).
const ImWchar kGlyphRanges[] = {
    0x0020, 0x017F,  // Basic Latin, Latin-1, Latin Extended-A
    0x2000, 0x206F,  // general punctuation (non-breaking spaces, dashes, ellipsis)
    0x20A0, 0x20CF,  // currency signs
    0x2190, 0x21FF,  // arrows
    0x2600, 0x26FF,  // miscellaneous symbols
    0x2700, 0x27BF,  // dingbats
    0,
};

}  // namespace

void UiFonts::Load(ImFontAtlas& atlas, const std::string& folder) {
    const std::string regularPath = folder + "/DejaVuSans.ttf";
    const std::string boldPath = folder + "/DejaVuSans-Bold.ttf";
    std::error_code error;
    const bool haveRegular = std::filesystem::is_regular_file(regularPath, error);
    const bool haveBold = std::filesystem::is_regular_file(boldPath, error);
    if (!haveRegular) {
        engine::Log::Warning("UI font " + regularPath + " not found; drawing text with ImGui's own font");
        fallback_ = true;
        ImFont* font = atlas.AddFontDefault();
        regular_.fill(font);
        bold_.fill(font);
        return;
    }
    atlas.TexDesiredWidth = 4096;
    for (std::size_t i = 0; i < kBakedSizes.size(); ++i) {
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 1;
        config.PixelSnapH = false;
        regular_[i] = atlas.AddFontFromFileTTF(regularPath.c_str(), kBakedSizes[i], &config, kGlyphRanges);
        bold_[i] = haveBold ? atlas.AddFontFromFileTTF(boldPath.c_str(), kBakedSizes[i], &config, kGlyphRanges)
                            : regular_[i];
    }
}

ImFont* UiFonts::Pick(bool bold, float pixelSize) const {
    const auto& fonts = bold ? bold_ : regular_;
    // Shrinking a bigger bake keeps edges sharper than enlarging a smaller one.
    for (std::size_t i = 0; i < kBakedSizes.size(); ++i)
        if (pixelSize <= kBakedSizes[i] * 1.1f) return fonts[i];
    return fonts.back();
}

}  // namespace frontend
