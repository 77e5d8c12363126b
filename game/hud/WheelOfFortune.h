#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class RandomGenerator;
class Transform;
}  // namespace engine

namespace game {

// A simpler prize wheel kept as a prototype: the Space key spins it, it slows down on its own,
// and a prize is drawn by probability once it has stopped. Nothing in the game uses it.
class WheelOfFortune : public engine::Component {
public:
    engine::Transform* wheel = nullptr;
    std::vector<std::string> prizeNames{"Prize 1", "Prize 2", "Prize 3", "Prize 4", "Prize 5", "Prize 6"};
    std::vector<float> prizeProbabilities{0.1f, 0.2f, 0.15f, 0.25f, 0.1f, 0.2f};
    float totalProbability = 0;
    std::vector<float> prizeCumulativeProbabilities;  // running sums of prizeProbabilities
    bool isSpinning = false;
    float spinDuration = 2.0f;       // s
    float spinSpeed = 0;             // degrees per second
    float spinTime = 0;              // s spun so far
    float spinDeceleration = 100.0f;  // degrees per second²
    float spinStopDelay = 1.0f;      // s between stopping and the prize

    static constexpr float kMinSpinSpeed = 300.0f;  // degrees per second
    static constexpr float kMaxSpinSpeed = 500.0f;

    // Where the draws come from; null uses the engine's generator.
    engine::RandomGenerator* random = nullptr;
    int selectedPrize = -1;  // the last prize drawn

    void Start() override;
    void Update() override;
    void SpinWheel();
    void DetermineSelectedPrize();

private:
    float Draw(float min, float max);
};

}  // namespace game
