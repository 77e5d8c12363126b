#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// An exact decimal amount of money with four decimal places, as stores quote prices: 0.99 is
// exactly 0.99 here, so prices compare and print without binary rounding.
class Decimal {
public:
    static constexpr std::int64_t kScale = 10000;  // units per 1

    constexpr Decimal() = default;
    static constexpr Decimal FromUnits(std::int64_t units) {
        Decimal d;
        d.units_ = units;
        return d;
    }
    // "0.99", "25000", "-1.5"; a '.' separates the decimals. Empty when not such a number, when it
    // has more than four decimals or when it is out of range.
    static std::optional<Decimal> Parse(std::string_view text);
    // Rounded to four decimals; empty when not finite or out of range.
    static std::optional<Decimal> FromDouble(double value);

    std::int64_t units() const { return units_; }
    double ToDouble() const { return static_cast<double>(units_) / static_cast<double>(kScale); }
    // Shortest form with a '.': "0.99", "25000", "1.5".
    std::string ToString() const;

    auto operator<=>(const Decimal&) const = default;

private:
    std::int64_t units_ = 0;
};

}  // namespace engine
