#pragma once

#include <string>

#include "engine/ads/ResponseInfo.h"

namespace engine {

// Error codes of the simulated network; the first four match the usual meaning on phones.
enum class AdErrorCode {
    InternalError = 0,   // the network failed on its side
    InvalidRequest = 1,  // empty or mismatched unit identifier
    NetworkError = 2,    // the network is unreachable
    NoFill = 3,          // no ad to serve for this request
    AdReused = 4,        // a full-screen ad can be shown only once
    AdNotReady = 5,      // shown before it loaded, or after it was destroyed
    FullScreenBusy = 6,  // another full-screen ad is on screen
};

// An error of loading or showing an ad.
struct AdError {
    AdErrorCode code = AdErrorCode::InternalError;
    std::string message;
    std::string domain = "parkidle.ads";

    int codeValue() const { return static_cast<int>(code); }
    // "Code: 3, Message: No fill., Domain: parkidle.ads"
    std::string ToString() const;
};

// An error of loading, with the response it came from.
struct LoadAdError : AdError {
    ResponseInfo responseInfo;

    std::string ToString() const;
};

}  // namespace engine
