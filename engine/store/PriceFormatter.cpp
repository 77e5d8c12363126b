/*
 * Turns a fixed-point price into the text shown to the player, and finds the currency that belongs
 * to a store region. Format rounds the price in whole Decimal units, groups its digits, and then
 * fills the culture's currency pattern with the amount and the sign. Both lookups are linear scans
 * of constant tables, so the functions share no changing state and can be called in any order.
 */
#include "engine/store/PriceFormatter.h"

#include <array>
#include <utility>

namespace engine {

namespace {

struct CurrencySign {
    std::string_view code;
    std::string_view sign;
};

constexpr std::array<CurrencySign, 10> kSigns = {{
    {"USD", "$"},
    {"EUR", "\xE2\x82\xAC"},  // euro sign
    {"GBP", "\xC2\xA3"},      // pound sign
    {"JPY", "\xC2\xA5"},      // yen sign
    {"VND", "\xE2\x82\xAB"},  // dong sign
    {"KRW", "\xE2\x82\xA9"},  // won sign
    {"INR", "\xE2\x82\xB9"},  // rupee sign
    {"BRL", "R$"},
    {"CAD", "CA$"},
    {"AUD", "A$"},
}};

constexpr std::array<std::pair<std::string_view, std::string_view>, 21> kRegions = {{
    {"US", "USD"}, {"GB", "GBP"}, {"JP", "JPY"}, {"VN", "VND"}, {"KR", "KRW"}, {"IN", "INR"}, {"BR", "BRL"},
    {"CA", "CAD"}, {"AU", "AUD"}, {"DE", "EUR"}, {"FR", "EUR"}, {"ES", "EUR"}, {"IT", "EUR"}, {"NL", "EUR"},
    {"BE", "EUR"}, {"AT", "EUR"}, {"PT", "EUR"}, {"FI", "EUR"}, {"IE", "EUR"}, {"GR", "EUR"}, {"LU", "EUR"},
}};

// Expects a number that is not negative, since a minus sign would be counted as a digit. A
// separator goes in wherever a multiple of three digits remains: 25000 gets one before index 2,
// giving "25,000", while 999 gets none.
std::string Grouped(std::int64_t whole, const std::string& separator) {
    std::string digits = std::to_string(whole);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

}  // namespace

int PriceFormatter::DecimalsOf(std::string_view currencyCode) {
    return currencyCode == "JPY" || currencyCode == "KRW" || currencyCode == "VND" ? 0 : 2;
}

std::string PriceFormatter::Format(Decimal price, std::string_view currencyCode, const CultureInfo& culture) {
    const int decimals = DecimalsOf(currencyCode);
    // Becomes the number of Decimal units in the smallest amount shown: a hundredth of kScale for
    // two decimals, kScale itself for none.
    std::int64_t step = Decimal::kScale;
    for (int i = 0; i < decimals; ++i) step /= 10;
    // Round half away from zero to the currency's decimals.
    const bool negative = price.units() < 0;
    std::int64_t units = negative ? -price.units() : price.units();
    // Rounding comes before the split into whole and fraction so that a carry reaches the whole
    // part: 0.995 becomes 1.00.
    units = (units + step / 2) / step * step;
    const std::int64_t whole = units / Decimal::kScale;
    std::string amount = Grouped(whole, culture.groupSeparator);
    if (decimals > 0) {
        std::string fraction = std::to_string((units % Decimal::kScale) / step);
        // Pads with leading zeros, so five hundredths read "05" and not "5".
        fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
        amount += culture.decimalSeparator + fraction;
    }
    std::string sign;
    for (const CurrencySign& s : kSigns)
        if (s.code == currencyCode) sign = s.sign;
    const bool signIsCode = sign.empty();
    if (signIsCode) sign = std::string(currencyCode);

    // The culture places the sign ("$n", "n $"); a currency code is kept apart from the digits.
    const std::string& pattern = negative ? culture.currencyNegativePattern : culture.currencyPositivePattern;
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == 'n') {
            text += amount;
        } else if (pattern[i] == '$') {
            // A space is added only where the code touches the amount: "n$" gives "1.00 CHF", and
            // "n $" keeps its single space.
            if (signIsCode && i > 0 && pattern[i - 1] == 'n') text += ' ';
            text += sign;
            if (signIsCode && i + 1 < pattern.size() && pattern[i + 1] == 'n') text += ' ';
        } else {
            text += pattern[i];
        }
    }
    return text;
}

std::string PriceFormatter::CurrencyOfRegion(std::string_view region) {
    for (const auto& [name, currency] : kRegions)
        if (name == region) return std::string(currency);
    return "USD";
}

std::string PriceFormatter::RegionOfCulture(std::string_view cultureName) {
    // The last dash counts, so "zh-Hans-CN" gives "CN".
    const std::size_t dash = cultureName.rfind('-');
    return dash == std::string_view::npos ? std::string{} : std::string(cultureName.substr(dash + 1));
}

}  // namespace engine
