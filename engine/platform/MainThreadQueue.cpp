#include "engine/platform/MainThreadQueue.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {
// Real time is a sum of frame lengths; a wait of exactly 1 s must end on the frame that sums to it.
constexpr double kDueEpsilon = 1e-6;
}  // namespace

void MainThreadQueue::Post(Callback callback, double dueRealTime) {
    if (!callback) return;
    entries_.push_back(Entry{dueRealTime, nextSequence_++, std::move(callback)});
}

std::size_t MainThreadQueue::Dispatch(double now) {
    // Taken out before any runs, so whatever the callbacks post waits for the next dispatch.
    auto firstDue = std::stable_partition(entries_.begin(), entries_.end(),
                                          [&](const Entry& e) { return e.due > now + kDueEpsilon; });
    std::vector<Entry> due(std::make_move_iterator(firstDue), std::make_move_iterator(entries_.end()));
    entries_.erase(firstDue, entries_.end());
    std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        if (a.due != b.due) return a.due < b.due;
        return a.sequence < b.sequence;
    });
    for (Entry& e : due) e.callback();
    return due.size();
}

}  // namespace engine
