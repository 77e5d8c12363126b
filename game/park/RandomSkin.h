#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
struct Sprite;
}  // namespace engine

namespace game {

// A guest's look: one body skin picked at random each time the guest is taken from the pool,
// and a speech bubble with an emoji shown at a few moments of the visit.
class RandomSkin : public engine::Component {
public:
    using SpriteList = std::vector<std::shared_ptr<const engine::Sprite>>;

    std::vector<engine::GameObject*> skins;  // body skins; exactly one is shown at a time
    SpriteList notSastisfiedEmote;           // emojis of a guest that found no room
    engine::Canvas* canvas = nullptr;        // the guest's world-space canvas with the bubble
    engine::Image* emoji = nullptr;          // the emoji inside the bubble
    engine::Image* chatLayer = nullptr;      // the bubble; its scale runs between 0 and 1
    float emoteActivateRate = 0.33f;         // an emote shows when a draw in [0, 100] is not above this
    engine::GameObject* currentSkin = nullptr;

    // Every sprite of "Sprites/Emoji", loaded when created.
    const SpriteList& emoteList() const { return emoteList_; }

    // Leaving the vehicle: a happy face when a queue had room, a cross one when none had.
    void FirstAppearEmote(bool haveSeat);
    void WaitingEmote();
    // Leaving the stall; `forceEmote` always shows one (a guest on its way to a sight).
    void FinishEmote(bool forceEmote);
    // Shows the bubble: after `delay` it scales up over `animTime`, stays `uptime`, scales down.
    void ActiveEmote_New(float animTime, float delay, float uptime);
    void ResetSkin();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Draw() const;
    // Puts a random sprite of `from` into the emoji and opens the bubble; nothing when empty.
    void Show(const SpriteList& from, float delay);
    engine::GameObject* Bubble() const;

    SpriteList emoteList_;
};

}  // namespace game
