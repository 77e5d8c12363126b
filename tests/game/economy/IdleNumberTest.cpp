/*
 * Pins down the arithmetic and the text of IdleNumber, a mantissa Value with a power of ten Exp.
 * The tests tell the raw pair from the quantity it stands for: construction, getValue, comparison
 * and printing leave a pair as it is, while Normalize and AlignNumbers rewrite their arguments and
 * the arithmetic operators return normalised results. The text cases share one parameterised test
 * fed by several value lists. Notation and locale are shared settings that ToString reads, so a
 * test that changes one puts it back.
 */
#include "game/economy/IdleNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/platform/Locale.h"
#include "game/economy/NumberNotation.h"

namespace game {
namespace {

// Compares the stored pair and not the quantity: 1500e0 and 1.5e3 are the same amount but differ
// here.
void ExpectPair(const IdleNumber& number, double value, int exp) {
    EXPECT_DOUBLE_EQ(number.Value, value);
    EXPECT_EQ(number.Exp, exp);
}

struct TextCase {
    double value;
    int exp;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter of a
// failing case, so it has to stay in the namespace of TextCase.
void PrintTo(const TextCase& c, std::ostream* out) {
    *out << "(" << c.value << ", " << c.exp << ")";
}

class IdleNumberText : public testing::TestWithParam<TextCase> {};

TEST_P(IdleNumberText, PrintsShortForm) {
    const TextCase& c = GetParam();
    IdleNumber number(c.value, c.exp);
    EXPECT_EQ(number.ToString(), c.text) << c.value << "e" << c.exp;
}

// The exponent is brought to a multiple of three before the unit is chosen: 2e4 becomes 20e3 and
// prints "20K", and 12.5e97 becomes 125e96, whose unit is number 96 / 3 = 32, "ab". An amount
// below one has no unit of its own, so 5e-3 rounds to "0".
INSTANTIATE_TEST_SUITE_P(Amounts, IdleNumberText,
                         testing::Values(TextCase{1500, 0, "1.5K"}, TextCase{1234567, 0, "1.2M"},
                                         TextCase{2, 4, "20K"}, TextCase{999, 0, "999"}, TextCase{0, 0, "0"},
                                         TextCase{-2500, 0, "-2.5K"}, TextCase{1, 15, "1a"},
                                         TextCase{5, -3, "0"}, TextCase{0.05, 0, "0.1"},
                                         TextCase{2.0, 0, "2"}, TextCase{1, 3, "1K"}, TextCase{1, 6, "1M"},
                                         TextCase{1, 9, "1B"}, TextCase{1, 12, "1T"}, TextCase{1, 18, "1b"},
                                         TextCase{1, 90, "1z"}, TextCase{1, 93, "1aa"},
                                         TextCase{1, 96, "1ab"}, TextCase{12.5, 97, "125ab"}));

// One decimal, halves away from zero on the 15-digit decimal form; a mantissa that rounds up to
// 1000 moves up one unit.
INSTANTIATE_TEST_SUITE_P(
    Rounding, IdleNumberText,
    testing::Values(TextCase{1.25, 0, "1.3"}, TextCase{1.04, 0, "1"}, TextCase{0.25, 0, "0.3"},
                    TextCase{1, -2, "0"},      // 0.01 is below half a tenth
                    TextCase{0.15, 0, "0.2"},  // the double just below 0.15 is 0.150000000000000 in 15 digits
                    TextCase{-1.25, 0, "-1.3"}, TextCase{999.94, 0, "999.9"}, TextCase{999960, 0, "1M"},
                    TextCase{1000000, 0, "1M"}, TextCase{-999.96, 3, "-1M"},
                    TextCase{-0.04, 0, "-0"},  // a negative mantissa keeps its sign
                    TextCase{-0.0, 0, "0"}));

// The edges where rounding carries into the next unit, in every notation: never "1000M".
TEST(IdleNumber, AMantissaThatRoundsToAThousandMovesUpOneUnitInEveryNotation) {
    struct Case {
        double amount;
        const char* letters;
        const char* scientific;
        const char* engineering;
    };
    // Letters keep one decimal, the other two styles three significant digits, so they carry at
    // different amounts. 999949999 is 999.949999M: one decimal gives "999.9M", but three digits
    // round it to 1.00e9. 99995 is 99.995K, which gives "100K" and "100e3" without reaching the
    // next unit.
    const Case cases[] = {
        {999999900.0, "1B", "1e9", "1e9"},
        {999949999.0, "999.9M", "1e9", "1e9"},  // three significant digits carry already
        {999400000.0, "999.4M", "9.99e8", "999e6"},
        {999950000.0, "1B", "1e9", "1e9"},
        {999.96, "1K", "1e3", "1e3"},
        {999.94, "999.9", "999.9", "999.9"},
        {999960.0, "1M", "1e6", "1e6"},
        {99995.0, "100K", "1e5", "100e3"},
        {-999999900.0, "-1B", "-1e9", "-1e9"},
        {999.96e15, "1b", "1e18", "1e18"},
        {1.7e308, "170ct", "1.7e308", "170e306"},
    };
    // ToString takes no notation argument and follows the current one, so the old style is
    // remembered here and set again after the loop. The loop uses EXPECT and not ASSERT, because a
    // failing ASSERT would leave the test before that.
    const NumberNotation::Style before = NumberNotation::Current();
    for (const Case& c : cases) {
        const std::pair<NumberNotation::Style, const char*> styles[] = {
            {NumberNotation::Style::Letters, c.letters},
            {NumberNotation::Style::Scientific, c.scientific},
            {NumberNotation::Style::Engineering, c.engineering}};
        for (const auto& [style, text] : styles) {
            NumberNotation::Set(style);
            EXPECT_EQ(IdleNumber(c.amount, 0).ToString(), text) << c.amount << " " << NumberNotation::Name(style);
        }
    }
    NumberNotation::Set(before);
}

// Past "ab" the units go on with two letters up to the largest double.
INSTANTIATE_TEST_SUITE_P(BeyondAb, IdleNumberText,
                         testing::Values(TextCase{1, 99, "1ac"}, TextCase{1, 168, "1az"},
                                         TextCase{1, 171, "1ba"}, TextCase{-4.5, 99, "-4.5ac"},
                                         TextCase{1.7e308, 0, "170ct"}));

// Neither a large mantissa nor a negative exponent is normalised on construction, so code that
// reads Value and Exp directly must be ready for raw pairs.
TEST(IdleNumber, ConstructorKeepsThePairAsGiven) {
    ExpectPair(IdleNumber(1500, 0), 1500, 0);
    ExpectPair(IdleNumber(5, -3), 5, -3);
    ExpectPair(IdleNumber(), 0, 0);
}

TEST(IdleNumber, ToStringLeavesTheNumberAsItIs) {
    const IdleNumber number(1500, 0);
    EXPECT_EQ(number.ToString(), "1.5K");
    ExpectPair(number, 1500, 0);
}

TEST(IdleNumber, NormalizeWorksInPlace) {
    struct Case {
        double value;
        int exp;
        double normalValue;
        int normalExp;
    };
    // A normal pair has an exponent that is a multiple of three and not below 0, with a mantissa
    // under 1000 in size. 7.3e8 becomes 730e6 and 0.25e3 drops to 250e0, but 5e-3 can only become
    // 0.005e0, and 0.5e0 stays because the exponent goes no lower.
    const Case cases[] = {{1500, 0, 1.5, 3}, {5, -3, 0.005, 0}, {0.5, 0, 0.5, 0},  {-1500, 0, -1.5, 3},
                          {2, 4, 20, 3},     {999, 0, 999, 0},  {0.25, 3, 250, 0}, {7.3, 8, 730, 6}};
    for (const Case& c : cases) {
        IdleNumber number(c.value, c.exp);
        IdleNumber& result = IdleNumber::Normalize(number);
        // Comparing addresses shows that the returned reference is the argument itself and not a
        // copy.
        EXPECT_EQ(&result, &number);
        ExpectPair(number, c.normalValue, c.normalExp);
    }
}

// The number with the larger exponent stays as it is and the other is rewritten to match,
// whichever argument comes first: 500e0 next to 1e3 becomes 0.5e3, and 250e0 next to 2e6 becomes
// 0.00025e6. The result need not be normal.
TEST(IdleNumber, AlignScalesTheSmallerExponentInPlace) {
    IdleNumber a(1, 3);
    IdleNumber b(500, 0);
    IdleNumber::AlignNumbers(a, b);
    ExpectPair(a, 1, 3);
    ExpectPair(b, 0.5, 3);

    IdleNumber::AlignNumbers(b, a);  // already aligned: nothing changes
    ExpectPair(a, 1, 3);
    ExpectPair(b, 0.5, 3);

    IdleNumber c(250, 0);
    IdleNumber d(2, 6);
    IdleNumber::AlignNumbers(c, d);
    ExpectPair(c, 0.00025, 6);
    ExpectPair(d, 2, 6);
}

TEST(IdleNumber, AddAndSubtractLeaveTheirOperandsAsTheyAre) {
    IdleNumber a(1500, 0);
    IdleNumber zero(0, 0);
    // Adding zero still normalises the result, so 1500e0 comes back as 1.5e3.
    ExpectPair(a + zero, 1.5, 3);

    IdleNumber b(1, 3);
    IdleNumber c(500, 0);
    IdleNumber sum = b + c;
    ExpectPair(sum, 1.5, 3);
    ExpectPair(c, 500, 0);  // aligned as a copy
    ExpectPair(b, 1, 3);

    IdleNumber d(5, 3);
    IdleNumber e(7, 3);
    IdleNumber difference = d - e;
    ExpectPair(difference, -2, 3);
    EXPECT_EQ(difference.ToString(), "-2K");

    IdleNumber f(999, 0);
    IdleNumber g(1, 0);
    ExpectPair(f + g, 1, 3);  // the result is normalised
}

// Would not compile if the operators took their operands by non-const reference, since a temporary
// can't bind to one.
TEST(IdleNumber, TemporariesCanBeAddedAndSubtracted) {
    IdleNumber gold(500, 0);
    ExpectPair(gold + IdleNumber(5, 3), 5.5, 3);
    ExpectPair(gold, 500, 0);
    ExpectPair(IdleNumber(5, 3) + gold, 5.5, 3);
    ExpectPair(IdleNumber(5, 3) - IdleNumber(500, 0), 4.5, 3);
    ExpectPair(gold - IdleNumber(200, 0), 300, 0);
}

TEST(IdleNumber, MultiplyAndDivideLeaveOperandsUnchanged) {
    const IdleNumber a(2, 3);
    const IdleNumber b(3, 3);
    IdleNumber product = a * b;
    ExpectPair(product, 6, 6);
    EXPECT_EQ(product.ToString(), "6M");
    ExpectPair(a, 2, 3);
    ExpectPair(b, 3, 3);

    ExpectPair(IdleNumber(6, 6) / IdleNumber(3, 3), 2, 3);
    IdleNumber quarter = IdleNumber(1, 0) / IdleNumber(4, 0);
    ExpectPair(quarter, 0.25, 0);
    // The stored mantissa stays 0.25; only the text is rounded, with the half going away from
    // zero.
    EXPECT_EQ(quarter.ToString(), "0.3");

    const IdleNumber raw(1500, 0);  // not normal: the product still is
    ExpectPair(raw * IdleNumber(2, 0), 3, 3);
}

// Quantities are compared, not pairs: 1e3 and 1000e0 are equal, so neither is greater, and 5000e0
// beats 4e3 although its exponent is smaller.
TEST(IdleNumber, GreaterIsStrictAndWorksOnRawPairs) {
    struct Case {
        IdleNumber a;
        IdleNumber b;
        bool greater;
    };
    const Case cases[] = {
        {{1, 3}, {999, 0}, true},  {{1, 3}, {1000, 0}, false}, {{1000, 0}, {1, 3}, false},
        {{5000, 0}, {4, 3}, true}, {{-1, 3}, {-2, 3}, true},   {{-2, 3}, {-1, 3}, false},
        {{0, 0}, {0, 0}, false},   {{0.5, 0}, {0, 0}, true},   {{2, 4}, {1.9, 4}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a > c.b, c.greater)
            << c.a.Value << "e" << c.a.Exp << " > " << c.b.Value << "e" << c.b.Exp;
    }

    IdleNumber left(5000, 0);
    IdleNumber right(4, 3);
    EXPECT_TRUE(left > right);
    ExpectPair(left, 5000, 0);  // compared on copies
    ExpectPair(right, 4, 3);
}

TEST(IdleNumber, GetValueReadsTheQuantityWithoutChangingIt) {
    IdleNumber number(2, 4);
    EXPECT_DOUBLE_EQ(number.getValue(), 20000.0);
    ExpectPair(number, 2, 4);
    EXPECT_DOUBLE_EQ(IdleNumber(5, -3).getValue(), 0.005);
}

TEST(IdleNumber, ZeroOverZeroIsNaN) {
    IdleNumber nan = IdleNumber(0, 0) / IdleNumber(0, 0);
    EXPECT_TRUE(std::isnan(nan.Value));
    EXPECT_EQ(nan.Exp, 0);
    // A comparison with NaN is false in either direction, so a caller that tests a > b takes its
    // other branch and can't conclude that b is the larger or that the two are equal.
    EXPECT_FALSE(nan > IdleNumber(0, 0));
    EXPECT_FALSE(IdleNumber(1, 3) > nan);
    EXPECT_FALSE(nan > nan);
    EXPECT_EQ(nan.ToString(), engine::Locale::Current().nanSymbol);
    EXPECT_EQ(nan.ToString(), "NaN");
}

TEST(IdleNumber, NonZeroOverZeroIsInfinite) {
    IdleNumber up = IdleNumber(5, 3) / IdleNumber(0, 0);
    EXPECT_TRUE(std::isinf(up.Value));
    EXPECT_GT(up.Value, 0);
    EXPECT_EQ(up.Exp, 0);
    EXPECT_EQ(up.ToString(), "\xE2\x88\x9E");

    IdleNumber down = IdleNumber(-5, 3) / IdleNumber(0, 0);
    EXPECT_EQ(down.ToString(), "-\xE2\x88\x9E");

    // 1.7e308 lies just under the largest double, so an infinite amount still ranks above the
    // largest finite ones.
    EXPECT_TRUE(up > IdleNumber(1.7, 308));
    EXPECT_TRUE(IdleNumber(0, 0) > down);
}

TEST(IdleNumber, OverflowIsInfiniteAndNormalizeEnds) {
    // The product would be 1e600, while a double ends near 1.8e308.
    IdleNumber huge = IdleNumber(1, 300) * IdleNumber(1, 300);
    EXPECT_TRUE(std::isinf(huge.Value));
    EXPECT_EQ(huge.Exp, 0);
    EXPECT_EQ(huge.ToString(), "\xE2\x88\x9E");

    // Infinity divided by 1000 is still infinity, so a loop that only waited for the mantissa to
    // fall below 1000 would not end. Normalize has to return here, with the exponent set to 0.
    IdleNumber raw(INFINITY, 12);  // an infinite mantissa at any exponent
    IdleNumber::Normalize(raw);
    EXPECT_TRUE(std::isinf(raw.Value));
    EXPECT_EQ(raw.Exp, 0);

    IdleNumber beyond(5, 400);  // beyond the double range once computed as a quantity
    EXPECT_EQ(beyond.ToString(), "\xE2\x88\x9E");

    IdleNumber other(5, 0);
    IdleNumber sum = huge + other;
    EXPECT_TRUE(std::isinf(sum.Value));
    IdleNumber same = huge;
    // Infinity minus infinity is NaN, not zero, so spending an infinite balance in full does not
    // empty it.
    EXPECT_TRUE(std::isnan((huge - same).Value));
}

TEST(IdleNumber, ExtremeExponentsStayDefined) {
    // Exponents far outside the double range give 0 or infinity, never overflow.
    IdleNumber tiny = IdleNumber(5, -2000000000) * IdleNumber(5, -2000000000);
    // The exponents add up to -4000000000, which does not fit a 32-bit int, and signed overflow is
    // undefined behaviour in C++. The gap between the exponents of a and b below is as large.
    ExpectPair(tiny, 0, 0);
    IdleNumber a(1, 2000000000);
    IdleNumber b(1, -2000000000);
    IdleNumber::AlignNumbers(a, b);
    ExpectPair(b, 0, 2000000000);
}

// The index is the exponent divided by three. Single letters run from 5, "a", to 30, "z"; pairs
// start at 31 with "aa", so 31 + 25 = 56 is "az" and 57 is "ba". Index 102 is 1e306, the last unit
// a double can reach, and an index outside the list gives an empty unit.
TEST(IdleNumber, UnitList) {
    const char* expected[] = {"",  "K", "M", "B", "T", "a", "b", "c", "d", "e",  "f",
                              "g", "h", "i", "j", "k", "l", "m", "n", "o", "p",  "q",
                              "r", "s", "t", "u", "v", "w", "x", "y", "z", "aa", "ab"};
    for (int m = 0; m <= 32; ++m) EXPECT_EQ(IdleNumber::GetUnit(m), expected[m]) << m;
    EXPECT_EQ(IdleNumber::GetUnit(33), "ac");
    EXPECT_EQ(IdleNumber::GetUnit(56), "az");
    EXPECT_EQ(IdleNumber::GetUnit(57), "ba");
    EXPECT_EQ(IdleNumber::GetUnit(102), "ct");
    EXPECT_EQ(IdleNumber::GetUnit(103), "");
    EXPECT_EQ(IdleNumber::GetUnit(-1), "");
    EXPECT_EQ(IdleNumber::TenCubed, 1000.0);
}

TEST(IdleNumber, DecimalSeparatorComesFromTheLocale) {
    // de-DE is one of the built-in cultures: without it the settings' language list is wrong.
    const engine::CultureInfo* comma = engine::Locale::Find("de-DE");
    ASSERT_NE(comma, nullptr) << "de-DE is missing from the built-in cultures";
    ASSERT_EQ(comma->decimalSeparator, ",");
    // Kept as a string of its own, because Current() describes another culture after the switch.
    const std::string previous = engine::Locale::Current().name;
    ASSERT_TRUE(engine::Locale::SetCurrent("de-DE"));
    IdleNumber number(1500, 0);
    const std::string text = number.ToString();
    IdleNumber nan = IdleNumber(0, 0) / IdleNumber(0, 0);
    const std::string nanText = nan.ToString();
    // The old culture returns before the results are checked, so the tests that follow don't
    // inherit the decimal comma. The checks therefore work on texts taken earlier.
    engine::Locale::SetCurrent(previous);
    EXPECT_EQ(text, "1" + comma->decimalSeparator + "5K");
    EXPECT_EQ(nanText, comma->nanSymbol);
}

}  // namespace
}  // namespace game
