#pragma once

namespace engine {

// How the device reaches the internet, as phones report it.
enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,  // mobile data
    ReachableViaLocalAreaNetwork,    // Wi-Fi or cable
};

// The enumerator's name: "NotReachable", "ReachableViaLocalAreaNetwork", ...
const char* NetworkReachabilityName(NetworkReachability reachability);

}  // namespace engine
