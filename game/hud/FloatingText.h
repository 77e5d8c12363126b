#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Rect.h"
#include "game/economy/IdleNumber.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// A short-lived gold text over a booth, stall or reward point. The text and its motion belong
// to the template; this places it with a little jitter and removes it after its lifetime.
//
// On the screen it keeps out of the way: a text that would cover another text still up is
// raised above it when it appears (texts of sales close together stack), and while it is under
// a button of the screen's widgets (the HUD) it is not drawn, so no amount peeks out from behind
// a button.
class FloatingText : public engine::Component {
public:
    float destroyTime = 3.0f;                        // seconds of game time before the object goes
    glm::vec3 offset{0.0f, 2.0f, 0.0f};              // added to the local position on the first frame
    glm::vec3 randomizeIntensity{0.5f, 2.0f, 0.0f};  // half-widths of a random extra offset per axis
    float stackStep = 0.3f;                          // metres a text is raised at a time to clear another
    int mostStackSteps = 12;                         // raised at most this many steps

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    // True while the text is drawn (false while it sits under a HUD button).
    bool Shown() const;

    // Puts `text` into the first text widget of `object` (itself or a descendant); false when
    // it has none.
    static bool SetFirstText(engine::GameObject& object, const std::string& text);
    // Puts the display text of an amount of gold there (AmountText).
    static bool SetAmount(engine::GameObject& object, IdleNumber amount);
    // An amount of gold as it rises over a seller: whole below 1K ("566", never "566.1"; 999.6
    // reads "1K"), the usual short form from 1K on ("1.5K").
    static std::string AmountText(IdleNumber amount);

    // The rectangle the text covers on the screen; none when it cannot be placed (no camera,
    // behind it, or no text widget).
    std::optional<engine::Rect> ScreenRect() const;

private:
    std::optional<engine::Rect> RectThisFrame() const;  // ScreenRect, worked out once a frame
    void StackClearOfOthers();

    engine::Ref<engine::Text> text_;
    bool started_ = false;
    mutable std::optional<engine::Rect> rect_;
    mutable std::uint64_t rectFrame_ = 0;
    static inline std::vector<FloatingText*> live_;  // the enabled texts, oldest first
};

}  // namespace game
