#pragma once

#include <cstdint>
#include <string>

namespace engine {

// How sure the network is of a paid value.
enum class AdValuePrecision { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };

// Revenue of one paid event.
struct AdValue {
    std::int64_t valueMicros = 0;      // millionths of one currency unit
    std::string currencyCode = "USD";  // ISO 4217
    AdValuePrecision precision = AdValuePrecision::Estimated;
};

}  // namespace engine
