/*
 * Gives a guest a random skin each time it is enabled and shows emojis in a bubble above its
 * visit's events. The emote methods draw against a percentage, then Show picks a sprite and
 * ActiveEmote_New animates the bubble. Disabling the guest hides the skin and stops the bubble, so
 * a reused guest starts afresh.
 */
#include "game/park/RandomSkin.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Resources.h"

namespace game {

namespace {
constexpr float kScaleSeconds = 0.25f;
constexpr float kAppearDelay = 1.0f;  // seconds after stepping out of the vehicle
constexpr float kFinishDelay = 4.0f;  // seconds after paying at the stall
constexpr float kStaySeconds = 1.0f;
}  // namespace

engine::GameObject* RandomSkin::Bubble() const {
    return chatLayer ? &chatLayer->gameObject() : nullptr;
}

void RandomSkin::Awake() {
    emoteList_ = engine::Resources::LoadAll<engine::Sprite>("Sprites/Emoji");
    if (engine::GameObject* bubble = Bubble()) {
        // The opening tween grows from the current scale, so the bubble has to rest at zero.
        bubble->transform().localScale = glm::vec3(0.0f);
        bubble->SetActive(false);
    }
}

void RandomSkin::OnEnable() {
    if (currentSkin) currentSkin->SetActive(false);
    currentSkin = nullptr;
    if (skins.empty()) return;
    // The upper bound is exclusive: three skins give an index from 0 to 2.
    currentSkin = skins[engine::Random::Range(0, static_cast<int>(skins.size()))];
    if (currentSkin) currentSkin->SetActive(true);
}

void RandomSkin::OnDisable() {
    ResetSkin();
    if (engine::GameObject* bubble = Bubble()) {
        // A bubble still opening or closing would otherwise finish on the guest's next visit.
        engine::Tween::Kill(bubble->transform());
        bubble->transform().localScale = glm::vec3(0.0f);
        bubble->SetActive(false);
    }
}

void RandomSkin::ResetSkin() {
    if (currentSkin) currentSkin->SetActive(false);
    currentSkin = nullptr;
}

bool RandomSkin::Draw() const {
    // The rate is a percentage: at 30, a draw of 12.5 shows an emote and one of 62 doesn't.
    return engine::Random::Range(0.0f, 100.0f) <= emoteActivateRate;
}

void RandomSkin::FirstAppearEmote(bool haveSeat) {
    if (!Draw()) return;
    Show(haveSeat ? emoteList_ : notSastisfiedEmote, kAppearDelay);
}

void RandomSkin::WaitingEmote() {
    if (!Draw()) return;
    Show(emoteList_, kAppearDelay);
}

void RandomSkin::FinishEmote(bool forceEmote) {
    // A forced emote skips the draw altogether, so it also takes no number from the random stream.
    if (!forceEmote && !Draw()) return;
    Show(emoteList_, kFinishDelay);
}

void RandomSkin::Show(const SpriteList& from, float delay) {
    // The sprite lists are template data; a template without emojis simply shows none.
    if (from.empty()) return;
    const auto& sprite = from[engine::Random::Range(0, static_cast<int>(from.size()))];
    if (emoji) emoji->sprite = sprite;
    ActiveEmote_New(kScaleSeconds, delay, kStaySeconds);
}

void RandomSkin::ActiveEmote_New(float animTime, float delay, float uptime) {
    engine::GameObject* bubble = Bubble();
    if (!bubble) return;
    // The bubble is activated at once but stays invisible at zero scale until the delay has
    // passed.
    bubble->SetActive(true);
    engine::Transform& t = bubble->transform();
    // With a delay of 1 s it opens from 1 to 1.25 s, stays until 2.25 s and has closed at 2.5 s.
    // The closing tween is created only when the opening completes, so its own delay is the time
    // the bubble stays up.
    engine::Tween::Scale(t, glm::vec3(1.0f), animTime)
        .SetDelay(delay)
        .SetLink(*bubble)
        .OnComplete([&t, bubble, animTime, uptime] {
            engine::Tween::Scale(t, glm::vec3(0.0f), animTime)
                .SetDelay(uptime)
                .SetLink(*bubble)
                .OnComplete([bubble] { bubble->SetActive(false); });
        });
}

}  // namespace game
