#pragma once

namespace frontend {

// How fast the window and the page run their frames: the game's pace (its target frame rate
// under the battery saver's cap), and a low rate while the window is minimised or has no focus
// (the game is paused then, and nobody watches it move).
class FramePacing {
public:
    static constexpr int kPlatformFrameRate = 60;   // when the game asks for no rate
    static constexpr int kBackgroundFrameRate = 5;  // minimised or without the focus

    static int FrameRate(bool focused, bool minimised);
};

}  // namespace frontend
