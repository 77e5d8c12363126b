/*
 * Maps an ad format to a string literal, which callers must not free.
 */
#include "engine/ads/AdFormat.h"

namespace engine {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
    }
    // Reached only by a value outside the enumerators, such as a cast 3.
    return "Unknown";
}

}  // namespace engine
