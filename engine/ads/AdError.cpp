/*
 * Builds the one-line error texts; a load error appends its response to the base text.
 */
#include "engine/ads/AdError.h"

namespace engine {

std::string AdError::ToString() const {
    return "Code: " + std::to_string(codeValue()) + ", Message: " + message + ", Domain: " + domain;
}

std::string LoadAdError::ToString() const {
    return AdError::ToString() + ", Response: " + responseInfo.ToString();
}

}  // namespace engine
