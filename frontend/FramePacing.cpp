/*
 * Picks the frame rate: the engine's pace in front, otherwise at most 5, keeping any slower pace.
 */
#include "frontend/FramePacing.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace frontend {

int FramePacing::FrameRate(bool focused, bool minimised) {
    const int pace = engine::Time::PacedFrameRate(kPlatformFrameRate);
    return focused && !minimised ? pace : std::min(pace, kBackgroundFrameRate);
}

}  // namespace frontend
