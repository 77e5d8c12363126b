#pragma once

namespace engine {

// A banner's size in density-independent pixels.
struct AdSize {
    int width = 320;
    int height = 50;

    static constexpr AdSize Banner() { return {320, 50}; }  // the standard banner
    static constexpr AdSize FullBanner() { return {468, 60}; }
    static constexpr AdSize Leaderboard() { return {728, 90}; }
    static constexpr AdSize MediumRectangle() { return {300, 250}; }

    bool operator==(const AdSize&) const = default;
};

// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

}  // namespace engine
