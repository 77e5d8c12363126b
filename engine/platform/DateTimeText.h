#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/DateTime.h"
#include "engine/platform/Locale.h"

namespace engine {

// Date-and-time texts in a culture's conventions. The general form ("G") is what the game
// stores under preference keys such as "LastLogin" and reads back with Parse.
//
// Pattern tokens: d dd (day), M MM (month), yy yyyy (year), H HH (0-23), h hh (1-12),
// m mm, s ss, tt (AM/PM designator), t (its first letter); text in 'single quotes' or after a
// backslash is literal; any other character stands for itself.
class DateTimeText {
public:
    // The culture's general form: "1/2/2024 3:04:05 PM" in en-US, "02.01.2024 15:04:05" in de-DE.
    static std::string Format(const DateTime& value, const CultureInfo& culture = Locale::Current());
    static std::string Format(const DateTime& value, std::string_view pattern, const CultureInfo& culture);

    // Reads a text of the culture's general form back. Lenient where a person would be: one or two
    // digits for any day, month, hour, minute or second; designators in any letter case; any run
    // of spaces where the pattern has one; spaces around the text; a missing designator reads
    // the hour on the 24-hour clock. nullopt for anything else (another culture's form, garbage,
    // 31 February); never throws.
    static std::optional<DateTime> Parse(std::string_view text,
                                         const CultureInfo& culture = Locale::Current());
    static std::optional<DateTime> Parse(std::string_view text, std::string_view pattern,
                                         const CultureInfo& culture);
};

}  // namespace engine
