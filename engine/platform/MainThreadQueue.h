#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// Callbacks of the platform services (advertising network, phone store) wait here until the
// main thread picks them up at the start of a frame, so game code never sees a service
// callback arrive in the middle of its own call. Entries run in due order, then posting order.
class MainThreadQueue {
public:
    using Callback = std::function<void()>;

    // Runs `callback` at the first Dispatch whose `now` reaches `dueRealTime` (s of real time;
    // 0 means the next dispatch).
    void Post(Callback callback, double dueRealTime = 0.0);

    // Runs every entry due by `now` that was posted before this call began; entries posted by
    // the callbacks wait for the next dispatch, so a callback that posts again cannot spin a frame.
    // Returns the number of callbacks run.
    std::size_t Dispatch(double now);

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        double due;              // s of real time
        std::uint64_t sequence;  // posting order
        Callback callback;
    };
    std::vector<Entry> entries_;
    std::uint64_t nextSequence_ = 0;
};

}  // namespace engine
