#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace engine {
class GameObject;
class Slider;
class Transform;
}  // namespace engine

namespace game {

class MyAIPath;

// A service spot at a booth or a stall: one guest at a time is sent here, stands at waitPos
// while a countdown fills the progress bar, and moves on when the countdown ends.
class Stand : public engine::Component {
public:
    using Callback = std::function<void()>;

    // Run once when the running countdown ends; each StartCountDown replaces it.
    Callback OnCountDownFinish;
    engine::Slider* progressSlider = nullptr;  // the countdown bar
    engine::Transform* waitPos = nullptr;      // where the served guest stands, facing its forward
    // The guest holding the spot, from when it is sent here until its countdown ends.
    MyAIPath* guest = nullptr;
    float countDownTimer = 2.0f;             // seconds, length of the running countdown
    engine::GameObject* sliderGO = nullptr;  // the bar's parent, shown only while counting
    float timeRemaining = 0.0f;              // seconds
    bool timerIsRunning = false;

    // Counts `countDownTime` seconds of game time down, then runs `onCountDownFinish`.
    void StartCountDown(float countDownTime, Callback onCountDownFinish);
    bool IsEmptyGuest() const { return guest == nullptr; }
    void SetGuest(MyAIPath* newGuest) { guest = newGuest; }
    MyAIPath* GetGuest() const { return guest; }
    void ClearGuest() { guest = nullptr; }
    engine::Transform* GetWaitPos() const { return waitPos; }
    // Where a guest sent here stands: waitPos, or the spot itself when the scene gave none.
    engine::Transform& StandingPoint() { return waitPos ? *waitPos : transform(); }

    void Start() override;

private:
    engine::Routine CountDown(std::uint64_t run);
    void SetBar(float value);

    // Tells a countdown started earlier that a newer one has taken over.
    std::uint64_t run_ = 0;
};

}  // namespace game
