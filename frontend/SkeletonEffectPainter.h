#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <imgui.h>

#include "engine/anim/EffectStyle.h"

namespace engine {
class SkeletonGraphic;
}

namespace frontend {

class ScreenProjector;
class SpritePainter;
class TextPainter;

using engine::SkeletonStyle;

// Draws the stand-ins for 2D skeletal animations (engine::SkeletonGraphic) as short animated
// effects in their rectangle, from the animation playing on track 0 and how far it has played.
// The loading screen and the transition cover the whole screen when they have no rectangle.
class SkeletonEffectPainter {
public:
    SkeletonEffectPainter(TextPainter& text, const SpritePainter& sprites) : text_(text), sprites_(sprites) {}

    static SkeletonStyle StyleFor(const engine::SkeletonGraphic& skeleton);

    // `screenSize` in pixels; `time` is real seconds, for what moves without an animation.
    void Draw(ImDrawList& target, const std::vector<engine::SkeletonGraphic*>& skeletons, glm::vec2 screenSize,
              const ScreenProjector* projector, double time);
    std::size_t lastDrawnCount() const { return drawn_; }

private:
    // The effect's box in ImGui space (pixels, y down), or none when it has nowhere to show.
    static std::optional<ImVec4> BoxOf(const engine::SkeletonGraphic& skeleton, SkeletonStyle style, glm::vec2 screenSize,
                                       const ScreenProjector* projector);
    void Loading(ImDrawList& list, ImVec4 box, float seconds);
    void Transition(ImDrawList& list, ImVec4 box, glm::vec2 screenSize, float progress);
    void CoinBurst(ImDrawList& list, ImVec4 box, float progress);
    void Prize(ImDrawList& list, ImVec4 box, float progress, float seconds);
    static void TapRipple(ImDrawList& list, ImVec4 box, float progress);
    static void Sparkle(ImDrawList& list, ImVec4 box, float progress);

    TextPainter& text_;
    const SpritePainter& sprites_;
    std::size_t drawn_ = 0;
};

}  // namespace frontend
