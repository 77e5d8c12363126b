/*
 * Maps a path status to fixed text; a value outside the enum, such as one made by a cast, gives
 * "Unknown".
 */
#include "engine/nav/PathStatus.h"

namespace engine {

const char* PathStatusName(PathStatus status) {
    switch (status) {
        case PathStatus::None: return "None";
        case PathStatus::Pending: return "Pending";
        case PathStatus::Complete: return "Complete";
        case PathStatus::Partial: return "Partial";
        case PathStatus::Failed: return "Failed";
    }
    return "Unknown";
}

}  // namespace engine
