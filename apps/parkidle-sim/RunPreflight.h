#pragma once

#include <optional>
#include <string>

#include "apps/parkidle-sim/SimOptions.h"

namespace sim {

// What can be checked before a run starts, so that a long run never ends in a refusal it could
// have given at once: the scene exists, the script is a file, every output file can be written.
class RunPreflight {
public:
    // The reason the run cannot go ahead; none when it can.
    static std::optional<std::string> Check(const SimOptions& options);
    // Whether `path` can be written, without changing a file that is there already.
    static std::optional<std::string> CheckWritable(const std::string& path);
};

}  // namespace sim
