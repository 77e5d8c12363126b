#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/input/KeyCode.h"

struct SDL_Window;
union SDL_Event;

namespace frontend {

class PointerOverlay;

// Feeds the engine's Input from SDL's events, as a phone's touch screen would:
//   - the left mouse button is one finger (the engine maps it to finger 0);
//   - the wheel, Ctrl + left drag and right drag are a two-finger pinch centred on the pointer
//     (wheel up and dragging upwards spread the fingers: zoom in);
//   - real touches of a touch screen are fingers 1, 2, ...; pinches on a touchpad (which has no
//     screen position of its own) become the same two-finger pinch as the wheel;
//   - keys are fed by their engine KeyCode.
// Positions become the engine's screen pixels: the drawable's pixels with the origin at the
// bottom-left. A press that a PointerOverlay captures goes to it, with everything that pointer
// does until it lifts, and never reaches the game.
class SdlInput {
public:
    static constexpr int kPinchFingerA = 1001;  // finger ids of the two-finger pinch made up from the mouse
    static constexpr int kPinchFingerB = 1002;
    static constexpr float kPinchStartSpan = 200.0f;  // pixels between the two fingers when a pinch starts
    // Each wheel step is one fixed zoom step: the fingers spread (or close) by this much, one
    // step a frame, however fast the wheel turns.
    static constexpr float kPixelsPerWheelStep = 100.0f;
    // Where a wheel pinch starts: close together to spread (zoom in), wide apart to close.
    static constexpr float kWheelSpreadStartSpan = 60.0f;
    static constexpr int kWheelCloseStartSteps = 3;  // a closing pinch starts this many steps wide
    // Frames the fingers stay down after the last step, long enough for the camera's zoom to
    // ease to its new value (it eases only while a pinch is held).
    static constexpr int kWheelPinchIdleFrames = 15;

    explicit SdlInput(SDL_Window* window);

    void SetOverlay(PointerOverlay* overlay) { overlay_ = overlay; }

    // Handles one event; true when it was an input event (taken by the game or an overlay).
    bool Handle(const SDL_Event& event);
    // Call once after each frame's events: ends pinches that the wheel or touchpad stopped feeding.
    void EndOfEvents();
    // Everything held is let go (focus lost): fingers canceled, buttons and keys released.
    void ReleaseAll();

    // Window coordinates (logical pixels, y down) -> engine screen pixels (drawable, y up).
    glm::vec2 ToScreen(float windowX, float windowY) const;
    bool pinching() const { return pinch_.active; }

    static engine::KeyCode KeyFor(int sdlKeycode, int sdlScancode);

private:
    enum class PinchSource { None, Drag, Wheel };
    struct Pinch {
        bool active = false;
        PinchSource source = PinchSource::None;
        glm::vec2 centre{0.0f};
        float span = kPinchStartSpan;
        float dragStartY = 0.0f;  // screen y where a drag pinch began
        int idleFrames = 0;
        int moves = 0;  // wheel steps played by this pinch
    };

    void MouseButton(int button, bool down, glm::vec2 at, bool ctrl);
    void MouseMotion(glm::vec2 at);
    void Finger(std::int64_t touchId, std::int64_t fingerId, int kind, float x, float y);
    bool StartPinch(PinchSource source, glm::vec2 centre, float span = kPinchStartSpan);
    void StepWheel();
    void MovePinch(float span);
    void EndPinch();
    void FeedPinchFingers(bool began);
    bool OverUi(glm::vec2 point) const;
    // A scroll view (a widget that takes the wheel) is under the point.
    static bool OverScrollView(glm::vec2 point);
    // The nearest point to `centre` where a pinch `span` wide touches no widget, if any.
    std::optional<glm::vec2> FreePinchCentre(glm::vec2 centre, float span) const;

    SDL_Window* window_;
    PointerOverlay* overlay_ = nullptr;
    glm::vec2 mouse_{0.0f};
    bool leftToGame_ = false;      // the left button is down and the game has it
    bool leftToOverlay_ = false;   // the left button is down and the overlay has it
    int pinchButton_ = -1;         // the mouse button that drives a drag pinch
    Pinch pinch_;
    float pendingPinch_ = 0.0f;    // span change from the touchpad this frame
    int wheelSteps_ = 0;           // wheel steps still to play, + up (zoom in), - down
    glm::vec2 pendingPinchCentre_{0.0f};
    // Real fingers: (device, finger) -> engine finger id, and whether an overlay has them.
    std::map<std::pair<std::int64_t, std::int64_t>, std::pair<int, bool>> fingers_;
};

}  // namespace frontend
