/*
 * Passes changes of page visibility to the engine as focus and pause calls, undone in reverse
 * order when the page returns.
 */
#include "web/PageLifecycle.h"

#include "engine/core/Engine.h"

namespace web {

void PageLifecycle::SetHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        engine_.SetApplicationFocus(false);
        engine_.SetApplicationPaused(true);
    } else {
        engine_.SetApplicationPaused(false);
        engine_.SetApplicationFocus(true);
    }
}

}  // namespace web
