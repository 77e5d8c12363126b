#pragma once

#include <string>
#include <string_view>

namespace engine {

// The number and date conventions of one culture ("en-US", "de-DE", ...).
struct CultureInfo {
    std::string name = "en-US";       // culture name, language-REGION
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string currencySymbol = "$";
    std::string nanSymbol = "NaN";
    std::string positiveInfinitySymbol = "\xE2\x88\x9E";  // the infinity sign
    std::string negativeInfinitySymbol = "-\xE2\x88\x9E";
};

// The current culture of the process; en-US unless changed (tests change it).
class Locale {
public:
    static const CultureInfo& Current();
    // Selects a culture from the built-in table; unknown names keep the current one and return false.
    static bool SetCurrent(std::string_view cultureName);
    // Looks up a culture of the built-in table; nullptr when unknown.
    static const CultureInfo* Find(std::string_view cultureName);
};

}  // namespace engine
