#pragma once

#include <string>
#include <string_view>

#include "engine/platform/Locale.h"
#include "engine/store/Decimal.h"

namespace engine {

// The store's price texts and the currency of a store region.
class PriceFormatter {
public:
    // "$0.99", "10,99 €", "₫25,000": the currency's own sign placed by the culture's currency
    // pattern, the amount with the culture's separators and the currency's usual decimals (none
    // for JPY, KRW, VND; two otherwise). Currencies without a sign take their code: "CHF 1.00".
    static std::string Format(Decimal price, std::string_view currencyCode, const CultureInfo& culture);
    // Decimals the currency is quoted with.
    static int DecimalsOf(std::string_view currencyCode);
    // "US" -> "USD", "DE" -> "EUR", "VN" -> "VND"; "USD" for a region it does not know.
    static std::string CurrencyOfRegion(std::string_view region);
    // The region part of a culture name: "en-US" -> "US"; empty when it has none.
    static std::string RegionOfCulture(std::string_view cultureName);
};

}  // namespace engine
