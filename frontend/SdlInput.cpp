/*
 * Translates SDL events into engine::Input calls, and turns wheel steps, mouse drags and touchpad
 * pinches into two made-up fingers. A left press or a finger gets its owner when it goes down, and
 * its release goes to that owner wherever the pointer is by then. Buttons, keys and real fingers
 * are fed as their events arrive, while wheel steps and touchpad changes add up until EndOfEvents
 * plays them. The made-up pinches share pinch_, so one runs at a time, and StartPinch refuses a
 * new one while the game holds the left button or a real finger.
 */
#include "frontend/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "frontend/PointerOverlay.h"

namespace frontend {

namespace {

constexpr float kMinimumPinchSpan = 20.0f;  // pixels; the fingers never meet

// Buttons without an engine number give -1; Handle then reports the event as taken but feeds
// nothing.
int EngineButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

// A null window is allowed: ToScreen and Finger then fall back to the size in engine::Screen.
SdlInput::SdlInput(SDL_Window* window) : window_(window) {}

glm::vec2 SdlInput::ToScreen(float windowX, float windowY) const {
    int w = 0, h = 0, dw = 0, dh = 0;
    if (window_) {
        SDL_GetWindowSize(window_, &w, &h);
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
    }
    // Without usable sizes the scale would divide by zero, so window units are taken as pixels and
    // only y is flipped.
    if (w <= 0 || h <= 0 || dw <= 0 || dh <= 0) {
        return {windowX, static_cast<float>(engine::Screen::height()) - windowY};
    }
    const float sx = static_cast<float>(dw) / static_cast<float>(w);
    const float sy = static_cast<float>(dh) / static_cast<float>(h);
    // On an 800 x 600 window with a 1600 x 1200 drawable, (100, 50) becomes (200, 1200 - 100) =
    // (200, 1100).
    return {windowX * sx, static_cast<float>(dh) - windowY * sy};
}

// Letters, digits and function keys are mapped by their distance from the first of the run, so
// KeyCode must keep each run unbroken and in order: SDLK_c is 2 past SDLK_a and gives A + 2.
engine::KeyCode SdlInput::KeyFor(int sdlKeycode, int sdlScancode) {
    using engine::KeyCode;
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sdlKeycode - SDLK_a));
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sdlKeycode - SDLK_0));
    if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sdlKeycode - SDLK_F1));
    switch (sdlKeycode) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;  // a phone's back button arrives as this
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        default: break;
    }
    // Modifiers by their place on the keyboard: left and right differ only there.
    switch (sdlScancode) {
        case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
        case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

// True also for input that is dropped, such as a key repeat or an unknown button; false only for
// event types without a case here.
bool SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // Touches reach us as fingers; SDL's mouse copies of them would press twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            MouseMotion(ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            const int button = EngineButton(event.button.button);
            if (button < 0) return true;
            const bool ctrl = (SDL_GetModState() & KMOD_CTRL) != 0;
            MouseButton(button, event.type == SDL_MOUSEBUTTONDOWN,
                        ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), ctrl);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
            float x = static_cast<float>(event.wheel.x);
            float y = static_cast<float>(event.wheel.y);
            // SDL negates both axes when the system scrolls the flipped way; negating again makes
            // positive y mean up in either mode.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                x = -x;
                y = -y;
            }
            if (overlay_ && overlay_->CapturesPointerAt(mouse_)) return true;
            engine::Input::FeedMouseWheel({x, y});
            // The engine gets the turn at once, and the same turn is queued for StepWheel. Steps
            // are signed, so three up and one down in a frame leave two up.
            wheelSteps_ += static_cast<int>(std::lround(y));
            pendingPinchCentre_ = mouse_;
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            Finger(static_cast<std::int64_t>(event.tfinger.touchId), static_cast<std::int64_t>(event.tfinger.fingerId),
                   static_cast<int>(event.type), event.tfinger.x, event.tfinger.y);
            return true;
        case SDL_MULTIGESTURE: {
            // A touch screen's fingers already carry the pinch; a touchpad has no screen
            // position, so its pinch becomes ours around the pointer.
            const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(event.mgesture.touchId);
            const bool touchpad = type == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || type == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
            if (touchpad && event.mgesture.numFingers == 2) {
                // dDist is a fraction, so it is scaled to pixels by the screen height: 0.05 on a
                // screen 1080 high adds 54. Several events in one frame add up.
                pendingPinch_ += event.mgesture.dDist * static_cast<float>(engine::Screen::height());
                pendingPinchCentre_ = mouse_;
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key repeats its down event; the engine is told of the first press alone.
            if (event.key.repeat) return true;
            const engine::KeyCode key = KeyFor(event.key.keysym.sym, event.key.keysym.scancode);
            if (key != engine::KeyCode::None) engine::Input::FeedKey(key, event.type == SDL_KEYDOWN);
            return true;
        }
        default: return false;
    }
}

