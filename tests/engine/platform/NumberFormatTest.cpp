/*
 * Checks the text made from numbers by format strings, cultures and composite patterns. Tables
 * pair a value, a format and a culture with the exact bytes expected, covering rounding, grouping,
 * money signs and exponents. Formatting without a culture argument uses the process-wide current
 * one, so tests that change it set it back to en-US. Formats and placeholders that cannot be used
 * do not fail: they give a fallback text and a logged warning, which LogCapture lets the tests
 * read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Locale.h"
#include "engine/platform/NumberFormat.h"

using engine::CultureInfo;
using engine::Locale;
using engine::LogCapture;
using engine::LogLevel;
using engine::NumberFormat;

namespace {

// A missing name fails the test but still returns a usable culture, so the remaining checks can
// run.
const CultureInfo& Culture(const char* name) {
    const CultureInfo* culture = Locale::Find(name);
    EXPECT_NE(culture, nullptr) << name;
    return culture ? *culture : Locale::Current();
}

// UTF-8 bytes kept as a separate literal: a hexadecimal escape takes in all hex digits that
// follow, so "\xA0234" in one literal would be read as a single number.
#define NBSP "\xC2\xA0"
#define EURO "\xE2\x82\xAC"

struct Case {
    double value;
    const char* format;
    const char* culture;
    const char* text;
};

const Case kDoubles[] = {
    // The short money form: at most one decimal, halves away from zero on the 15-digit decimal form.
    {1.25, "0.#", "en-US", "1.3"},
    {1.04, "0.#", "en-US", "1"},
    {2.0, "0.#", "en-US", "2"},
    {1.15, "0.#", "en-US", "1.2"},  // binary value is 1.149999...
    {0.05, "0.#", "en-US", "0.1"},
    {-2.5, "0.#", "en-US", "-2.5"},
    {-0.04, "0.#", "en-US", "0"},  // rounds to zero: no minus sign
    {999.96, "0.#", "en-US", "1000"},
    {0.005, "0.#", "en-US", "0"},
    {123.45, "0.#", "de-DE", "123,5"},
    {1.5, "0.#", "fr-FR", "1,5"},
    {1.0, "0.00", "en-US", "1.00"},
    {1234567.891, "#,0.##", "en-US", "1,234,567.89"},
    {0.5, "#.#", "en-US", ".5"},
    {42.0, "0 K", "en-US", "42 K"},
    // Grouped digits without decimals.
    {1234567.0, "N0", "en-US", "1,234,567"},
    {1234567.0, "N0", "de-DE", "1.234.567"},
    {1234567.0, "N0", "fr-FR", "1" NBSP "234" NBSP "567"},
    {999.0, "N0", "en-US", "999"},
    {2.5, "N0", "en-US", "3"},
    {-2.5, "N0", "en-US", "-3"},
    {-0.4, "N0", "en-US", "0"},
    {1234.5678, "N2", "en-US", "1,234.57"},
    {0.125, "N2", "en-US", "0.13"},  // an exact half
    {1.005, "N2", "en-US", "1.00"},  // binary value is below the half
    {1e21, "N0", "en-US", "1,000,000,000,000,000,000,000"},
    {1234.5, "F1", "de-DE", "1234,5"},
    // Money.
    {1234.5, "C0", "en-US", "$1,235"},
    {-1234.0, "C0", "en-US", "-$1,234"},
    {1234.5, "C2", "en-GB",
     "\xC2\xA3"
     "1,234.50"},
    {1234.0, "C0", "de-DE", "1.234 " EURO},
    {-1234.0, "C0", "de-DE", "-1.234 " EURO},
    {1234.0, "C0", "fr-FR", "1" NBSP "234" NBSP EURO},
    {1234.0, "C", "ja-JP",
     "\xC2\xA5"
     "1,234"},
    {1234567.0, "C0", "vi-VN", "1.234.567 \xE2\x82\xAB"},
    // General form of logs and plain texts.
    {0.1 + 0.2, "", "en-US", "0.3"},
    {300.5, "", "en-US", "300.5"},
    {300.5, "G", "de-DE", "300,5"},
    {-3000.0, "", "en-US", "-3000"},
    {123456789012345.0, "", "en-US", "123456789012345"},
    {1e15, "", "en-US", "1E+15"},
    {1.5e-7, "", "en-US", "1.5E-07"},
    {0.0001, "", "en-US", "0.0001"},
    {0.00001, "", "en-US", "1E-05"},
    {-0.0, "", "en-US", "0"},
    {1e100, "", "en-US", "1E+100"},
    {0.1 + 0.2, "R", "en-US", "0.30000000000000004"},
    {1.0 / 3.0, "G3", "en-US", "0.333"},
    // Integer forms on a double take the nearest integer.
    {4.6, "D2", "en-US", "05"},
};

TEST(NumberFormat, DoublesTable) {
    for (const Case& c : kDoubles) {
        // The value, format and culture are added to the message, because many rows differ in just
        // one of them.
        EXPECT_EQ(NumberFormat::Format(c.value, c.format, Culture(c.culture)), c.text)
            << c.value << " \"" << c.format << "\" " << c.culture;
    }
}

TEST(NumberFormat, Integers) {
    const CultureInfo& us = Culture("en-US");
    // Integers keep their full precision: nineteen digits appear with "G", where a double would
    // change to an exponent. The count in "D2" is a minimum for the digits alone, so -5 gives
    // "-05" and 123 stays as it is. The smallest value is written as a subtraction because its
    // positive digits do not fit in a long long.
    struct IntegerCase {
        long long value;
        const char* format;
        const char* text;
    } cases[] = {
        {5, "D2", "05"},
        {0, "D2", "00"},
        {123, "D2", "123"},
        {-5, "D2", "-05"},
        {1234567, "N0", "1,234,567"},
        {-1234567, "N0", "-1,234,567"},
        {100, "N0", "100"},
        {9223372036854775807LL, "N0", "9,223,372,036,854,775,807"},
        {-9223372036854775807LL - 1, "", "-9223372036854775808"},
        {60, "", "60"},
        {1234, "C0", "$1,234"},
        {7, "0.#", "7"},
        {1000000000000000000LL, "G", "1000000000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberFormat::Format(c.value, c.format, us), c.text) << c.value;
    EXPECT_EQ(NumberFormat::Format(1234, "N0", Culture("vi-VN")), "1.234");
}

TEST(NumberFormat, FloatsUseTheirOwnPrecision) {
    const CultureInfo& us = Culture("en-US");
    // Taken as a double with 15 digits, 0.1f would give 0.100000001490116.
    EXPECT_EQ(NumberFormat::Format(0.1f, "", us), "0.1");
    EXPECT_EQ(NumberFormat::Format(59.7f, "0.#", us), "59.7");
    // The general form of a float changes to an exponent much earlier than that of a double, which
    // still writes 15 digits in full.
    EXPECT_EQ(NumberFormat::Format(1e7f, "", us), "1E+07");
    EXPECT_EQ(NumberFormat::Format(0.1f, "R", us), "0.1");
}

TEST(NumberFormat, SpecialValuesUseTheCultureSymbols) {
    // A copy, so the symbol set below does not reach the shared culture table.
    CultureInfo culture = Culture("en-US");
    culture.nanSymbol = "not a number";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // The format has no effect on these values: "C0" adds no currency sign and "N0" no grouping.
    // Negative infinity is the symbol with a minus sign in front.
    for (const char* format : {"", "0.#", "N0", "C0"}) {
        EXPECT_EQ(NumberFormat::Format(nan, format, culture), "not a number") << format;
        EXPECT_EQ(NumberFormat::Format(infinity, format, culture), "\xE2\x88\x9E") << format;
        EXPECT_EQ(NumberFormat::Format(-infinity, format, culture), "-\xE2\x88\x9E") << format;
    }
}

TEST(NumberFormat, CulturesOfTheCallersOwn) {
    // A money culture with its own separators and no symbol: the spaces around the symbol go too.
    CultureInfo vietnamese = Culture("vi-VN");
    vietnamese.name = "vi-Vi";
    vietnamese.currencySymbol = "";
    EXPECT_EQ(NumberFormat::Format(1234567.0, "C0", vietnamese), "1.234.567");
    EXPECT_EQ(NumberFormat::Format(-1234567.0, "C0", vietnamese), "-1.234.567");
    CultureInfo spaced = Culture("en-US");
    spaced.currencySymbol = "";
    // In the pattern, `$` marks the place of the symbol and `n` that of the number. With an empty
    // symbol, the space between them must go as well, leaving "1,234".
    spaced.currencyPositivePattern = "$ n";
    EXPECT_EQ(NumberFormat::Format(1234.0, "C0", spaced), "1,234");

    // From here on, calls without a culture argument write a decimal comma.
    Locale::SetCurrent(vietnamese);
    EXPECT_EQ(Locale::Current().name, "vi-Vi");
    EXPECT_EQ(NumberFormat::Format(1.5, "0.#"), "1,5");
    // The current culture outlives this test, and the Locale test below expects en-US.
    Locale::SetCurrent("en-US");
    EXPECT_EQ(NumberFormat::Format(1.5, "0.#"), "1.5");
}

TEST(Locale, TableAndPosixNames) {
    ASSERT_GE(Locale::Cultures().size(), 6u);
    EXPECT_EQ(Locale::Cultures()[0].name, "en-US");
    // Upper and lower case do not matter, and both spellings lead to the same table entry, as the
    // equal pointers show.
    EXPECT_EQ(Locale::Find("DE-de"), Locale::Find("de-DE"));
    EXPECT_EQ(Locale::Find("xx-YY"), nullptr);
    EXPECT_FALSE(Locale::SetCurrent("xx-YY"));
    // A SetCurrent that fails leaves the earlier culture in place.
    EXPECT_EQ(Locale::Current().name, "en-US");
    // For a POSIX name, the underscore stands for the hyphen, and an encoding after the dot or a
    // modifier after the @ is ignored. The names "C" and "POSIX" stand for no culture.
    EXPECT_EQ(Locale::FindPosix("de_DE.UTF-8"), Locale::Find("de-DE"));
    EXPECT_EQ(Locale::FindPosix("ja_JP@calendar"), Locale::Find("ja-JP"));
    EXPECT_EQ(Locale::FindPosix("C.UTF-8"), nullptr);
    EXPECT_EQ(Locale::FindPosix("POSIX"), nullptr);
    EXPECT_EQ(Locale::FindPosix(""), nullptr);
}

TEST(NumberFormat, CompositePatterns) {
    const CultureInfo& us = Culture("en-US");
    EXPECT_EQ(NumberFormat::Composite("{0:D2}:{1:D2}", {1, 5}, us), "01:05");
    // A leading literal 0 would also read as a null pointer, for a span of (pointer, size).
    EXPECT_EQ(NumberFormat::Composite("{0:D2}:{1:D2}", {engine::FormatArgument(0), 0}, us), "00:00");
    EXPECT_EQ(NumberFormat::Composite("{0:D2}:{1:D2}", {-1, -5}, us), "-01:-05");
    EXPECT_EQ(NumberFormat::Composite("{0} FPS", {60}, us), "60 FPS");
    // Placeholders pick arguments by index, in whatever order, and doubled braces stand for single
    // ones.
    EXPECT_EQ(NumberFormat::Composite("{1}/{0} {{x}}", {10, 7}, us), "7/10 {x}");
    // The number after the comma is a minimum width: positive aligns to the right, negative to the
    // left.
    EXPECT_EQ(NumberFormat::Composite("[{0,5}][{0,-5}]", {42}, us), "[   42][42   ]");
    EXPECT_EQ(NumberFormat::Composite("{0}{1:0.#}", {"Total: ", 2.25}, us), "Total: 2.3");
    EXPECT_EQ(NumberFormat::Composite("{0:N0}", {1234.0f}, us), "1,234");

    LogCapture log;
    // Placeholders that cannot be filled stay in the text as written: an index without an
    // argument, a name instead of an index, a huge width, and a brace that is not closed. The
    // valid {0} at the start is still replaced.
    EXPECT_EQ(NumberFormat::Composite("{0} {1} {x} {0,100000000} {0", {3}, us), "3 {1} {x} {0,100000000} {0");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NumberFormat:"));
}

TEST(NumberFormat, UnknownFormatsWarnAndFallBack) {
    LogCapture log;
    // The fallback is the general form.
    EXPECT_EQ(NumberFormat::Format(2.5, "Q7", Culture("en-US")), "2.5");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NumberFormat: unknown format \"Q7\""));
}

}  // namespace
