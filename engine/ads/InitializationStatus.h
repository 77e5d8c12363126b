#pragma once

#include <map>
#include <string>

namespace engine {

enum class AdapterState { NotReady, Ready };

// State of one mediation adapter after the network's start-up.
struct AdapterStatus {
    AdapterState state = AdapterState::NotReady;
    std::string description;
    long long latencyMillis = 0;  // ms the adapter took to start
};

// What the network reports when its start-up completes: one status per adapter, by name.
struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapters;

    bool AllReady() const;
    // "name: Ready (description, 500 ms)", adapters joined by "; "; "no adapters" when empty.
    std::string ToString() const;
};

}  // namespace engine
