/*
 * Feeds touches, mouse and keys through the static Input calls and checks what a component's
 * Update sees in the frames that follow. Run calls one feed before each engine Step, and a probe
 * component turns the input state into one string per frame. Fed events wait for the next frame to
 * begin, and events that would hide a phase from the updates, such as a release straight after a
 * press, are spread over further frames. The input state is shared by all who call Input, so it
 * carries over from one Run to the next unless it is reset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

using namespace engine;

namespace {

// There is no default case, so a compiler can warn about an unhandled phase; the final return
// covers values outside the enumerators.
const char* PhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

// Writes what one frame's updates see: "<finger>:<phase>(x,y)d(dx,dy)" per touch, then the
// left button as H (held), D (down this frame), U (up this frame).
class Probe : public Component {
public:
    std::vector<std::string> frames;
    std::function<void()> duringUpdate;

    void Update() override {
        std::ostringstream s;
        for (const Touch& t : Input::touches())
            s << t.fingerId << ':' << PhaseName(t.phase) << '(' << t.position.x << ',' << t.position.y << ")d("
              << t.deltaPosition.x << ',' << t.deltaPosition.y << ") ";
        // The three letters are independent: a press frame reads "HD", a held frame "H" and a
        // release frame "U" alone.
        s << "L:" << (Input::GetMouseButton(0) ? "H" : "") << (Input::GetMouseButtonDown(0) ? "D" : "")
          << (Input::GetMouseButtonUp(0) ? "U" : "");
        frames.push_back(s.str());
        // Emptying the member before the call makes the hook run once, after this frame's string
        // has been recorded.
        if (duringUpdate) std::exchange(duringUpdate, nullptr)();
    }
};

class InputTest : public ::testing::Test {
public:
    // The engine must exist before the system and the probe's object can be added to it.
    InputTest() {
        engine.emplace();
        engine->AddSystem<InputSystem>(InputSystem::kOrder);
        probe = &GameObject::Create("probe").AddComponent<Probe>();
    }
    // Runs one frame per entry after calling its feed; returns what each frame saw.
    std::vector<std::string> Run(const std::vector<std::function<void()>>& feeds) {
        // Drops the strings of an earlier Run, but not the input state, so a finger or button left
        // down stays down.
        probe->frames.clear();
        for (const auto& feed : feeds) {
            // A null entry in the list is an empty function and stands for a frame without new
            // input.
            if (feed) feed();
            engine->Step(1.0 / 30.0);
        }
        return probe->frames;
    }
    std::optional<Engine> engine;
    // Points into an object held by the engine, so it is valid only as long as that object lives.
    Probe* probe = nullptr;
};

using Frames = std::vector<std::string>;

TEST_F(InputTest, TouchPhasesAcrossFrames) {
    struct Case {
        const char* name;
        std::vector<std::function<void()>> feeds;
        Frames expected;
    };
    // In the first case the lift at (115,120) follows a last position of (110,120), so Ended
    // carries the delta (5,0) itself, without a Moved frame in between.
    const std::vector<Case> cases = {
        {"press, hold, move, hold, lift",
         {[] { Input::FeedTouchBegan(1, {100, 100}); }, nullptr, [] { Input::FeedTouchMoved(1, {110, 120}); }, nullptr,
          [] { Input::FeedTouchEnded(1, {115, 120}); }, nullptr},
         {"1:Began(100,100)d(0,0) L:", "1:Stationary(100,100)d(0,0) L:", "1:Moved(110,120)d(10,20) L:",
          "1:Stationary(110,120)d(0,0) L:", "1:Ended(115,120)d(5,0) L:", "L:"}},
        {"moves between two frames add up",
         {[] { Input::FeedTouchBegan(1, {0, 0}); },
          [] {
              // Both moves fall into one frame, which shows the last position and the whole way
              // from (0,0), so the delta is (12,3) rather than the last step of (7,3).
              Input::FeedTouchMoved(1, {5, 0});
              Input::FeedTouchMoved(1, {12, 3});
          }},
         {"1:Began(0,0)d(0,0) L:", "1:Moved(12,3)d(12,3) L:"}},
        {"a sliding tap between two frames is a press, the slide, then the release",
         {[] {
              // Three events fed at once take three frames. The slide from 50 to 55 is reported as
              // Moved, which leaves Ended with a zero delta; the null feeds supply the frames
              // needed.
              Input::FeedTouchBegan(1, {50, 60});
              Input::FeedTouchMoved(1, {55, 60});
              Input::FeedTouchEnded(1, {55, 60});
          },
          nullptr, nullptr},
         {"1:Began(50,60)d(0,0) L:", "1:Moved(55,60)d(5,0) L:", "1:Ended(55,60)d(0,0) L:"}},
        {"lift and press again with the same finger",
         {[] { Input::FeedTouchBegan(1, {0, 0}); },
          [] {
              // The new press is held back one frame, since both phases belong to finger 1 and
              // Ended has to be seen first.
              Input::FeedTouchEnded(1, {0, 0});
              Input::FeedTouchBegan(1, {30, 30});
          },
          nullptr},
         {"1:Began(0,0)d(0,0) L:", "1:Ended(0,0)d(0,0) L:", "1:Began(30,30)d(0,0) L:"}},
        {"two fingers keep the order they went down in",
         {[] {
              // The higher id goes down first, so sorting by id would fail here. Finger 7 stays
              // listed in its Ended frame and is gone in the next.
              Input::FeedTouchBegan(7, {1, 1});
              Input::FeedTouchBegan(2, {9, 9});
          },
          [] { Input::FeedTouchEnded(7, {1, 1}); }, nullptr},
         {"7:Began(1,1)d(0,0) 2:Began(9,9)d(0,0) L:", "7:Ended(1,1)d(0,0) 2:Stationary(9,9)d(0,0) L:",
          "2:Stationary(9,9)d(0,0) L:"}},
        {"the mouse is finger 0",
         {[] {
              // The position is fed before the button so that the touch begins at (200,300).
              Input::FeedMousePosition({200, 300});
              Input::FeedMouseButton(0, true);
          },
          [] { Input::FeedMousePosition({210, 300}); },
          [] {
              // Release, press and release each get a frame of their own, U, HD, U, and the touch
              // phases of finger 0 keep pace with the button.
              Input::FeedMouseButton(0, false);
              Input::FeedMouseButton(0, true);
              Input::FeedMouseButton(0, false);
          },
          nullptr, nullptr},
         {"0:Began(200,300)d(0,0) L:HD", "0:Moved(210,300)d(10,0) L:H", "0:Ended(210,300)d(0,0) L:U",
          "0:Began(210,300)d(0,0) L:HD", "0:Ended(210,300)d(0,0) L:U"}},
        {"canceled",
         {[] { Input::FeedTouchBegan(4, {1, 2}); }, [] { Input::FeedTouchCanceled(4); }, nullptr},
         {"4:Began(1,2)d(0,0) L:", "4:Canceled(1,2)d(0,0) L:", "L:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one engine, and some end with finger 1 still down; without the reset,
        // the next press of that finger would cancel the old touch first.
        Input::Reset();
        EXPECT_EQ(Run(c.feeds), c.expected);
    }
}

TEST_F(InputTest, EventsFedDuringAFrameWaitForTheNext) {
    // The hook sees no touch and no key right after feeding them, because the state does not
    // change within a frame. It runs in the first frame only, so the second shows a single press.
    probe->duringUpdate = [] {
        Input::FeedTouchBegan(1, {10, 10});
        Input::FeedKey(KeyCode::Space, true);
        EXPECT_EQ(Input::touchCount(), 0);
        EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    };
    Frames seen = Run({nullptr, nullptr});
    EXPECT_EQ(seen, (Frames{"L:", "1:Began(10,10)d(0,0) L:"}));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
}

TEST_F(InputTest, MouseMappingCanBeTurnedOff) {
    // The button itself still reports press and release; only the touch is missing from the
    // strings.
    Input::SetMouseActsAsTouch(false);
    Frames seen = Run({[] { Input::FeedMouseButton(0, true); }, [] { Input::FeedMouseButton(0, false); }});
    EXPECT_EQ(seen, (Frames{"L:HD", "L:U"}));
    // Turning it off while the button is held lifts the finger it made.
    Input::SetMouseActsAsTouch(true);
    // The second frame shows the touch canceled while L stays H, as the real button was never
    // released. The third has the button alone.
    seen = Run({[] { Input::FeedMouseButton(0, true); }, [] { Input::SetMouseActsAsTouch(false); }, nullptr});
    EXPECT_EQ(seen, (Frames{"0:Began(0,0)d(0,0) L:HD", "0:Canceled(0,0)d(0,0) L:H", "L:H"}));
}

// Calls BeginFrame and EndFrame directly instead of stepping the engine, so the state can be read
// between the two.
TEST_F(InputTest, KeysWheelAndFocusLoss) {
    Input::FeedKey(KeyCode::W, true);
    // Wheel feeds within one frame add up: 1 + 2 = 3.
    Input::FeedMouseWheel({0, 1});
    Input::FeedMouseWheel({0, 2});
    Input::FeedTouchBegan(1, {5, 5});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::anyKey());
    EXPECT_EQ(Input::mouseScrollDelta().y, 3.0f);
    // Ends what lasts a single frame, the key-down edge and the wheel delta, while the held key
    // stays held.
    Input::EndFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_EQ(Input::mouseScrollDelta().y, 0.0f);

    // Takes effect at once, without another BeginFrame: W reads as released, and the touch stays
    // listed as Canceled so that it can still be observed.
    Input::CancelAll();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, BadDeviceInputIsLoggedAndHarmless) {
    LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Frames seen = Run({[&] {
                           // The first three feeds each log a warning and create no touch; the
                           // valid press of finger 1 in the same batch still goes through.
                           Input::FeedTouchEnded(9, {1, 1});
                           Input::FeedTouchBegan(2, {nan, 0});
                           Input::FeedMouseButton(7, true);
                           Input::FeedTouchBegan(1, {1, 1});
                       },
                       nullptr, [] { Input::FeedTouchBegan(1, {2, 2}); }, nullptr});
    // Pressing finger 1 again while it is down first cancels the old touch at (1,1); the new one
    // begins at (2,2) a frame later.
    EXPECT_EQ(seen, (Frames{"1:Began(1,1)d(0,0) L:", "1:Stationary(1,1)d(0,0) L:", "1:Canceled(1,1)d(0,0) L:",
                            "1:Began(2,2)d(0,0) L:"}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Input: finger 9 ended but was never down; ignored"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Input: ignored a touch position that is not a finite number"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Input: ignored mouse button 7"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Input: finger 1 began again while down; the earlier touch is canceled"));

    // Only finger 1 is down, so index 5 yields a placeholder with finger -1 and phase Canceled,
    // along with a logged error.
    Touch none = Input::GetTouch(5);
    EXPECT_EQ(none.fingerId, -1);
    EXPECT_EQ(none.phase, TouchPhase::Canceled);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Input.GetTouch: index 5 is out of range; touchCount is 1"));
}

// The reverse of the mouse acting as finger 0: the position of a touch is also readable as the
// mouse position, and remains so after the frame.
TEST_F(InputTest, RealFingerMovesTheMousePosition) {
    Run({[] { Input::FeedTouchBegan(1, {40, 50}); }, [] { Input::FeedTouchMoved(1, {60, 50}); }});
    EXPECT_EQ(Input::mousePosition(), glm::vec2(60, 50));
}

}  // namespace
