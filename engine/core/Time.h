#pragma once

#include <cstdint>

namespace engine {

// Frame timing of the running Engine, written only by the Engine.
struct TimeState {
        double deltaTime = 0.0;
        double unscaledDeltaTime = 0.0;
        double time = 0.0;
        double unscaledTime = 0.0;
        std::uint64_t frameCount = 0;
        float timeScale = 1.0f;
        int targetFrameRate = -1;
        int frameRateCap = -1;
        bool runInBackground = false;
};

// Frame timing of the running Engine. Game ("scaled") time advances by real time times
// `timeScale`; a time scale of 0 freezes game time while real time goes on.
class Time {
public:
    static float deltaTime() { return static_cast<float>(state().deltaTime); }                // s, scaled
    static float unscaledDeltaTime() { return static_cast<float>(state().unscaledDeltaTime); }  // s, real
    static double time() { return state().time; }                  // s of game time since the engine started
    static double unscaledTime() { return state().unscaledTime; }  // s of real time since the engine started
    static double realtimeSinceStartup() { return state().unscaledTime; }
    static std::uint64_t frameCount() { return state().frameCount; }  // frames begun; the first frame is 1

    static float timeScale() { return state().timeScale; }
    // Negative or non-finite values are refused (kept at the last valid scale).
    static void SetTimeScale(float scale);

    // Frames per second the window paces to; -1 leaves it to the platform (the window uses 60).
    static int targetFrameRate() { return state().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { state().targetFrameRate = fps; }
    // The most frames per second the window or page may run, whatever the target (a battery
    // saver's cap); -1 (or any value below 1) for none.
    static int frameRateCap() { return state().frameRateCap; }
    static void SetFrameRateCap(int fps) { state().frameRateCap = fps > 0 ? fps : -1; }
    // The rate to pace frames to: the target (or `platformRate` when the game set none), no
    // more than the cap.
    static int PacedFrameRate(int platformRate) {
        const int target = state().targetFrameRate > 0 ? state().targetFrameRate : platformRate;
        return state().frameRateCap > 0 && state().frameRateCap < target ? state().frameRateCap : target;
    }
    // Whether the game keeps running while the window has no focus.
    static bool runInBackground() { return state().runInBackground; }
    static void SetRunInBackground(bool on) { state().runInBackground = on; }

private:
    friend class Engine;
    static TimeState& state() { return state_; }
    static inline TimeState state_{};
};



}  // namespace engine