// The engine hears the pointer's position even while the overlay holds the press. A drag pinch
// takes its span from the total distance since the start, not from the last move: 50 pixels up
// gives 200 + 50 = 250, and 190 down gives 10, raised to the minimum of 20.
void SdlInput::MouseMotion(glm::vec2 at) {
    mouse_ = at;
    if (leftToOverlay_ && overlay_) overlay_->PointerMove(at);
    engine::Input::FeedMousePosition(at);
    if (pinch_.active && pinch_.source == PinchSource::Drag)
        MovePinch(std::max(kPinchStartSpan + (at.y - pinch_.dragStartY), kMinimumPinchSpan));
}

// A left press is offered to the overlay, then to a Ctrl pinch, then to the game, and the release
// checks the same owners through the flags set here. The other buttons keep no owner, except for
// the right one when it drives a pinch.
void SdlInput::MouseButton(int button, bool down, glm::vec2 at, bool ctrl) {
    mouse_ = at;
    engine::Input::FeedMousePosition(at);
    if (button == 0) {
        if (down) {
            if (leftToGame_ || leftToOverlay_) return;  // a second press without a release
            if (overlay_ && overlay_->CapturesPointerAt(at)) {
                leftToOverlay_ = true;
                overlay_->PointerDown(at);
                return;
            }
            // Where no pinch can start, as over a widget, a Ctrl press carries on below as an
            // ordinary one.
            if (ctrl && pinchButton_ < 0 && StartPinch(PinchSource::Drag, at)) {
                pinchButton_ = 0;
                return;
            }
            // One finger at a time from the mouse: a wheel pinch still under way gives way.
            if (pinch_.active && pinchButton_ < 0) EndPinch();
            engine::Input::FeedMouseButton(0, true);
            leftToGame_ = true;
            return;
        }
        if (leftToOverlay_) {
            leftToOverlay_ = false;
            if (overlay_) overlay_->PointerUp(at);
            return;
        }
        if (pinchButton_ == 0) {
            EndPinch();
            pinchButton_ = -1;
            return;
        }
        if (leftToGame_) {
            leftToGame_ = false;
            engine::Input::FeedMouseButton(0, false);
        }
        return;
    }
    // Only the press is held back over the overlay. The release is fed wherever it happens, so a
    // button pressed in the game does not stay down when let go over the overlay.
    if (down && overlay_ && overlay_->CapturesPointerAt(at)) return;
    engine::Input::FeedMouseButton(button, down);
    if (button == 1) {
        // The engine has already been fed the right button by now; the pinch comes on top of it. A
        // left button in use rules the pinch out.
        if (down && pinchButton_ < 0 && !leftToGame_ && !leftToOverlay_ && StartPinch(PinchSource::Drag, at)) {
            pinchButton_ = 1;
        } else if (!down && pinchButton_ == 1) {
            EndPinch();
            pinchButton_ = -1;
        }
    }
}

void SdlInput::Finger(std::int64_t touchId, std::int64_t fingerId, int kind, float x, float y) {
    const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(static_cast<SDL_TouchID>(touchId));
    // Fingers on a touchpad move the pointer, not a spot on the screen.
    if (type == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || type == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE) return;
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w <= 0 || h <= 0) {
        w = engine::Screen::width();
        h = engine::Screen::height();
    }
    // SDL gives finger positions as fractions with y down. On a 1000 x 2000 drawable, (0.25, 0.25)
    // becomes (250, 1500).
    const glm::vec2 at(std::clamp(x, 0.0f, 1.0f) * static_cast<float>(w), (1.0f - std::clamp(y, 0.0f, 1.0f)) * static_cast<float>(h));
    const auto key = std::make_pair(touchId, fingerId);
    auto found = fingers_.find(key);
    if (kind == SDL_FINGERDOWN) {
        if (found != fingers_.end()) return;  // already down
        if (overlay_ && overlay_->CapturesPointerAt(at)) {
            // The 0 is a filler: overlay fingers are told apart by the flag, and the id search
            // below skips them.
            fingers_[key] = {0, true};
            overlay_->PointerDown(at);
            return;
        }
        // The smallest id no finger of the game holds; 0 is the mouse's.
        int id = 1;
        // With 1 and 3 held the next finger gets 2, so an id is free for reuse once its finger
        // lifts.
        while (std::any_of(fingers_.begin(), fingers_.end(),
                           [&](const auto& f) { return !f.second.second && f.second.first == id; }))
            ++id;
        if (pinch_.active) EndPinch();  // real fingers take over from a made-up pinch
        fingers_[key] = {id, false};
        engine::Input::FeedTouchBegan(id, at);
        return;
    }
    // A finger whose press is not on record, for instance one held when ReleaseAll cleared the
    // map, is ignored until it goes down again.
    if (found == fingers_.end()) return;
    // These are copies, not references, so they stay valid after the entry is erased below.
    const auto [id, toOverlay] = found->second;
    if (kind == SDL_FINGERMOTION) {
        if (toOverlay) {
            if (overlay_) overlay_->PointerMove(at);
        } else {
            engine::Input::FeedTouchMoved(id, at);
        }
        return;
    }
    fingers_.erase(found);
    if (toOverlay) {
        if (overlay_) overlay_->PointerUp(at);
    } else {
        engine::Input::FeedTouchEnded(id, at);
    }
}

