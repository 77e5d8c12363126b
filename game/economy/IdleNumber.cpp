#include "game/economy/IdleNumber.h"

#include <atomic>
#include <charconv>
#include <climits>
#include <cmath>

#include "engine/platform/FloatChars.h"
#include "engine/platform/Locale.h"
#include "game/economy/NumberNotation.h"

namespace game {
namespace {

// Powers of ten are floating-point powers (10.0 raised to n); the common ones are computed once
// with the same function so that every operation stays cheap and gives the same bits as pow.
constexpr int kMinTabledPower = -350;
constexpr int kMaxTabledPower = 350;

struct PowersOfTen {
    double values[kMaxTabledPower - kMinTabledPower + 1];
    PowersOfTen() {
        for (int n = kMinTabledPower; n <= kMaxTabledPower; ++n)
            values[n - kMinTabledPower] = std::pow(10.0, static_cast<double>(n));
    }
};

// Built on first use, out of line, so that the arithmetic below stays small enough to inline.
[[gnu::noinline, gnu::cold]] const double* BuildPowers() {
    static const PowersOfTen powers;
    return powers.values;
}

std::atomic<const double*> tabledPowers{nullptr};

[[gnu::always_inline]] inline double TenToThe(long long n) {
    if (n >= kMinTabledPower && n <= kMaxTabledPower) [[likely]] {
        const double* powers = tabledPowers.load(std::memory_order_acquire);
        if (!powers) [[unlikely]] {
            powers = BuildPowers();
            tabledPowers.store(powers, std::memory_order_release);
        }
        return powers[n - kMinTabledPower];
    }
    return std::pow(10.0, static_cast<double>(n));
}

// Exponents of products and quotients of extreme pairs could leave the int range; beyond a few
// hundred the quantity is 0 or infinite anyway, so clamping keeps the result.
int ClampExp(long long exp) {
    if (exp > INT_MAX) return INT_MAX;
    if (exp < INT_MIN) return INT_MIN;
    return static_cast<int>(exp);
}

// Units by thousands step: "", K, M, B, T, then "a" to "z", then two letters from "aa" on. The
// largest finite double (about 1.8e308) is shown with magnitude 102, "ct".
constexpr int kLetterUnitsStart = 5;
constexpr int kTwoLetterUnitsStart = 31;
constexpr int kUnitCount = 103;

struct UnitTable {
    char text[kUnitCount][3] = {};
    unsigned char length[kUnitCount] = {};
};

constexpr UnitTable MakeUnits() {
    UnitTable units;
    const char* named[] = {"", "K", "M", "B", "T"};
    for (int m = 0; m < kLetterUnitsStart; ++m) {
        for (int c = 0; named[m][c] != '\0'; ++c) units.text[m][c] = named[m][c];
        units.length[m] = m == 0 ? 0 : 1;
    }
    for (int m = kLetterUnitsStart; m < kTwoLetterUnitsStart; ++m) {
        units.text[m][0] = static_cast<char>('a' + (m - kLetterUnitsStart));
        units.length[m] = 1;
    }
    for (int m = kTwoLetterUnitsStart; m < kUnitCount; ++m) {
        const int index = m - kTwoLetterUnitsStart;
        units.text[m][0] = static_cast<char>('a' + index / 26);
        units.text[m][1] = static_cast<char>('a' + index % 26);
        units.length[m] = 2;
    }
    return units;
}

constexpr UnitTable kUnits = MakeUnits();

// Number of significant digits the mantissa is reduced to before it is rounded for display.
constexpr int kSignificantDigits = 15;

// |value| (finite) rounded to one decimal place, in tenths: the value is first written with 15
// significant digits, then that decimal form is rounded half away from zero.
long long RoundedTenths(double magnitude) {
    // "d.dddddddddddddde+XX": one digit, the point, 14 digits, the exponent.
    char buffer[40];
    const char* end = engine::FloatChars::Scientific(buffer, buffer + sizeof buffer, magnitude, kSignificantDigits - 1);
    int digits[kSignificantDigits];
    digits[0] = buffer[0] - '0';
    for (int i = 1; i < kSignificantDigits; ++i) digits[i] = buffer[i + 1] - '0';
    const char* exponentSign = buffer + kSignificantDigits + 2;  // just after the "e"
    int exponent = 0;
    std::from_chars(exponentSign + 1, end, exponent);
    if (*exponentSign == '-') exponent = -exponent;

    // Digit i weighs 10^(exponent - i); keep the digits down to the tenths, in tenths.
    long long tenths = 0;
    for (int i = 0; i <= exponent + 1 && i < kSignificantDigits; ++i) tenths = tenths * 10 + digits[i];
    const int firstDropped = exponent + 2;
    if (firstDropped >= 0 && firstDropped < kSignificantDigits && digits[firstDropped] >= 5) ++tenths;
    return tenths;
}

// Appends `tenths` in the "0.#" pattern.
void AppendTenths(std::string& out, long long tenths, const std::string& decimalSeparator) {
    char integer[24];
    const auto integerEnd = std::to_chars(integer, integer + sizeof integer, tenths / 10).ptr;
    out.append(integer, integerEnd);
    if (tenths % 10 != 0) {
        out += decimalSeparator;
        out += static_cast<char>('0' + tenths % 10);
    }
}

// The arithmetic is written once here and inlined into the operators, which run for every sale.
[[gnu::always_inline]] inline void Align(IdleNumber& a, IdleNumber& b) {
    const long long difference = static_cast<long long>(a.Exp) - b.Exp;
    if (difference > 0) {
        b.Value = b.Value / TenToThe(difference);
        b.Exp = a.Exp;
    } else if (difference < 0) {
        a.Value = a.Value / TenToThe(-difference);
        a.Exp = b.Exp;
    }
}

[[gnu::always_inline]] inline IdleNumber& MakeNormal(IdleNumber& number) {
    // An infinite mantissa would never drop below 1000; it keeps its sign at exponent 0.
    if (std::isinf(number.Value)) {
        number.Exp = 0;
        return number;
    }
    number.Value = number.Value * TenToThe(number.Exp);
    number.Exp = 0;
    if (std::isinf(number.Value)) return number;
    // A NaN mantissa fails the comparison and keeps exponent 0.
    while (std::fabs(number.Value) >= IdleNumber::TenCubed) {
        number.Value = number.Value / IdleNumber::TenCubed;
        number.Exp += 3;
    }
    return number;
}

}  // namespace

void IdleNumber::AlignNumbers(IdleNumber& a, IdleNumber& b) {
    Align(a, b);
}

IdleNumber& IdleNumber::Normalize(IdleNumber& number) {
    return MakeNormal(number);
}

std::string_view IdleNumber::GetUnit(int magnitude) {
    if (magnitude < 0 || magnitude >= kUnitCount) return {};
    return std::string_view(kUnits.text[magnitude], kUnits.length[magnitude]);
}

double IdleNumber::getValue() const {
    return Value * TenToThe(Exp);
}

std::string IdleNumber::ToString() const {
    IdleNumber normal = *this;
    MakeNormal(normal);
    const engine::CultureInfo& culture = engine::Locale::Current();
    if (std::isnan(normal.Value)) return culture.nanSymbol;
    if (std::isinf(normal.Value))
        return normal.Value > 0 ? culture.positiveInfinitySymbol : culture.negativeInfinitySymbol;

    // A mantissa that rounds up to 1000 reads as 1 of the next unit ("1B", never "1000M").
    long long tenths = RoundedTenths(std::fabs(normal.Value));
    int exp = normal.Exp;
    if (tenths >= 10000 && exp / 3 + 1 < kUnitCount) {
        tenths = 10;
        exp += 3;
    }
    const NumberNotation::Style style = NumberNotation::Current();
    if (style != NumberNotation::Style::Letters && exp > 0)
        return NumberNotation::PowerOfTenText(normal.getValue(), style, culture.decimalSeparator);

    std::string text;
    // A negative mantissa is signed even when it rounds to 0 (-0.04 shows "-0"); -0.0 is not negative.
    if (normal.Value < 0) text += '-';
    AppendTenths(text, tenths, culture.decimalSeparator);
    text += GetUnit(exp / 3);
    return text;
}

bool operator>(const IdleNumber& a, const IdleNumber& b) {
    IdleNumber left = a;
    IdleNumber right = b;
    Align(left, right);
    return left.Value > right.Value;
}

IdleNumber operator*(const IdleNumber& a, const IdleNumber& b) {
    IdleNumber product(a.Value * b.Value, ClampExp(static_cast<long long>(a.Exp) + b.Exp));
    return MakeNormal(product);
}

IdleNumber operator/(const IdleNumber& a, const IdleNumber& b) {
    IdleNumber quotient(a.Value / b.Value, ClampExp(static_cast<long long>(a.Exp) - b.Exp));
    return MakeNormal(quotient);
}

IdleNumber operator+(const IdleNumber& a, const IdleNumber& b) {
    IdleNumber left = a;
    IdleNumber right = b;
    Align(left, right);
    IdleNumber sum(left.Value + right.Value, left.Exp);
    return MakeNormal(sum);
}

IdleNumber operator-(const IdleNumber& a, const IdleNumber& b) {
    IdleNumber left = a;
    IdleNumber right = b;
    Align(left, right);
    IdleNumber difference(left.Value - right.Value, left.Exp);
    return MakeNormal(difference);
}

}  // namespace game
