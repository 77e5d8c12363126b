#pragma once

#include <string>

namespace engine {

// What the network tells about the response that served (or failed to serve) an ad.
struct ResponseInfo {
    std::string responseId;           // unique per load, "sim-000001", ...; empty before any response
    std::string adapterName;          // the adapter that served it
    long long loadLatencyMillis = 0;  // ms from request to response

    // "ResponseId: sim-000001, Adapter: ..., Latency: 1000 ms"; "No response" when empty.
    std::string ToString() const;
};

}  // namespace engine
