/*
 * Holds a colour as four floats that arithmetic leaves unlimited, with Clamped to bring them back
 * into range.
 */
#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

// A colour with straight (not premultiplied) alpha; every channel from 0 to 1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    // From 0–255 channels, as colour pickers give them.
    static constexpr Color FromBytes(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255) {
        // Dividing by 255 rather than 256 makes byte 255 exactly 1; byte 200 becomes about 0.784.
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }

    // Alpha is multiplied too: two colours of alpha 0.5 give 0.25.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha along with the colour and limits nothing: white times 2 holds 2 in every
    // channel until Clamped is applied.
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    // Compares the floats exactly, so colours reached by different arithmetic may be unequal
    // through rounding alone.
    constexpr bool operator==(const Color&) const = default;

    // Each channel limited to [0, 1], as the frontend draws it.
    Color Clamped() const {
        return {std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f), std::clamp(a, 0.0f, 1.0f)};
    }
};

}  // namespace engine
