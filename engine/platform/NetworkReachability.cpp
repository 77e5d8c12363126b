/*
 * Maps each reachability enumerator to a constant string through a switch, and answers
 * "NotReachable" for a value that matches no enumerator, so callers never get null.
 */
#include "engine/platform/NetworkReachability.h"

namespace engine {

const char* NetworkReachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable: return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

}  // namespace engine
