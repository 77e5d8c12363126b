/*
 * Spins a wheel for a set time while slowing it, then draws a prize by weight and snaps the wheel
 * to that prize's angle. Start sums the weights the draw relies on, and Update runs the spin and
 * schedules the draw. The angle at which the wheel coasts to a stop has no influence on the
 * result.
 */
#include "game/hud/WheelOfFortune.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace game {

float WheelOfFortune::Draw(float min, float max) {
    return random ? random->Range(min, max) : engine::Random::Range(min, max);
}

void WheelOfFortune::Start() {
    totalProbability = 0;
    prizeCumulativeProbabilities.clear();
    for (float probability : prizeProbabilities) {
        totalProbability += probability;
        prizeCumulativeProbabilities.push_back(totalProbability);
    }
}

void WheelOfFortune::Update() {
    const float dt = engine::Time::deltaTime();
    if (isSpinning) {
        if (wheel) {
            const glm::quat turn = glm::angleAxis(glm::radians(spinSpeed * dt), glm::vec3(0.0f, 0.0f, -1.0f));
            wheel->localRotation = wheel->localRotation.get() * turn;
        }
        spinTime += dt;
        if (spinTime >= spinDuration) {
            isSpinning = false;
            spinTime = 0;
            Invoke("DetermineSelectedPrize", spinStopDelay, [this] { DetermineSelectedPrize(); });
        } else {
            // Held at 0 so the wheel can't turn backwards; spinDuration, not the speed, ends the
            // spin.
            spinSpeed = std::max(spinSpeed - spinDeceleration * dt, 0.0f);
        }
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Space) && !isSpinning) {
        if (wheel) wheel->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        SpinWheel();
    }
}

void WheelOfFortune::SpinWheel() {
    isSpinning = true;
    spinSpeed = Draw(kMinSpinSpeed, kMaxSpinSpeed);
}

void WheelOfFortune::DetermineSelectedPrize() {
    if (prizeNames.empty() || prizeCumulativeProbabilities.empty()) return;
    const float r = Draw(0.0f, totalProbability);
    int index = 0;
    for (std::size_t i = 0; i < prizeCumulativeProbabilities.size(); ++i) {
        // The first running total to reach r wins: weights 1, 3, 6 give totals 1, 4, 10, so r =
        // 3.5 picks index 1.
        if (prizeCumulativeProbabilities[i] >= r) {
            index = static_cast<int>(i);
            break;
        }
    }
    // If there are more weights than names, the surplus ones fall to the last name.
    index = std::min(index, static_cast<int>(prizeNames.size()) - 1);
    selectedPrize = index;
    // With 8 names, index 2 gives 360 - 45 * 2 = 270 degrees.
    const float angle = 360.0f - (360.0f / static_cast<float>(prizeNames.size())) * static_cast<float>(index);
    if (wheel) wheel->SetEulerAngles({0.0f, 0.0f, angle});
    engine::Log::Info("Selected Prize: " + prizeNames[static_cast<std::size_t>(index)]);
}

}  // namespace game
