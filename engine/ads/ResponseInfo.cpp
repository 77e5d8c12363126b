/*
 * Turns a response into one line of text; the id alone decides whether there was one.
 */
#include "engine/ads/ResponseInfo.h"

namespace engine {

std::string ResponseInfo::ToString() const {
    if (responseId.empty()) return "No response";
    return "ResponseId: " + responseId + ", Adapter: " + (adapterName.empty() ? "none" : adapterName) +
           ", Latency: " + std::to_string(loadLatencyMillis) + " ms";
}

}  // namespace engine
