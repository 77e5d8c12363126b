/*
 * Reduces the per-adapter start-up results to one yes-or-no answer and one line of text.
 */
#include "engine/ads/InitializationStatus.h"

namespace engine {

// With no adapters the loop finds nothing unready, so an empty map counts as ready.
bool InitializationStatus::AllReady() const {
    for (const auto& [name, status] : adapters)
        if (status.state != AdapterState::Ready) return false;
    return true;
}

std::string InitializationStatus::ToString() const {
    if (adapters.empty()) return "no adapters";
    std::string text;
    for (const auto& [name, status] : adapters) {
        if (!text.empty()) text += "; ";
        text += name + ": " + (status.state == AdapterState::Ready ? "Ready" : "NotReady") + " (" +
                status.description + ", " + std::to_string(status.latencyMillis) + " ms)";
    }
    return text;
}

}  // namespace engine
