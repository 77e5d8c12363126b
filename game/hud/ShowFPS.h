#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// A frame-rate readout in the top-left corner of the screen, measured over half-second periods
// of real time.
class ShowFPS : public engine::Component {
public:
    static constexpr float fpsMeasurePeriod = 0.5f;     // s of real time
    static constexpr const char* display = "{0} FPS";

    int m_FpsAccumulator = 0;    // frames counted in the current period
    float m_FpsNextPeriod = 0;   // s of real time at which the current period ends
    int m_CurrentFps = 0;        // the value shown

    // The label, drawn in screen pixels at (25, 50) from the top-left, 100 × 50, font size 50.
    engine::Text* label() const { return label_.get(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> canvas_;
    engine::Ref<engine::Text> label_;
};

}  // namespace game
