#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// The device input the game reads: touches with phases, the mouse, the wheel and keys.
//
// The frontend (or a test, or the simulator's script) feeds raw events with the Feed… calls; the
// InputSystem turns them into per-frame state. Positions are screen pixels with the origin at the
// bottom-left corner and y up (the frontend flips its window's y).
//
// What a frame sees is fixed while it runs: events fed during a frame wait for the next one, and
// each finger, button or key changes state at most once per frame, so a press and release that
// arrive between two frames are seen as a press in one frame and a release in the next instead
// of being lost.
//
// With `mouseActsAsTouch` (the default) the left mouse button is also one finger with id
// kMouseFingerId: press = touch began, drag = moved, release = ended. Real touches fed alongside
// it should use other finger ids.
class Input {
public:
    static constexpr int kMouseFingerId = 0;
    static constexpr int kMouseButtonCount = 3;  // 0 left, 1 right, 2 middle

    // ---- what the game reads ----
    static int touchCount();
    // Out-of-range indices log an error and give a Canceled touch with finger id -1.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // The mouse position; real touches (not the mouse finger) move it too, as on a phone.
    static glm::vec2 mousePosition();
    static glm::vec2 mousePositionDelta();  // pixels moved this frame
    static bool GetMouseButton(int button);      // held
    static bool GetMouseButtonDown(int button);  // pressed this frame
    static bool GetMouseButtonUp(int button);    // released this frame
    static glm::vec2 mouseScrollDelta();          // wheel steps this frame; y > 0 is wheel up

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();

    static bool mouseActsAsTouch();
    static void SetMouseActsAsTouch(bool on);

    // ---- what the frontend, tests and the simulator feed ----
    static void FeedTouchBegan(int fingerId, glm::vec2 position);
    static void FeedTouchMoved(int fingerId, glm::vec2 position);
    static void FeedTouchEnded(int fingerId, glm::vec2 position);
    static void FeedTouchCanceled(int fingerId);
    static void FeedMousePosition(glm::vec2 position);
    static void FeedMouseButton(int button, bool down);
    static void FeedMouseWheel(glm::vec2 steps);
    static void FeedKey(KeyCode key, bool down);
    // Focus lost: every touch is canceled and every button and key released.
    static void CancelAll();

    // ---- frame boundaries, called by InputSystem ----
    static void BeginFrame();
    static void EndFrame();
    // Back to no input at all (a new engine, a test).
    static void Reset();
};

}  // namespace engine
