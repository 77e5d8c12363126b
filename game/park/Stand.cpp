/*
 * Runs the service countdown of a stand, fills its progress bar and calls back once at the end.
 * StartCountDown stores the state and starts a CountDown coroutine with a fresh run number; a
 * coroutine whose number is no longer current stops.
 */
#include "game/park/Stand.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"

namespace game {

void Stand::Start() {
    if (progressSlider) {
        // The parent is preferred so that what surrounds the bar is shown and hidden with it.
        engine::GameObject* parent = progressSlider->gameObject().parent();
        sliderGO = parent ? parent : &progressSlider->gameObject();
    }
}

void Stand::StartCountDown(float countDownTime, Callback onCountDownFinish) {
    countDownTimer = countDownTime;
    timeRemaining = countDownTime;
    if (sliderGO) sliderGO->SetActive(true);
    OnCountDownFinish = std::move(onCountDownFinish);
    timerIsRunning = true;
    // Without the new number an older coroutine would keep subtracting from the same
    // timeRemaining, and time would run double.
    StartCoroutine(CountDown(++run_));
}

engine::Routine Stand::CountDown(std::uint64_t run) {
    while (timerIsRunning && run == run_) {
        if (timeRemaining > 0.0f) {
            timeRemaining -= engine::Time::deltaTime();
            // With 2 seconds in total and 1.5 left the bar stands at 0.25. A length of zero takes
            // the other branch and never divides.
            SetBar(1.0f - timeRemaining / countDownTimer);
        } else {
            SetBar(0.0f);
            if (sliderGO) sliderGO->SetActive(false);
            timeRemaining = 0.0f;
            // Cleared before the callback, so a countdown started there is not switched off again.
            timerIsRunning = false;
            // A copy: the callback may start the next countdown, which replaces the stored one.
            Callback finished = OnCountDownFinish;
            if (finished) finished();
        }
        co_await engine::NextFrame{};
    }
}

void Stand::SetBar(float value) {
    if (progressSlider) progressSlider->SetValue(value);
}

}  // namespace game
