/*
 * Turns amounts into scientific or engineering text and keeps the chosen style in the stored
 * preferences. Loading only returns the stored style; it takes effect once the caller passes it to
 * Set, and saving likewise leaves the current style alone.
 */
#include "game/economy/NumberNotation.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace game {

NumberNotation::Style NumberNotation::LoadFromPreferences() {
    if (!engine::Preferences::IsOpen()) return Style::Letters;
    const int stored = engine::Preferences::GetInt(kPreferenceKey, 0);
    if (stored < 0 || stored >= kStyleCount) {
        engine::Log::Warning("Number notation " + std::to_string(stored) + " is not known; letters are used");
        return Style::Letters;
    }
    return static_cast<Style>(stored);
}

void NumberNotation::SaveToPreferences(Style style) {
    if (engine::Preferences::IsOpen()) engine::Preferences::SetInt(kPreferenceKey, static_cast<int>(style));
}

const char* NumberNotation::Name(Style style) {
    switch (style) {
        case Style::Scientific: return "Scientific";
        case Style::Engineering: return "Engineering";
        case Style::Letters: break;
    }
    return "Letters";
}

NumberNotation::Style NumberNotation::Next(Style style) {
    return static_cast<Style>((static_cast<int>(style) + 1) % kStyleCount);
}

std::string NumberNotation::PowerOfTenText(double value, Style style, const std::string& decimalSeparator) {
    // printf rounds to three significant digits, carries included (9.996e4 gives "1.00e+05").
    char buffer[40];
    // fabs keeps a sign out of the buffer, so its layout is fixed: digits at 0, 2 and 3, the
    // exponent's sign at 5. 12345 gives "1.23e+04".
    std::snprintf(buffer, sizeof buffer, "%.2e", std::fabs(value));
    const char digits[3] = {buffer[0], buffer[2], buffer[3]};
    int exponent = std::atoi(buffer + 5);
    int integerDigits = 1;
    if (style == Style::Engineering) {
        // Lowers the exponent to a multiple of three and moves that many digits before the
        // separator: for 12345, exponent 4 gives shift 1, hence "12" and "3" with exponent 3,
        // "12.3e3".
        const int shift = ((exponent % 3) + 3) % 3;
        exponent -= shift;
        integerDigits += shift;
    }
    std::string text = value < 0 ? "-" : "";
    text.append(digits, static_cast<std::size_t>(integerDigits));
    // Trailing zeros are dropped, so 50000 reads "5e4".
    std::string fraction(digits + integerDigits, static_cast<std::size_t>(3 - integerDigits));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += decimalSeparator + fraction;
    text += 'e';
    text += std::to_string(exponent);
    return text;
}

}  // namespace game
