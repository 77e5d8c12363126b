#pragma once

#include <array>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/progression/GuideProgress.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class AreaManager;
class BestValueBadge;
class GateManager;
class MyButton;

// The first minute's guide. A new player starts with no gold and every button grey, so a hand
// points at the upgrade that is (or will first be) affordable on the panel shown, until the first
// purchase; then, once, at the BEST mark. A one-line tip shows the first time the welcome back,
// the report and a closed area appear. Each step shows once (GuideProgress keeps what was shown
// in the preferences), the Settings "Tips" switch turns the whole guide off, and nothing of it
// ever takes a tap: its pictures are no raycast targets, so a tap under the hand reaches the
// button. A tip goes when the player next touches the screen (the touch still reaches what is
// under it), after kTipSeconds, or when what it speaks of goes.
//
// The hand shows only while a tap at its target's centre would reach that target (no popup over
// it). Sits on the guide's own canvas, above the HUD and under the settings.
class FirstMinuteGuide : public engine::Component {
public:
    using Step = GuideProgress::Step;
    static constexpr float kTipSeconds = 6.0f;   // real seconds a tip stays at most
    static constexpr float kBobSeconds = 0.5f;   // each half of the hand's nudge
    static constexpr float kBobPixels = 24.0f;   // canvas units the hand nudges towards its target
    static constexpr float kLeanDegrees = 25.0f;     // the hand leans in from the side
    static constexpr float kFingertipAcross = 0.22f;  // of the target's width, off its centre
    static constexpr float kFingertipDown = 0.22f;    // of the target's height, under its centre

    static constexpr std::array<const char*, GuideProgress::kStepCount> kTips{
        "Tap an upgrade once it lights up", "BEST: the upgrade that pays most", "CLAIM x3: a short ad triples it",
        "The report shows what to buy next", "Open this area to earn more"};

    // The guide's pictures: the hand (its fingertip at its own position), the tip's pill and text.
    engine::GameObject* hand = nullptr;
    engine::GameObject* tip = nullptr;
    engine::Text* tipText = nullptr;
    // Where each step's tip stands (the tip's anchored position).
    std::array<glm::vec2, GuideProgress::kStepCount> tipPlaces{};
    // What it watches.
    GateManager* gateManager = nullptr;
    BestValueBadge* bestValue = nullptr;
    engine::GameObject* welcomeBackPopup = nullptr;
    engine::GameObject* reportPopup = nullptr;
    std::array<AreaManager*, 3> areas{};

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // The step on the screen now, if any, and what the hand points at (null: no hand).
    std::optional<Step> Showing() const { return showing_; }
    engine::GameObject* HandTarget() const { return handTarget_.get(); }
    // The upgrade button of the panel shown that a new player should buy first: the cheapest
    // affordable one, else the cheapest that can be bought later; null when none is reachable.
    static MyButton* FirstUpgrade(engine::GameObject& panel);

private:
    void Show(std::optional<Step> step, engine::GameObject* target);
    // Whether what the step speaks of is on the screen now (and the hand's target, if it has one).
    bool Present(Step step, engine::GameObject*& target) const;
    // The first step not yet shown whose subject is on the screen.
    std::optional<Step> TipDue(engine::GameObject*& target) const;
    bool Reachable(engine::GameObject& target) const;
    bool Playing() const;
    bool PlayerTouched() const;

    std::optional<Step> showing_;
    engine::Ref<engine::GameObject> handTarget_;
    float shownFor_ = 0.0f;  // real seconds the step on screen has been shown
    float bob_ = 0.0f;
    bool checkedOldSave_ = false;
    engine::ScopedConnection goldConnection_;
};

}  // namespace game
