#include "engine/render/ScreenCapture.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

std::vector<ScreenCapture::Request>& Queue() {
    static std::vector<ScreenCapture::Request> queue;
    return queue;
}

}  // namespace

void ScreenCapture::CaptureScreenshot(const std::string& filename, int superSize) {
    std::vector<Request>& queue = Queue();
    // Nobody takes the queue in a headless run; it keeps only the newest requests.
    if (queue.size() >= kMaxPending) queue.erase(queue.begin());
    queue.push_back({filename, std::max(superSize, 1)});
}

const std::vector<ScreenCapture::Request>& ScreenCapture::pending() { return Queue(); }

std::vector<ScreenCapture::Request> ScreenCapture::TakePending() { return std::exchange(Queue(), {}); }

}  // namespace engine
