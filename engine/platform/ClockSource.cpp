/*
 * Defines the destructor out of line, in one place.
 */
#include "engine/platform/ClockSource.h"

namespace engine {

ClockSource::~ClockSource() = default;

}  // namespace engine
