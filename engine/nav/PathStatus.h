#pragma once

namespace engine {

// What became of an agent's last path request.
enum class PathStatus {
    None,      // no destination (never given, dropped by Teleport or by disabling the agent)
    Pending,   // the path is being searched
    Complete,  // the path leads to the destination
    Partial,   // the destination cannot be reached; the path ends at the nearest point that can
    Failed,    // no path at all: the destination or the agent is off the walkable ground
};

const char* PathStatusName(PathStatus status);

}  // namespace engine
