/*
 * Turns each co_await in a waiting routine into a record in its promise: the kind of wait, its end
 * time or condition, and the frame it began in. The frame loop reads that record to decide when to
 * resume.
 */
#include "engine/core/Coroutine.h"

#include "engine/core/Time.h"

namespace engine {

using Promise = Routine::promise_type;

std::suspend_always Promise::await_transform(WaitForSeconds w) {
    wait = WaitKind::Seconds;
    until = Time::time() + static_cast<double>(w.seconds);
    frame = Time::frameCount();
    return {};
}

std::suspend_always Promise::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::Realtime;
    until = Time::unscaledTime() + static_cast<double>(w.seconds);
    frame = Time::frameCount();
    return {};
}

std::suspend_always Promise::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    frame = Time::frameCount();
    return {};
}

std::suspend_always Promise::await_transform(EndOfFrame) {
    wait = WaitKind::EndOfFrame;
    frame = Time::frameCount();
    return {};
}

std::suspend_always Promise::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    condition = std::move(w.condition);
    frame = Time::frameCount();
    return {};
}

std::suspend_always Promise::await_transform(WaitWhile w) {
    wait = WaitKind::While;
    condition = std::move(w.condition);
    frame = Time::frameCount();
    return {};
}

// Release hands over the frame, so the temporary Routine's destructor cannot destroy the
// sub-routine while it is awaited.
Promise::ChildAwaiter Promise::await_transform(Routine&& sub) { return ChildAwaiter{sub.Release()}; }

// Frees the finished sub-routine's frame. self stays null when the awaited Routine was empty, as
// nothing was suspended.
void Promise::ChildAwaiter::await_resume() noexcept {
    if (!self) return;
    Promise& p = self.promise();
    if (p.child) {
        p.child.destroy();
        p.child = {};
    }
}

}  // namespace engine
