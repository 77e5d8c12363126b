/*
 * Checks that dates are written as text in a culture's general form or a custom pattern and read
 * back to the same value. Tables of known texts fix the exact output, while a sweep over the whole
 * culture table checks that Format and Parse agree with each other. Parsing gives an empty
 * optional for text it cannot use, and the calls without a culture argument follow the
 * process-wide current culture.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/DateTime.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/Locale.h"

using engine::CultureInfo;
using engine::DateTime;
using engine::DateTimeText;
using engine::Locale;

namespace {

// EXPECT_NE records a missing culture without leaving the function, which an ASSERT could not do
// here because a value is returned. The fallback then gives the caller a valid reference instead
// of a null dereference.
const CultureInfo& Culture(const char* name) {
    const CultureInfo* culture = Locale::Find(name);
    EXPECT_NE(culture, nullptr) << name;
    return culture ? *culture : Locale::Current();
}

// `text` serves twice: as the expected output of Format and as the input of Parse.
struct GeneralCase {
    const char* culture;
    DateTime value;
    const char* text;
};

// Times before and after noon, midnight and noon themselves (the 12-hour clock's edge cases).
const GeneralCase kGeneral[] = {
    {"en-US", DateTime(2024, 1, 2, 15, 4, 5), "1/2/2024 3:04:05 PM"},
    {"en-US", DateTime(2024, 12, 31, 0, 0, 0), "12/31/2024 12:00:00 AM"},
    {"en-US", DateTime(2024, 7, 9, 12, 30, 59), "7/9/2024 12:30:59 PM"},
    {"en-US", DateTime(987, 3, 4, 9, 8, 7), "3/4/0987 9:08:07 AM"},
    {"en-GB", DateTime(2024, 1, 2, 15, 4, 5), "02/01/2024 15:04:05"},
    {"en-GB", DateTime(2024, 12, 31, 0, 0, 0), "31/12/2024 00:00:00"},
    {"de-DE", DateTime(2024, 1, 2, 15, 4, 5), "02.01.2024 15:04:05"},
    {"fr-FR", DateTime(2024, 1, 2, 15, 4, 5), "02/01/2024 15:04:05"},
    {"ja-JP", DateTime(2024, 1, 2, 5, 4, 5), "2024/01/02 5:04:05"},
    {"vi-VN", DateTime(2024, 2, 29, 23, 59, 59), "29/02/2024 23:59:59"},
};

TEST(DateTimeText, GeneralFormRoundTripsInEveryCulture) {
    for (const GeneralCase& c : kGeneral) {
        SCOPED_TRACE(std::string(c.culture) + " " + c.text);
        const CultureInfo& culture = Culture(c.culture);
        EXPECT_EQ(DateTimeText::Format(c.value, culture), c.text);
        const std::optional<DateTime> back = DateTimeText::Parse(c.text, culture);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, c.value);
    }
    // Every culture of the table reads back what it writes, across a day and a leap year.
    for (const CultureInfo& culture : Locale::Cultures()) {
        // A step of 7 hours, 1 minute and 1 second shifts hour, minute and second together and is
        // shorter than a day, so no date is skipped, 29 February 2024 included. The start has no
        // fraction of a second, which the text would lose.
        for (DateTime t(2023, 12, 31, 0, 0, 1); t < DateTime(2025, 1, 2); t = t.AddSeconds(7 * 3600 + 61)) {
            const std::string text = DateTimeText::Format(t, culture);
            ASSERT_EQ(DateTimeText::Parse(text, culture), t) << culture.name << " " << text;
        }
    }
}

TEST(DateTimeText, FractionsOfASecondAreNotWritten) {
    // 5.75 seconds give "05": the fraction is cut off, not rounded up to 06.
    const DateTime t = DateTime(2024, 1, 2, 3, 4, 5).AddSeconds(0.75);
    EXPECT_EQ(DateTimeText::Format(t, Culture("en-GB")), "02/01/2024 03:04:05");
}

TEST(DateTimeText, ParseIsLenientWhereAPersonWouldBe) {
    const CultureInfo& us = Culture("en-US");
    const DateTime expected(2024, 1, 2, 15, 4, 5);
    // Accepted here are padded or unpadded numbers, a lower-case designator, extra spaces, and a
    // 24-hour time when no designator follows.
    for (const char* text :
         {"01/02/2024 03:04:05 PM", "1/2/2024 3:04:05 pm", "  1/2/2024   3:4:5 PM ", "1/2/2024 15:04:05"}) {
        EXPECT_EQ(DateTimeText::Parse(text, us), expected) << text;
    }
    EXPECT_EQ(DateTimeText::Parse("2/1/2024 3:04:05", Culture("de-DE")), std::nullopt);  // dots, not slashes
    // Format pads German days and months to two digits, but Parse takes single ones. The day comes
    // first, so this is 2 January.
    EXPECT_EQ(DateTimeText::Parse("2.1.2024 3:4:5", Culture("de-DE")), DateTime(2024, 1, 2, 3, 4, 5));
}

TEST(DateTimeText, GarbageGivesNothing) {
    const CultureInfo& us = Culture("en-US");
    const char* garbage[] = {
        "",
        "   ",
        "yesterday",
        "1/2/2024",               // no time
        "1/2/2024 3:04:05 PM x",  // trailing text
        "13/2/2024 3:04:05 PM",   // month 13
        "2/30/2024 3:04:05 PM",   // 30 February
        "2/29/2023 3:04:05 PM",   // no leap day in 2023
        "1/2/2024 13:04:05 PM",   // hour beyond the 12-hour clock
        "1/2/2024 0:04:05 AM",
        "1/2/2024 3:60:05 PM",
        "1/2/0 3:04:05 PM",  // year 0
        "1/2/20245 3:04:05 PM",
        "-1/2/2024 3:04:05 PM",
        "1/2/2024 3:04:05 QM",
        "02.01.2024 15:04:05",  // another culture's form
        "\xff\xfe\x00garbage",
    };
    for (const char* text : garbage) EXPECT_EQ(DateTimeText::Parse(text, us), std::nullopt) << text;
    // A run of digits far too long for an integer must be refused like other bad text.
    EXPECT_EQ(DateTimeText::Parse(std::string(100000, '9'), us), std::nullopt);
}

TEST(DateTimeText, CurrentCultureIsTheDefault) {
    ASSERT_TRUE(Locale::SetCurrent("de-DE"));
    const std::string text = DateTimeText::Format(DateTime(2024, 1, 2, 15, 4, 5));
    const std::optional<DateTime> back = DateTimeText::Parse(text);
    // The current culture is shared by the whole process, so it is put back before the results are
    // compared. Both calls that depend on it have run by then, with their results kept in locals.
    Locale::SetCurrent("en-US");
    EXPECT_EQ(text, "02.01.2024 15:04:05");
    EXPECT_EQ(back, DateTime(2024, 1, 2, 15, 4, 5));
}

// Quoted text is copied as it stands, and a single `t` gives the first letter of the AM/PM
// designator: hour 14 with "h t" becomes "2 P".
TEST(DateTimeText, CustomPatterns) {
    const CultureInfo& us = Culture("en-US");
    const DateTime t(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(DateTimeText::Format(t, "yyyyMMdd-HHmmss", us), "20240305-140709");
    EXPECT_EQ(DateTimeText::Format(t, "yy 'at' h t", us), "24 at 2 P");
    // Without separators, the digits can be divided by the pattern's widths alone: four for the
    // year, then two for each field.
    EXPECT_EQ(DateTimeText::Parse("20240305-140709", "yyyyMMdd-HHmmss", us), t);
    // The two-digit year 24 is read as 2024, and single-letter `M` and `d` accept one digit.
    EXPECT_EQ(DateTimeText::Parse("24-3-5 14:07:09", "yy-M-d HH:mm:ss", us), t);
}

}  // namespace
