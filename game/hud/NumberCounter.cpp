/*
 * Animates a number text from the stored value to a new one in whole steps, one step per wait.
 * setValue starts the count and then stores the target, so a count that interrupts another starts
 * from the earlier target, not from the number on screen.
 */
#include "game/hud/NumberCounter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/NumberFormat.h"
#include "engine/ui/Text.h"

namespace game {

void NumberCounter::Awake() { text = GetComponent<engine::Text>(); }

void NumberCounter::setValue(int newValue) {
    // The count takes _value as its start, so it has to begin before the new value is stored;
    // otherwise start and target would be equal and nothing would be shown.
    UpdateText(newValue);
    _value = newValue;
}

void NumberCounter::UpdateText(int newValue) {
    if (countingCoroutine_) StopCoroutine(countingCoroutine_);
    countingCoroutine_ = StartCoroutine(CountText(newValue, _value));
}

engine::Routine NumberCounter::CountText(int newValue, int previousValue) {
    if (previousValue == newValue) co_return;
    const float frames = duration * static_cast<float>(countFPS);
    const float exactStep = static_cast<float>(newValue - previousValue) / frames;
    // A count without frames (no duration or no rate) jumps straight to the value.
    int stepAmount = newValue - previousValue;
    // Rounding away from zero keeps the step from being 0, which would never end the loop: 0 to
    // 100 in 30 frames gives 3.33, so steps of 4 and 25 updates, the clamp below stopping any
    // overshoot.
    if (frames > 0.0f && std::isfinite(exactStep))
        stepAmount = static_cast<int>(newValue >= previousValue ? std::ceil(exactStep) : std::floor(exactStep));
    const float wait = countFPS > 0 ? 1.0f / static_cast<float>(countFPS) : 0.0f;

    int shown = previousValue;
    while (shown != newValue) {
        shown += stepAmount;
        shown = newValue >= previousValue ? std::min(shown, newValue) : std::max(shown, newValue);
        if (text) text->text = engine::NumberFormat::Format(shown, numberFormat);
        co_await engine::WaitForSeconds{wait};
    }
}

}  // namespace game
