/*
 * Turns fed touch, mouse, wheel and key events into a state that holds still while a frame runs.
 * The Feed functions check their input and pass events to Submit, which applies them at once
 * between frames and queues them between BeginFrame and EndFrame. An event also waits when
 * applying it would hide an earlier step of the same finger, button or key, so a quick press and
 * release show up in separate frames. EndFrame clears what lasted one frame and then replays the
 * queue for the next. All of it shares the single InputState behind S().
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

enum class EventKind { TouchBegan, TouchMoved, TouchEnded, TouchCanceled, MousePosition, MouseButton, Wheel, Key };

// One fed event. `id` is the finger id, the mouse button or the key code, by kind.
struct RawEvent {
    EventKind kind;
    int id = 0;
    glm::vec2 position{0.0f};
    bool down = false;
    bool fromMouse = false;  // a touch event made from the left mouse button
};

// Events of one target (a finger, a button, a key, the mouse position) keep their order.
struct Target {
    // Keeps equal ids of different kinds apart: finger 0, mouse button 0 and the mouse position
    // would otherwise block one another in the queue.
    int category;
    int id;
    bool operator==(const Target&) const = default;
};

Target TargetOf(const RawEvent& e) {
    switch (e.kind) {
        case EventKind::TouchBegan:
        case EventKind::TouchMoved:
        case EventKind::TouchEnded:
        case EventKind::TouchCanceled: return {0, e.id};
        case EventKind::MousePosition: return {1, 0};
        case EventKind::MouseButton: return {2, e.id};
        case EventKind::Wheel: return {3, 0};
        case EventKind::Key: return {4, e.id};
    }
    return {5, 0};
}

// Wait asks the caller to keep the event and try again after the next EndFrame; Dropped means it
// has no effect and is forgotten. Wait can still change state: a repeated begin cancels the
// earlier touch.
enum class Outcome { Applied, Wait, Dropped };

struct ButtonState {
    bool held = false;
    bool down = false;  // pressed this frame
    bool up = false;    // released this frame
};

struct InputState {
    // The front element is the finger that drives the mouse position, so removals must keep the
    // order.
    std::vector<Touch> touches;  // in the order they began
    glm::vec2 mousePosition{0.0f};
    glm::vec2 mouseDelta{0.0f};
    glm::vec2 scroll{0.0f};
    std::array<ButtonState, Input::kMouseButtonCount> buttons{};
    std::array<ButtonState, static_cast<std::size_t>(KeyCode::Count)> keys{};
    bool mouseActsAsTouch = true;
    bool inFrame = false;
    // Events not yet applied, oldest first; a target's later events must not overtake its earlier
    // ones here.
    std::vector<RawEvent> pending;
    // The feeding side's own view, so mouse events map to the finger in the order they were fed.
    glm::vec2 fedMousePosition{0.0f};
    bool fedLeftDown = false;
};

InputState& S() {
    static InputState state;
    return state;
}

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The pointer goes into the touches vector, so it holds only until a touch is added or removed.
Touch* FindTouch(int fingerId) {
    for (Touch& t : S().touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// A real finger that is the first on the screen drives the mouse position, as phones do.
void FollowWithMouse(const RawEvent& e, const Touch& touch) {
    InputState& s = S();
    // Compares addresses, so the touch passed in must be the element of s.touches and not a copy.
    // Touches made from the mouse are skipped because the mouse events move the position
    // themselves.
    if (e.fromMouse || s.touches.empty() || &s.touches.front() != &touch) return;
    s.mouseDelta += touch.position - s.mousePosition;
    s.mousePosition = touch.position;
}

// Moves one finger through its phases, at most one visible step at a time where a step could be
// missed. A tap fed between frames begins at once while its end waits; EndFrame makes the touch
// Stationary, the replayed end makes it Ended for the next frame, and the EndFrame after that
// removes it.
Outcome ApplyTouch(const RawEvent& e) {
    InputState& s = S();
    Touch* touch = FindTouch(e.id);
    switch (e.kind) {
        case EventKind::TouchBegan: {
            if (touch) {
                // A touch still in its Began phase is not canceled yet: the new begin waits, finds
                // it Stationary at the replay, cancels it then and waits once more until it is
                // removed.
                if (touch->phase == TouchPhase::Stationary || touch->phase == TouchPhase::Moved) {
                    Log::Warning("Input: finger " + std::to_string(e.id) +
                                 " began again while down; the earlier touch is canceled");
                    touch->phase = TouchPhase::Canceled;
                }
                return Outcome::Wait;  // the old touch has its last frame first
            }
            Touch t;
            t.fingerId = e.id;
            t.position = e.position;
            t.rawPosition = e.position;
            t.phase = TouchPhase::Began;
            s.touches.push_back(t);
            FollowWithMouse(e, s.touches.back());
            return Outcome::Applied;
        }
        case EventKind::TouchMoved:
            if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled)
                return Outcome::Dropped;
            if (touch->phase == TouchPhase::Began) return Outcome::Wait;  // the press is seen where it happened
            // Adds up, so several moves in one frame give the whole distance: from x 10 to 15 and
            // then 18 the delta is 8.
            touch->deltaPosition += e.position - touch->position;
            touch->position = e.position;
            touch->phase = TouchPhase::Moved;
            FollowWithMouse(e, *touch);
            return Outcome::Applied;
        case EventKind::TouchEnded:
            if (!touch) {
                Log::Warning("Input: finger " + std::to_string(e.id) + " ended but was never down; ignored");
                return Outcome::Dropped;
            }
            if (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) return Outcome::Dropped;
            // A finger that moved this frame lifts in the next: a frame that saw the move as
            // an end would lose it for everyone who follows moves (the park's drag).
            if (touch->phase == TouchPhase::Began || touch->phase == TouchPhase::Moved) return Outcome::Wait;
            touch->deltaPosition += e.position - touch->position;
            touch->position = e.position;
            touch->phase = TouchPhase::Ended;
            FollowWithMouse(e, *touch);
            return Outcome::Applied;
        case EventKind::TouchCanceled:
            if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled)
                return Outcome::Dropped;
            // Only a fresh touch holds a cancel back; unlike an end, a cancel takes effect in the
            // same frame as a move.
            if (touch->phase == TouchPhase::Began) return Outcome::Wait;
            touch->phase = TouchPhase::Canceled;
            return Outcome::Applied;
        default: return Outcome::Dropped;
    }
}

// Lets a button change once per frame. Press, release and press fed together show as down in one
// frame, up in the next and down in the third. Repeated presses of a held button, such as key
// repeat, are dropped.
Outcome ApplyButton(ButtonState& b, bool down) {
    if (down) {
        if (b.held) return Outcome::Dropped;
        if (b.up) return Outcome::Wait;
        b.held = true;
        b.down = true;
        return Outcome::Applied;
    }
    if (!b.held) return Outcome::Dropped;
    if (b.down) return Outcome::Wait;
    b.held = false;
    b.up = true;
    return Outcome::Applied;
}

// Indexes buttons and keys by id without a check, so the Feed functions must refuse ids out of
// range beforehand. Mouse positions and wheel steps add up and never wait.
Outcome Apply(const RawEvent& e) {
    InputState& s = S();
    switch (e.kind) {
        case EventKind::MousePosition:
            s.mouseDelta += e.position - s.mousePosition;
            s.mousePosition = e.position;
            return Outcome::Applied;
        case EventKind::MouseButton: return ApplyButton(s.buttons[static_cast<std::size_t>(e.id)], e.down);
        case EventKind::Wheel: s.scroll += e.position; return Outcome::Applied;
        case EventKind::Key: return ApplyButton(s.keys[static_cast<std::size_t>(e.id)], e.down);
        default: return ApplyTouch(e);
    }
}

void Submit(const RawEvent& e) {
    InputState& s = S();
    const Target target = TargetOf(e);
    const bool queuedBefore =
        std::any_of(s.pending.begin(), s.pending.end(), [&](const RawEvent& p) { return TargetOf(p) == target; });
    // The order of the tests matters: Apply changes state, so it may run only outside a frame and
    // when nothing of the same target is queued ahead.
    if (s.inFrame || queuedBefore || Apply(e) == Outcome::Wait) s.pending.push_back(e);
}

void SubmitTouch(EventKind kind, int fingerId, glm::vec2 position, bool fromMouse) {
    RawEvent e{kind, fingerId, position, false, fromMouse};
    Submit(e);
}

bool ValidPosition(glm::vec2 position, const char* what) {
    if (Finite(position)) return true;
    Log::Warning(std::string("Input: ignored a ") + what + " position that is not a finite number");
    return false;
}

// Answer for buttons and keys out of range: not held, not pressed, not released.
const ButtonState kNoButton{};

const ButtonState& Button(int button) {
    if (button < 0 || button >= Input::kMouseButtonCount) return kNoButton;
    return S().buttons[static_cast<std::size_t>(button)];
}

const ButtonState& Key(KeyCode key) {
    auto index = static_cast<std::size_t>(key);
    if (index >= S().keys.size()) return kNoButton;
    return S().keys[index];
}

}  // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = S().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input.GetTouch: index " + std::to_string(index) + " is out of range; touchCount is " +
                   std::to_string(touches.size()));
        return Touch{};
    }
    return touches[static_cast<std::size_t>(index)];
}

// Refers to the live list: EndFrame, or an event fed between frames, can change it, so copy what
// must last longer.
const std::vector<Touch>& Input::touches() { return S().touches; }

glm::vec2 Input::mousePosition() { return S().mousePosition; }
glm::vec2 Input::mousePositionDelta() { return S().mouseDelta; }
bool Input::GetMouseButton(int button) { return Button(button).held; }
bool Input::GetMouseButtonDown(int button) { return Button(button).down; }
bool Input::GetMouseButtonUp(int button) { return Button(button).up; }
glm::vec2 Input::mouseScrollDelta() { return S().scroll; }

bool Input::GetKey(KeyCode key) { return Key(key).held; }
bool Input::GetKeyDown(KeyCode key) { return Key(key).down; }
bool Input::GetKeyUp(KeyCode key) { return Key(key).up; }
// True for as long as something is held, not just in the frame of the press. Mouse buttons count;
// real fingers do not, as they never set a button.
bool Input::anyKey() {
    const InputState& s = S();
    auto held = [](const ButtonState& b) { return b.held; };
    return std::any_of(s.keys.begin(), s.keys.end(), held) || std::any_of(s.buttons.begin(), s.buttons.end(), held);
}

bool Input::mouseActsAsTouch() { return S().mouseActsAsTouch; }

void Input::SetMouseActsAsTouch(bool on) {
    InputState& s = S();
    if (s.mouseActsAsTouch == on) return;
    // A finger made by a held button must not outlive the mapping.
    if (!on && s.fedLeftDown) SubmitTouch(EventKind::TouchCanceled, kMouseFingerId, s.fedMousePosition, true);
    s.mouseActsAsTouch = on;
    // Turning the mapping on while the left button is already held starts a finger at once, at the
    // last fed position.
    s.fedLeftDown = on && Button(0).held;
    if (s.fedLeftDown) SubmitTouch(EventKind::TouchBegan, kMouseFingerId, s.fedMousePosition, true);
}

void Input::FeedTouchBegan(int fingerId, glm::vec2 position) {
    if (ValidPosition(position, "touch")) SubmitTouch(EventKind::TouchBegan, fingerId, position, false);
}

void Input::FeedTouchMoved(int fingerId, glm::vec2 position) {
    if (ValidPosition(position, "touch")) SubmitTouch(EventKind::TouchMoved, fingerId, position, false);
}

void Input::FeedTouchEnded(int fingerId, glm::vec2 position) {
    if (ValidPosition(position, "touch")) SubmitTouch(EventKind::TouchEnded, fingerId, position, false);
}

void Input::FeedTouchCanceled(int fingerId) { SubmitTouch(EventKind::TouchCanceled, fingerId, {}, false); }

void Input::FeedMousePosition(glm::vec2 position) {
    if (!ValidPosition(position, "mouse")) return;
    InputState& s = S();
    // Compared before the stored position is overwritten. The fed position is used because
    // s.mousePosition may lag behind the queue or have been moved by a real finger.
    const bool moved = position != s.fedMousePosition;
    s.fedMousePosition = position;
    Submit(RawEvent{EventKind::MousePosition, 0, position});
    // The window repeats the position with every button event: only a real move moves the finger.
    if (moved && s.mouseActsAsTouch && s.fedLeftDown)
        SubmitTouch(EventKind::TouchMoved, kMouseFingerId, position, true);
}

void Input::FeedMouseButton(int button, bool down) {
    if (button < 0 || button >= kMouseButtonCount) {
        Log::Warning("Input: ignored mouse button " + std::to_string(button));
        return;
    }
    InputState& s = S();
    Submit(RawEvent{EventKind::MouseButton, button, s.fedMousePosition, down});
    // A repeated press or release must not begin or end the mouse finger twice; after CancelAll
    // this also swallows the late release of the left button.
    if (!s.mouseActsAsTouch || button != 0 || down == s.fedLeftDown) return;
    s.fedLeftDown = down;
    SubmitTouch(down ? EventKind::TouchBegan : EventKind::TouchEnded, kMouseFingerId, s.fedMousePosition, true);
}

void Input::FeedMouseWheel(glm::vec2 steps) {
    if (ValidPosition(steps, "wheel")) Submit(RawEvent{EventKind::Wheel, 0, steps});
}

void Input::FeedKey(KeyCode key, bool down) {
    if (key == KeyCode::None || key >= KeyCode::Count) {
        Log::Warning("Input: ignored key code " + std::to_string(static_cast<int>(key)));
        return;
    }
    Submit(RawEvent{EventKind::Key, static_cast<int>(key), {}, down});
}

// Lets go of everything by submitting ordinary cancels and releases, so the usual order and
// waiting hold and the game still sees each release. During a frame they are only queued.
void Input::CancelAll() {
    InputState& s = S();
    std::vector<int> fingers;
    for (const Touch& t : s.touches) fingers.push_back(t.fingerId);
    // Presses still in the queue count too; without them a waiting finger would begin later with
    // nothing to cancel it. Ids are collected first because Submit appends to the queue being
    // read.
    for (const RawEvent& e : s.pending)
        if (e.kind == EventKind::TouchBegan) fingers.push_back(e.id);
    std::sort(fingers.begin(), fingers.end());
    fingers.erase(std::unique(fingers.begin(), fingers.end()), fingers.end());
    for (int finger : fingers) SubmitTouch(EventKind::TouchCanceled, finger, {}, false);
    // Buttons need no such search: a release for one that is not held is simply dropped when
    // applied.
    for (int b = 0; b < kMouseButtonCount; ++b) Submit(RawEvent{EventKind::MouseButton, b, s.fedMousePosition, false});
    std::vector<int> keys;
    for (std::size_t k = 0; k < s.keys.size(); ++k)
        if (s.keys[k].held) keys.push_back(static_cast<int>(k));
    for (const RawEvent& e : s.pending)
        if (e.kind == EventKind::Key) keys.push_back(e.id);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (int k : keys) Submit(RawEvent{EventKind::Key, k, {}, false});
    s.fedLeftDown = false;
}

// From here until EndFrame fed events are only queued, so touches, buttons and keys read the same
// throughout the frame.
void Input::BeginFrame() { S().inFrame = true; }

// Call once the frame's readers are done. One-frame values must be cleared before the replay,
// because what the replay sets belongs to the next frame.
void Input::EndFrame() {
    InputState& s = S();
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // Leaving the Began and Moved phases is what lets waiting moves and ends through in the replay
    // below.
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    for (ButtonState& b : s.buttons) b.down = b.up = false;
    for (ButtonState& k : s.keys) k.down = k.up = false;
    s.mouseDelta = glm::vec2(0.0f);
    s.scroll = glm::vec2(0.0f);
    s.inFrame = false;

    // Replay what waited, in order; a target that has to wait again holds back its later events.
    std::vector<RawEvent> waiting;
    // Emptied first, so events that must wait again can be put back in their old order while the
    // loop reads the copy.
    waiting.swap(s.pending);
    std::vector<Target> blocked;
    for (const RawEvent& e : waiting) {
        const Target target = TargetOf(e);
        // With begin, move and end of one finger queued, the first EndFrame applies the begin and
        // keeps the other two, the second applies the move, the third the end, and the fourth
        // removes the touch.
        if (std::find(blocked.begin(), blocked.end(), target) != blocked.end() || Apply(e) == Outcome::Wait) {
            s.pending.push_back(e);
            blocked.push_back(target);
        }
    }
}

// Also discards queued events, ends any open frame and turns the mouse-to-touch mapping back on.
void Input::Reset() { S() = InputState{}; }

}  // namespace engine
