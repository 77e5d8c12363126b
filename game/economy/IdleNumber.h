#pragma once

#include <string>
#include <string_view>

namespace game {

// The number type of every amount of money: a mantissa and a decimal exponent.
//
// The quantity is Value x 10^Exp. The operators leave their results in normal form: Exp >= 0, a
// multiple of 3, and |Value| < 1000 (quantities below 1 keep Exp 0). The constructor stores the
// pair as given, so (1500, 0) or (5, -3) are valid numbers that become normal only when
// Normalize runs on them. The range and precision are those of a double: the exponent serves the
// display and the alignment of operands, it does not extend the range.
//
// Adding, subtracting and printing leave their operands as they are: they align or normalise
// copies. Only AlignNumbers and Normalize change the numbers they are given.
//
// Non-finite amounts: a non-zero amount divided by zero, or a product beyond the double range, is
// stored as an infinite mantissa with exponent 0 and prints as the locale's infinity symbol;
// 0 / 0 is a NaN mantissa with exponent 0, printed as the locale's NaN text.
class IdleNumber {
public:
    // The step between two display units.
    static constexpr double TenCubed = 1000.0;

    double Value = 0.0;  // mantissa, signed
    int Exp = 0;         // decimal exponent (powers of ten, not of thousands)

    constexpr IdleNumber() = default;
    // Stores the pair unchanged; no normalisation.
    constexpr IdleNumber(double value, int exp) : Value(value), Exp(exp) {}

    // Rescales the operand with the smaller exponent to the larger exponent, in place.
    static void AlignNumbers(IdleNumber& a, IdleNumber& b);
    // Brings the number into normal form in place and returns it.
    static IdleNumber& Normalize(IdleNumber& number);
    // The unit suffix for a number of thousands steps: "" "K" "M" "B" "T", "a" to "z", then two
    // letters "aa", "ab", "ac" ... up to the largest double. Other magnitudes give "".
    static std::string_view GetUnit(int magnitude);

    // The quantity as a double; the number is not changed.
    double getValue() const;
    // The display text of the number in normal form, e.g. "1.5K", "-2K", "999"; the number itself
    // is not changed.
    std::string ToString() const;

    // The only ordering test: strictly greater, correct for pairs not in normal form; false when
    // either side is NaN. Callers that need the opposite test swap the operands.
    friend bool operator>(const IdleNumber& a, const IdleNumber& b);

    friend IdleNumber operator*(const IdleNumber& a, const IdleNumber& b);
    friend IdleNumber operator/(const IdleNumber& a, const IdleNumber& b);
};

// a + b and a - b align copies of both operands, then return the normalised result.
IdleNumber operator+(const IdleNumber& a, const IdleNumber& b);
IdleNumber operator-(const IdleNumber& a, const IdleNumber& b);

}  // namespace game
