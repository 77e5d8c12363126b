#include "engine/platform/ManualClock.h"

#include "engine/platform/LocalClock.h"

namespace engine {

ManualClock::ManualClock(DateTime start) : now_(start) {
    previous_ = LocalClock::SetSource(this);
}

ManualClock::~ManualClock() {
    // Only undo our own installation; if someone replaced us meanwhile, leave theirs in place.
    if (&LocalClock::Source() == this) LocalClock::SetSource(previous_);
}

}  // namespace engine
