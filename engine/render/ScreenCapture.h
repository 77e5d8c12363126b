#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// Screenshots asked for by the game. A capture is taken after the frame it was asked in has
// been drawn, so the game only queues the request; the frontend that owns the framebuffer takes
// the queue after drawing and writes each file. Headless runs keep the requests (the newest
// kMaxPending) for tests and tools.
class ScreenCapture {
public:
    struct Request {
        std::string filename;  // as given: a relative name is the frontend's to place
        int superSize = 1;     // scale factor of the capture, at least 1
    };

    static constexpr std::size_t kMaxPending = 64;

    // Queues a capture of the whole screen into `filename` (PNG), `superSize` times the screen's size.
    static void CaptureScreenshot(const std::string& filename, int superSize = 1);
    // The requests not yet taken, oldest first.
    static const std::vector<Request>& pending();
    // Hands the queued requests over and empties the queue (the frontend, after drawing).
    static std::vector<Request> TakePending();
};

}  // namespace engine
