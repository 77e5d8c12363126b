#pragma once

#include "engine/audio/Guid.h"

namespace engine {

// Names one sound event by its id. A plain value: cheap to copy, store in components and compare.
// The default reference is null and plays nothing.
struct EventReference {
    Guid guid;

    bool IsNull() const { return guid.IsNull(); }

    friend bool operator==(const EventReference&, const EventReference&) = default;
};

}  // namespace engine
