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
// Adding and subtracting rescale their operands in place (the operand with the smaller exponent
// takes the larger one), and ToString normalises the number it prints. Those operations take
// non-const references; a const amount has to be copied explicitly before it is added or printed.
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
    // Normalises the number in place and returns its display text, e.g. "1.5K", "-2K", "999".
    std::string ToString();

    // The only ordering test: strictly greater, correct for pairs not in normal form; false when
    // either side is NaN. Callers that need the opposite test swap the operands.
    friend bool operator>(const IdleNumber& a, const IdleNumber& b);

    friend IdleNumber operator*(const IdleNumber& a, const IdleNumber& b);
    friend IdleNumber operator/(const IdleNumber& a, const IdleNumber& b);
};

// a + b and a - b align both operands in place, then return the normalised result. The rvalue
// overloads let callers add temporaries, e.g. gold + IdleNumber(5, 3); the temporary is aligned
// like any operand and then discarded.
IdleNumber operator+(IdleNumber& a, IdleNumber& b);
IdleNumber operator-(IdleNumber& a, IdleNumber& b);

inline IdleNumber operator+(IdleNumber&& a, IdleNumber& b) {
    return a + b;
}
inline IdleNumber operator+(IdleNumber& a, IdleNumber&& b) {
    return a + b;
}
inline IdleNumber operator+(IdleNumber&& a, IdleNumber&& b) {
    return a + b;
}
inline IdleNumber operator-(IdleNumber&& a, IdleNumber& b) {
    return a - b;
}
inline IdleNumber operator-(IdleNumber& a, IdleNumber&& b) {
    return a - b;
}
inline IdleNumber operator-(IdleNumber&& a, IdleNumber&& b) {
    return a - b;
}

}  // namespace game
