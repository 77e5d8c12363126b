#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ads/AdValue.h"
#include "engine/ads/Reward.h"

namespace engine {

// Settings of the simulated advertising network: the account's unit identifiers and keyword,
// and the behaviour a test or the simulator scripts. The defaults suit play: every request
// filled after 1 s, full-screen ads of 5 s that the player closes with the close button.
// Changes take effect from the next load or show.
struct AdsConfig {
    // --- account settings (test units of the simulated network) ---
    std::string interstitialUnitId = "sim-test/interstitial";
    std::string rewardedUnitId = "sim-test/rewarded";
    std::string bannerUnitId = "sim-test/banner";
    // The targeting keyword every request of the game carries.
    std::string keyword = "parkidle-sample";

    // --- start-up ---
    double initializeSeconds = 0.5;  // s of real time until the start-up callback
    std::vector<std::string> adapters = {"parkidle.ads.SimulatedAdapter"};
    bool adaptersReady = true;  // false: every adapter reports NotReady

    // --- loading ---
    std::uint64_t seed =
        1;  // seeds the fill decisions (read when the network is created), one draw per request
    double fillRate = 1.0;         // 0..1, share of requests that get an ad; clamped
    double loadSeconds = 1.0;      // s of real time from request to response
    bool networkReachable = true;  // false: every load fails with a network error

    // --- full-screen ads ---
    double rewardedSeconds = 5.0;                   // s of real time a rewarded ad plays
    double interstitialSeconds = 5.0;               // s of real time an interstitial plays
    double rewardedClosableAfterSeconds = 0.0;      // the player may give up at once (and loses the reward)
    double interstitialClosableAfterSeconds = 3.0;  // the close button of an interstitial appears later
    Reward reward;                                  // what every rewarded ad grants
    bool failToOpen = false;                        // scripted: every show fails to open full-screen content
    double closeEarlyAfterSeconds = -1.0;  // scripted player: closes after this many s (negative: never)
    bool autoWatch = false;                // headless player: watches to the end, then closes at once

    // --- revenue of each impression ---
    std::int64_t rewardedValueMicros = 12000;
    std::int64_t interstitialValueMicros = 8000;
    std::int64_t bannerValueMicros = 400;
    std::string revenueCurrency = "USD";
    AdValuePrecision revenuePrecision = AdValuePrecision::Estimated;
};

}  // namespace engine