// Without a current event system nothing counts as a widget.
bool SdlInput::OverUi(glm::vec2 point) const {
    engine::EventSystem* events = engine::EventSystem::current();
    return events && events->IsPointerOverGameObject(point);
}

bool SdlInput::OverScrollView(glm::vec2 point) {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return false;
    const std::vector<engine::RaycastResult> hits = events->RaycastAll(point);
    // Only the first hit is asked, so a scroll view further down the list does not count.
    return !hits.empty() &&
           engine::ExecuteEvents::GetEventHandler<engine::IScrollHandler>(hits.front().gameObject.get()) != nullptr;
}

// A spot is free when its centre and both finger positions are on the screen and clear of widgets
// and the overlay. When none is free, the search tests all 6560 ring spots before giving up.
std::optional<glm::vec2> SdlInput::FreePinchCentre(glm::vec2 centre, float span) const {
    const float half = span * 0.5f;
    const glm::vec2 screen = engine::Screen::size();
    auto free = [&](glm::vec2 c) {
        for (const glm::vec2 p : {c, c - glm::vec2(half, 0.0f), c + glm::vec2(half, 0.0f)})
            if (p.x < 0 || p.y < 0 || p.x > screen.x || p.y > screen.y || OverUi(p) ||
                (overlay_ && overlay_->CapturesPointerAt(p)))
                return false;
        return true;
    };
    if (free(centre)) return centre;
    // Rings around the pointer, nearest first, in steps of a fingertip.
    const float step = std::max(screen.y / 40.0f, 8.0f);
    for (int ring = 1; ring <= 40; ++ring) {
        const float r = step * static_cast<float>(ring);
        // The count grows with the radius (8, 16, 24, ...), which keeps neighbouring points about
        // 0.8 of a step apart on every ring.
        const int points = 8 * ring;
        for (int k = 0; k < points; ++k) {
            const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(points);
            const glm::vec2 c = centre + r * glm::vec2(std::cos(a), std::sin(a));
            if (free(c)) return c;
        }
    }
    return std::nullopt;
}

// Also true when a pinch of any source is already running, which is left as it is; a caller that
// cares must check pinch_.source.
bool SdlInput::StartPinch(PinchSource source, glm::vec2 centre, float span) {
    if (pinch_.active) return true;
    if (leftToGame_ || std::any_of(fingers_.begin(), fingers_.end(), [](const auto& f) { return !f.second.second; }))
        return false;  // a finger is already down: two made-up ones would make three
    const float half = span * 0.5f;
    const float width = static_cast<float>(engine::Screen::width());
    // Shifts the centre so both fingers fit: on a width of 1000 with a span of 200, x = 950
    // becomes 900 and the fingers land on 800 and 1000. A narrower screen skips this, because
    // std::clamp needs its low bound not above its high one.
    if (width > span) centre.x = std::clamp(centre.x, half, width - half);
    if (source == PinchSource::Wheel) {
        // The wheel zooms the park wherever the pointer is, unless a scroll view under it takes
        // the wheel: the made-up fingers go down on the nearest spot of bare park instead.
        if (OverScrollView(pendingPinchCentre_)) return false;
        const std::optional<glm::vec2> spot = FreePinchCentre(centre, span);
        if (!spot) return false;
        centre = *spot;
    }
    // Pinching is for the park: made-up fingers on widgets would press them.
    for (const glm::vec2 p : {centre, centre - glm::vec2(half, 0.0f), centre + glm::vec2(half, 0.0f)}) {
        // A wheel pinch has already passed this test in FreePinchCentre; for a drag this is where
        // it is refused.
        if (OverUi(p) || (overlay_ && overlay_->CapturesPointerAt(p))) return false;
    }
    // Starting from a fresh Pinch zeroes moves and idleFrames, which StepWheel and EndOfEvents
    // count from.
    pinch_ = Pinch{};
    pinch_.active = true;
    pinch_.source = source;
    pinch_.centre = centre;
    pinch_.span = span;
    pinch_.dragStartY = centre.y;
    FeedPinchFingers(true);
    return true;
}

