/*
 * Checks that numbers are turned into characters and back with exact digits, in the shortest,
 * fixed and scientific forms. FloatChars has two paths, the one chosen for the build and a
 * portable one, and the tests hold them to the same output: first against known texts, then
 * against each other over random bit patterns. Writers take a buffer range and return the end of
 * the text, or null when it does not fit; Parse returns where reading stopped, or null when there
 * is no number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/Random.h"
#include "engine/platform/FloatChars.h"

using engine::FloatChars;

namespace {

// Runs a writer on a local buffer and turns the result into a string. The string is built from the
// start and end pointers, so no terminating zero is needed. A null return becomes a text that no
// number can produce, so a lack of room shows up as a failed comparison.
template <typename Write>
std::string Text(Write write) {
    char buffer[1500];
    char* end = write(buffer, buffer + sizeof buffer);
    return end ? std::string(buffer, end) : std::string("<no room>");
}

// Both paths, the one this build uses and the printf one, must write these texts.
struct Expected {
    double value;
    const char* shortest;    // as a double
    const char* scientific;  // shortest, scientific
    // Null skips the fixed check, as for the largest double, which has 309 digits before its
    // point.
    const char* fixed3;      // three decimals
    const char* scientific14;
};

// The shortest form is the plain or the scientific one, whichever takes fewer characters. 1e15
// needs 5 characters as "1e+15" against 16 plain, while 123456789012345683968 takes 21 plain
// against 22 in scientific form. A large plain number shows its exact integer value, not zeros
// after the significant digits. 9007199254740993 is 2^53 + 1, which a double cannot hold, so
// 9007199254740992 is written.
const Expected kTexts[] = {
    {0.0, "0", "0e+00", "0.000", "0.00000000000000e+00"},
    {-0.0, "-0", "-0e+00", "-0.000", "-0.00000000000000e+00"},
    {1.0, "1", "1e+00", "1.000", "1.00000000000000e+00"},
    {0.1, "0.1", "1e-01", "0.100", "1.00000000000000e-01"},
    {1.15, "1.15", "1.15e+00", "1.150", "1.15000000000000e+00"},
    {123456.789, "123456.789", "1.23456789e+05", "123456.789", "1.23456789000000e+05"},
    {1e23, "1e+23", "1e+23", "99999999999999991611392.000", "1.00000000000000e+23"},
    {5e-324, "5e-324", "5e-324", "0.000", "4.94065645841247e-324"},
    {std::numeric_limits<double>::max(), "1.7976931348623157e+308", "1.7976931348623157e+308", nullptr,
     "1.79769313486232e+308"},
    {0.3, "0.3", "3e-01", "0.300", "3.00000000000000e-01"},
    {2.5e-5, "2.5e-05", "2.5e-05", "0.000", "2.50000000000000e-05"},
    {-1234.5, "-1234.5", "-1.2345e+03", "-1234.500", "-1.23450000000000e+03"},
    {1e15, "1e+15", "1e+15", "1000000000000000.000", "1.00000000000000e+15"},
    {123456789012345680000.0, "123456789012345683968", "1.2345678901234568e+20", "123456789012345683968.000",
     "1.23456789012346e+20"},
    {9007199254740993.0, "9007199254740992", "9.007199254740992e+15", "9007199254740992.000",
     "9.00719925474099e+15"},
};

TEST(FloatChars, BothPathsWriteTheKnownTexts) {
    for (const Expected& e : kTexts) {
        // Names the table row in a failure message, since the checks below are the same for each
        // row.
        SCOPED_TRACE(e.shortest);
        const double v = e.value;
        EXPECT_EQ(Text([&](char* f, char* l) { return FloatChars::Shortest(f, l, v); }), e.shortest);
        EXPECT_EQ(Text([&](char* f, char* l) { return FloatChars::Portable::Shortest(f, l, v); }), e.shortest);
        EXPECT_EQ(Text([&](char* f, char* l) { return FloatChars::ShortestScientific(f, l, v); }), e.scientific);
        EXPECT_EQ(Text([&](char* f, char* l) { return FloatChars::Portable::ShortestScientific(f, l, v); }),
                  e.scientific);
        if (e.fixed3) {
            EXPECT_EQ(Text([&](char* f, char* l) { return FloatChars::Fixed(f, l, v, 3); }), e.fixed3);
            EXPECT_EQ(Text([&](char* f, char* l) { return FloatChars::Portable::Fixed(f, l, v, 3); }), e.fixed3);
        }
        EXPECT_EQ(Text([&](char* f, char* l) { return FloatChars::Scientific(f, l, v, 14); }), e.scientific14);
        EXPECT_EQ(Text([&](char* f, char* l) { return FloatChars::Portable::Scientific(f, l, v, 14); }),
                  e.scientific14);
    }
    // Floats have their own shortest digits, not those of the double they widen to.
    EXPECT_EQ(Text([](char* f, char* l) { return FloatChars::Portable::Shortest(f, l, 0.1f); }), "0.1");
    // Widened to double, 59.7f is about 59.70000076, so converting before writing would give a
    // longer text.
    EXPECT_EQ(Text([](char* f, char* l) { return FloatChars::Portable::Shortest(f, l, 59.7f); }), "59.7");
    // This is the largest finite float, where the next step up would be infinity.
    EXPECT_EQ(Text([](char* f, char* l) { return FloatChars::Portable::ShortestScientific(f, l, 3.4028235e38f); }),
              "3.4028235e+38");
    // Powers of two have a narrower gap below them: 2^-44 as a float is shortest above its nearest 8 digits.
    EXPECT_EQ(Text([](char* f, char* l) { return FloatChars::Portable::Shortest(f, l, std::ldexp(1.0f, -44)); }),
              Text([](char* f, char* l) { return FloatChars::Shortest(f, l, std::ldexp(1.0f, -44)); }));
}

// Random bit patterns over the whole range: the printf path writes what this build's path writes
// (on a build whose standard library has the functions, that is the standard library's text).
TEST(FloatChars, PortablePathMatchesOverRandomValues) {
    // The fixed seed makes a failure repeatable with the same values.
    engine::RandomGenerator random(20261225);
    int compared = 0;
    for (int i = 0; i < 4000; ++i) {
        // Two 32-bit draws fill the 64 bits, so signs, exponents and fractions vary freely, very
        // small and very large values included.
        const std::uint64_t bits = (static_cast<std::uint64_t>(random.NextUInt()) << 32) | random.NextUInt();
        const std::uint32_t narrow = random.NextUInt();
        double d;
        float f;
        // Copying the bytes reinterprets the bits without the undefined behaviour of a pointer
        // cast.
        std::memcpy(&d, &bits, sizeof d);
        std::memcpy(&f, &narrow, sizeof f);
        // An exponent with all bits set means infinity or NaN. That is about 1 in 256 of the
        // floats and 1 in 2048 of the doubles, and either one skips the round.
        if (!std::isfinite(d) || !std::isfinite(f)) continue;
        ++compared;
        ASSERT_EQ(Text([&](char* a, char* b) { return FloatChars::Portable::Shortest(a, b, d); }),
                  Text([&](char* a, char* b) { return FloatChars::Shortest(a, b, d); }));
        ASSERT_EQ(Text([&](char* a, char* b) { return FloatChars::Portable::Shortest(a, b, f); }),
                  Text([&](char* a, char* b) { return FloatChars::Shortest(a, b, f); }));
        ASSERT_EQ(Text([&](char* a, char* b) { return FloatChars::Portable::ShortestScientific(a, b, f); }),
                  Text([&](char* a, char* b) { return FloatChars::ShortestScientific(a, b, f); }));
        ASSERT_EQ(Text([&](char* a, char* b) { return FloatChars::Portable::Scientific(a, b, d, 14); }),
                  Text([&](char* a, char* b) { return FloatChars::Scientific(a, b, d, 14); }));
        double back = 0;
        const std::string text = Text([&](char* a, char* b) { return FloatChars::Portable::Shortest(a, b, d); });
        // Parse must use up the whole text; stopping early could still give a value close to the
        // right one.
        ASSERT_EQ(FloatChars::Parse(text.data(), text.data() + text.size(), back), text.data() + text.size());
        // Exact equality is intended: the shortest text has to lead back to the same double.
        ASSERT_EQ(back, d) << text;
    }
    // Guards against a loop that skips nearly everything and so proves nothing; about 3,980 of the
    // 4,000 rounds should count.
    EXPECT_GT(compared, 3000);
}

TEST(FloatChars, TooSmallBufferAndNoNumber) {
    char small[3];
    // "1234.5" needs six characters and the buffer has three, so null is expected rather than a
    // shortened text.
    EXPECT_EQ(FloatChars::Shortest(small, small + sizeof small, 1234.5), nullptr);
    EXPECT_EQ(FloatChars::Portable::Shortest(small, small + sizeof small, 1234.5), nullptr);
    // What std::from_chars reads of these: how far, and the value (7 stands for untouched).
    struct Read {
        const char* text;
        // Number of characters read, or -1 where Parse returns null.
        int length;
        double value;
    };
    // Unlike strtod, Parse refuses a leading plus sign or space. Hexadecimal is not read either:
    // "0x10" gives 0 and stops after one character, at the `x`.
    const Read reads[] = {{"x1", -1, 7}, {"+1", -1, 7}, {" 1", -1, 7}, {"", -1, 7},      {"--1", -1, 7},
                          {"12px", 2, 12}, {"-0.5", 4, -0.5}, {"0x10", 1, 0}, {"1e3", 3, 1000}, {".5", 2, 0.5}};
    for (const Read& r : reads) {
        const std::string text = r.text;
        for (bool portable : {false, true}) {
            // Reset for each path, so that a failed Parse can be seen to leave it alone.
            double value = 7;
            const char* end = portable ? FloatChars::Portable::Parse(text.data(), text.data() + text.size(), value)
                                       : FloatChars::Parse(text.data(), text.data() + text.size(), value);
            EXPECT_EQ(end ? static_cast<int>(end - text.data()) : -1, r.length) << r.text << " portable " << portable;
            EXPECT_EQ(value, r.value) << r.text;
        }
    }
}

}  // namespace
