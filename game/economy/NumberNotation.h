#pragma once

#include <string>

namespace game {

// How amounts of money are written for the player: the game's letters ("1.5K", "2.3a"),
// scientific ("1.23e4") or engineering ("12.3e3", exponents in threes). Amounts below 1000 read
// the same in all three. A choice of display only: the save file keeps its numbers as they are.
class NumberNotation {
public:
    enum class Style { Letters = 0, Scientific = 1, Engineering = 2 };
    static constexpr int kStyleCount = 3;
    // Stored-preference key of the player's choice (an int, the Style's value).
    static constexpr const char* kPreferenceKey = "NumberNotation";

    static Style Current() { return current_; }
    static void Set(Style style) { current_ = style; }
    // The stored choice; letters when none is stored or the stored value is not a style.
    static Style LoadFromPreferences();
    static void SaveToPreferences(Style style);
    // "Letters", "Scientific", "Engineering": the choice as the settings panel names it.
    static const char* Name(Style style);
    // The style after `style`, for a control that steps through them.
    static Style Next(Style style);

    // `value` (finite, at least 1000 in magnitude) with three significant digits in the
    // scientific or engineering form; `decimalSeparator` between the digits.
    static std::string PowerOfTenText(double value, Style style, const std::string& decimalSeparator);

private:
    static inline Style current_ = Style::Letters;
};

}  // namespace game
