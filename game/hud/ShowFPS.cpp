/*
 * Builds its own canvas and label, counts frames in Update, and turns the count into a rate
 * whenever a real-time period ends. The label shows 0 until the first period is over.
 */
#include "game/hud/ShowFPS.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/NumberFormat.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void ShowFPS::Start() {
    m_FpsNextPeriod = static_cast<float>(engine::Time::realtimeSinceStartup()) + fpsMeasurePeriod;

    // The readout is measured in screen pixels, so its canvas does not scale with the screen.
    engine::Canvas& canvas = engine::DefaultControls::CreateCanvas("ShowFPSCanvas", 1000);
    if (auto* scaler = canvas.GetComponent<engine::CanvasScaler>()) {
        scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
        scaler->scaleFactor = 1.0f;
    }
    engine::Text& text = engine::DefaultControls::CreateText("FPS", &canvas.gameObject(), "", 50, {100, 50});
    text.raycastTarget = false;
    text.alignment = engine::TextAnchor::UpperLeft;
    text.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    text.color = engine::Color::white();
    engine::RectTransform& rect = text.rectTransform();
    // Anchor and pivot are both the top-left corner, so the position below is measured from there,
    // with negative y going down.
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({25, -50});
    canvas_ = &canvas.gameObject();
    label_ = &text;
}

void ShowFPS::Update() {
    m_FpsAccumulator++;
    if (engine::Time::realtimeSinceStartup() > m_FpsNextPeriod) {
        // Frames divided by the period's length: 31 frames in 0.5 s give 62. The cast drops any
        // fraction.
        m_CurrentFps = static_cast<int>(static_cast<float>(m_FpsAccumulator) / fpsMeasurePeriod);
        m_FpsAccumulator = 0;
        // The end moves on by a fixed period, not from the current time, so a frame that comes
        // late does not shift the later periods.
        m_FpsNextPeriod += fpsMeasurePeriod;
    }
    if (label_) label_->text = engine::NumberFormat::Composite(display, {m_CurrentFps});
}

// The canvas is an object of its own, so it has to be destroyed explicitly along with the readout.
void ShowFPS::OnDestroy() {
    if (canvas_) engine::GameObject::Destroy(canvas_.get());
}

}  // namespace game
