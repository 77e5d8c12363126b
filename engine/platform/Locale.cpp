/*
 * Holds a table of built-in cultures and a process-wide pointer to the current one. Both are
 * function-local statics created on first use, so other static initialisers can call in safely of
 * their order. Selecting by name or from the environment points into the table, while selecting by
 * value points at a single separate copy.
 */
#include "engine/platform/Locale.h"

#include <cstdlib>

namespace engine {
namespace {

// U+00A0, the no-break space that French puts between digit groups and before the euro sign.
// (Some platforms use the narrow U+202F; the plain no-break space is in every font we ship.)
constexpr const char* kNoBreakSpace = "\xC2\xA0";

// The arguments are all strings told apart only by position, so a swapped pair still compiles.
// Fields not passed here, such as the negative sign and two currency decimals, keep the
// CultureInfo defaults.
CultureInfo MakeCulture(std::string name, std::string decimalSeparator, std::string groupSeparator,
                        std::string currencySymbol, std::string positivePattern, std::string negativePattern,
                        std::string datePattern, std::string am, std::string pm) {
    CultureInfo c;
    c.name = std::move(name);
    c.decimalSeparator = std::move(decimalSeparator);
    c.groupSeparator = std::move(groupSeparator);
    c.currencySymbol = std::move(currencySymbol);
    c.currencyPositivePattern = std::move(positivePattern);
    c.currencyNegativePattern = std::move(negativePattern);
    c.generalDateTimePattern = std::move(datePattern);
    c.amDesignator = std::move(am);
    c.pmDesignator = std::move(pm);
    return c;
}

std::vector<CultureInfo> BuildCultures() {
    // A std::string rather than the raw constant, so that + can join it with the literals in the
    // French patterns.
    const std::string nbsp = kNoBreakSpace;
    std::vector<CultureInfo> cultures;
    // Yen and dong have no minor unit in everyday prices.
    auto noMinorUnit = [](CultureInfo c) {
        c.currencyDecimalDigits = 0;
        return c;
    };
    cultures.push_back(CultureInfo{});  // en-US, the defaults of CultureInfo
    cultures.push_back(
        MakeCulture("en-GB", ".", ",", "\xC2\xA3", "$n", "-$n", "dd/MM/yyyy HH:mm:ss", "am", "pm"));
    cultures.push_back(
        MakeCulture("de-DE", ",", ".", "\xE2\x82\xAC", "n $", "-n $", "dd.MM.yyyy HH:mm:ss", "AM", "PM"));
    cultures.push_back(MakeCulture("fr-FR", ",", nbsp, "\xE2\x82\xAC", "n" + nbsp + "$", "-n" + nbsp + "$",
                                   "dd/MM/yyyy HH:mm:ss", "AM", "PM"));
    cultures.push_back(
        noMinorUnit(MakeCulture("ja-JP", ".", ",", "\xC2\xA5", "$n", "-$n", "yyyy/MM/dd H:mm:ss",
                                "\xE5\x8D\x88\xE5\x89\x8D", "\xE5\x8D\x88\xE5\xBE\x8C")));
    cultures.push_back(noMinorUnit(
        MakeCulture("vi-VN", ",", ".", "\xE2\x82\xAB", "n $", "-n $", "dd/MM/yyyy HH:mm:ss", "SA", "CH")));
    return cultures;
}

// Returns the pointer itself by reference, so callers can redirect it. The table is built before
// its first entry is taken, and it never changes afterwards, so pointers into it stay valid.
const CultureInfo*& CurrentCulture() {
    static const CultureInfo* current = &Locale::Cultures()[0];
    return current;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

const std::vector<CultureInfo>& Locale::Cultures() {
    static const std::vector<CultureInfo> cultures = BuildCultures();
    return cultures;
}

const CultureInfo& Locale::Current() {
    return *CurrentCulture();
}

const CultureInfo* Locale::Find(std::string_view cultureName) {
    for (const CultureInfo& culture : Cultures())
        if (SameNameIgnoringCase(culture.name, cultureName)) return &culture;
    return nullptr;
}

void Locale::SetCurrent(const CultureInfo& culture) {
    // One slot for a culture made by the caller; the table entries stay untouched.
    static CultureInfo custom;
    // The slot is reused: a reference from an earlier Current() that points at it shows the new
    // contents after this call.
    custom = culture;
    CurrentCulture() = &custom;
}

const CultureInfo* Locale::FindPosix(std::string_view posixLocale) {
    // language[_territory][.codeset][@modifier]
    const std::string_view base = posixLocale.substr(0, posixLocale.find_first_of(".@"));
    if (base.empty() || base == "C" || base == "POSIX") return nullptr;
    std::string name(base);
    for (char& c : name)
        if (c == '_') c = '-';
    return Find(name);
}

bool Locale::SetCurrentFromEnvironment() {
    // The first variable that is set decides, as in the C library's own lookup.
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string counts as unset, and the next one is tried.
        if (!value || value[0] == '\0') continue;
        const CultureInfo* culture = FindPosix(value);
        // A variable that is set but has no match ends the search: with LC_ALL=C, a usable LANG is
        // not consulted.
        if (!culture) return false;
        CurrentCulture() = culture;
        return true;
    }
    return false;
}

bool Locale::SetCurrent(std::string_view cultureName) {
    const CultureInfo* found = Find(cultureName);
    if (!found) return false;
    CurrentCulture() = found;
    return true;
}

}  // namespace engine
