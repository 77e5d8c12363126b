#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Component;

// Awaitables of a waiting routine. Every wait resumes at the earliest in the next frame.
struct WaitForSeconds {
    float seconds;  // of game time: frozen at time scale 0, faster at time scale 2
};
struct WaitForSecondsRealtime {
    float seconds;  // of real time, whatever the time scale
};
struct NextFrame {};
struct EndOfFrame {};  // after every late update of this frame
struct WaitUntil {
    std::function<bool()> condition;  // checked once a frame after the updates
};
struct WaitWhile {
    std::function<bool()> condition;
};

// The return type of a waiting routine:
//   Routine Blink() { while (true) { co_await WaitForSeconds{0.5f}; Toggle(); } }
// started by a component with StartCoroutine(Blink()). A routine may co_await another Routine,
// which then runs to its end before the caller goes on.
class Routine {
public:
    enum class WaitKind : std::uint8_t { None, Seconds, Realtime, NextFrame, EndOfFrame, Until, While };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0.0;          // game or real time at which a timed wait ends
        std::uint64_t frame = 0;     // frame in which the routine suspended
        std::function<bool()> condition;
        std::coroutine_handle<promise_type> child{};   // sub-routine being awaited
        std::coroutine_handle<promise_type> parent{};  // routine awaiting this one

        ~promise_type() {
            if (child) child.destroy();
        }
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto parent = h.promise().parent) return parent;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(EndOfFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);

        struct ChildAwaiter {
            std::coroutine_handle<promise_type> child;
            bool await_ready() const noexcept { return !child; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept {
                self = awaiting;
                awaiting.promise().child = child;
                awaiting.promise().wait = WaitKind::None;
                child.promise().parent = awaiting;
                return child;  // run the sub-routine at once, up to its first wait
            }
            void await_resume() noexcept;
            std::coroutine_handle<promise_type> self{};
        };
        ChildAwaiter await_transform(Routine&& sub);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_{};
};

// Identifies a started routine for StopCoroutine; 0 is "none".
struct CoroutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const CoroutineHandle&) const = default;
};

}  // namespace engine
