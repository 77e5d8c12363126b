#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

// A number text that counts up or down to each new value instead of jumping to it.
class NumberCounter : public engine::Component {
public:
    engine::Text* text = nullptr;       // the text on the same object, found when created
    int countFPS = 30;                  // text updates per second while counting
    float duration = 1.0f;              // s, nominal length of one count
    std::string numberFormat = "N0";    // format of the shown number: grouped digits, no decimals

    int value() const { return _value; }
    // Counts from the stored value to `newValue`, then stores it.
    void setValue(int newValue);

    // Counts the text from the stored value to `newValue` (the stored value stays).
    void UpdateText(int newValue);
    // Stores `newValue` without touching the text.
    void SetDirectValue(int newValue) { _value = newValue; }

    void Awake() override;

    int _value = 0;

private:
    engine::Routine CountText(int newValue, int previousValue);

    engine::CoroutineHandle countingCoroutine_;
};

}  // namespace game