// The fingers lie level on either side of the centre: x = 500 with a span of 200 puts them at 400
// and 600. They must begin before they can move.
void SdlInput::FeedPinchFingers(bool began) {
    const glm::vec2 offset(pinch_.span * 0.5f, 0.0f);
    if (began) {
        engine::Input::FeedTouchBegan(kPinchFingerA, pinch_.centre - offset);
        engine::Input::FeedTouchBegan(kPinchFingerB, pinch_.centre + offset);
    } else {
        engine::Input::FeedTouchMoved(kPinchFingerA, pinch_.centre - offset);
        engine::Input::FeedTouchMoved(kPinchFingerB, pinch_.centre + offset);
    }
}

void SdlInput::MovePinch(float span) {
    if (!pinch_.active) return;
    pinch_.span = span;
    FeedPinchFingers(false);
}

// pinchButton_ is left to the caller. If a real finger ends a drag pinch, the button's later
// release finds no pinch and just clears pinchButton_.
void SdlInput::EndPinch() {
    if (!pinch_.active) return;
    // Canceled rather than ended: a made-up finger must never click what lies under it.
    engine::Input::FeedTouchCanceled(kPinchFingerA);
    engine::Input::FeedTouchCanceled(kPinchFingerB);
    pinch_ = Pinch{};
}

// Plays at most one queued step per call. Zooming in by two steps takes three frames: fingers down
// at 60, then 160, then 260.
void SdlInput::StepWheel() {
    const int direction = wheelSteps_ > 0 ? 1 : -1;
    const float room = static_cast<float>(engine::Screen::width()) - 2.0f;
    if (!pinch_.active) {
        // The fingers go down this frame and move from the next, so the camera sees every step
        // as a whole move. Over a widget the wheel is the widget's (a scroll view's), not a zoom.
        const float start =
            direction > 0 ? kWheelSpreadStartSpan
                          : std::min(room, kWheelSpreadStartSpan + kWheelCloseStartSteps * kPixelsPerWheelStep);
        // A refused start throws away the whole queue, so old steps cannot zoom later once the
        // pointer has moved elsewhere.
        if (!StartPinch(PinchSource::Wheel, pendingPinchCentre_, start)) wheelSteps_ = 0;
        return;
    }
    if (pinch_.source != PinchSource::Wheel) {
        wheelSteps_ = 0;  // a drag pinch has the fingers
        return;
    }
    // A closing pinch runs 360, 260, 160, 60; the next step would give -40, so the fingers lift
    // with that step still queued, and the following frame puts them down at 360 again.
    const float span = pinch_.span + static_cast<float>(direction) * kPixelsPerWheelStep;
    if (span < kMinimumPinchSpan || span > room) {
        // The fingers ran out of room: they lift, and the next frame starts afresh. A screen too
        // small for even one step from the start drops the step rather than trying forever.
        if (pinch_.moves == 0) wheelSteps_ -= direction;
        EndPinch();
        return;
    }
    MovePinch(span);
    ++pinch_.moves;
    wheelSteps_ -= direction;
    pinch_.idleFrames = 0;
}

// Takes one branch a frame. Wheel steps go first and leave pendingPinch_ waiting; idle frames are
// counted only when neither has anything to play.
void SdlInput::EndOfEvents() {
    if (wheelSteps_ != 0) {
        StepWheel();
    } else if (pendingPinch_ != 0.0f) {
        // Unlike a wheel step, a touchpad pinch starts and moves in the same frame: from 200, a
        // change of 54 gives 254. If the start is refused or a drag has the fingers, the change is
        // dropped.
        const bool started = pinch_.active || StartPinch(PinchSource::Wheel, pendingPinchCentre_);
        if (started && pinch_.source == PinchSource::Wheel) {
            MovePinch(std::max(pinch_.span + pendingPinch_, kMinimumPinchSpan));
            pinch_.idleFrames = 0;
        }
        pendingPinch_ = 0.0f;
    } else if (pinch_.active && pinch_.source == PinchSource::Wheel) {
        // The count restarts at every move, so the fingers lift on the fifteenth quiet frame in a
        // row.
        if (++pinch_.idleFrames >= kWheelPinchIdleFrames) EndPinch();
    }
}

void SdlInput::ReleaseAll() {
    engine::Input::CancelAll();
    // This must come before the flags and fingers_ are cleared, since they tell whether the
    // overlay holds anything to cancel.
    if (overlay_ && (leftToOverlay_ || std::any_of(fingers_.begin(), fingers_.end(), [](const auto& f) { return f.second.second; })))
        overlay_->PointerCancel();
    leftToGame_ = false;
    leftToOverlay_ = false;
    pinchButton_ = -1;
    // Reset without EndPinch, as CancelAll has already dealt with the engine's side.
    pinch_ = Pinch{};
    pendingPinch_ = 0.0f;
    wheelSteps_ = 0;
    fingers_.clear();
}

}  // namespace frontend
