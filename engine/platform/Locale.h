#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The number, currency and date conventions of one culture ("en-US", "de-DE", ...).
// Plain data: code may copy one and change fields to make a culture of its own
// (a money text with its own separators, for instance).
struct CultureInfo {
    std::string name = "en-US";  // culture name, language-REGION
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";  // between groups of three integer digits
    std::string currencySymbol = "$";
    // Where the symbol and the sign go in a money text: '$' stands for the currency symbol,
    // 'n' for the digits; every other character is copied. "$n" gives "$1,234".
    std::string currencyPositivePattern = "$n";
    std::string currencyNegativePattern = "-$n";
    int currencyDecimalDigits = 2;  // decimals of "C" when the format gives none
    std::string negativeSign = "-";
    std::string nanSymbol = "NaN";
    std::string positiveInfinitySymbol = "\xE2\x88\x9E";  // the infinity sign
    std::string negativeInfinitySymbol = "-\xE2\x88\x9E";
    // The general date-and-time form ("G"): date, then time to the second. Tokens: d dd M MM
    // yyyy H HH h hh m mm s ss tt; other characters are copied as they stand.
    std::string generalDateTimePattern = "M/d/yyyy h:mm:ss tt";
    std::string amDesignator = "AM";  // "tt" before noon
    std::string pmDesignator = "PM";  // "tt" from noon on
};

// The current culture of the process; en-US unless changed (tests change it).
class Locale {
public:
    static const CultureInfo& Current();
    // Selects a culture from the built-in table; unknown names keep the current one and return false.
    static bool SetCurrent(std::string_view cultureName);
    // Makes a copy of `culture` the current one (a culture of the caller's own, or a changed copy).
    static void SetCurrent(const CultureInfo& culture);
    // Looks up a culture of the built-in table by name, ignoring letter case; nullptr when unknown.
    static const CultureInfo* Find(std::string_view cultureName);
    // The table's culture for a POSIX locale name ("de_DE.UTF-8" -> "de-DE"); nullptr when the
    // name is empty, "C", "POSIX" or a culture the table lacks.
    static const CultureInfo* FindPosix(std::string_view posixLocale);
    // Selects the culture of the device's user settings (LC_ALL, then LC_TIME, then LANG), as a
    // phone uses its locale; keeps the current culture and returns false when none matches.
    static bool SetCurrentFromEnvironment();
    // The built-in table, en-US first.
    static const std::vector<CultureInfo>& Cultures();
};

}  // namespace engine
