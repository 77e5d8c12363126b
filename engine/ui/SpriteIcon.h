#pragma once

#include <cstdint>

namespace engine {

// The picture a sprite is drawn as. The game says it explicitly when it registers the sprite;
// the frontend looks it up and never reads names. `Shape` draws the sprite's own outline,
// colours and label.
enum class SpriteIcon : std::uint8_t {
    Shape,
    Coin,
    Gem,
    Face,  // a face with the sprite's `expression`
    ToggleOn,
    ToggleOff,
    Gate,        // an entrance arch with a sign
    ShrineGate,  // a red two-beamed shrine gate
    Lantern,     // a round red paper lantern
    Cactus,      // a cactus in a pot
    Lock,
    Video,
    Wheel,
    Speed,
    Energy,
    Star,
    Shop,
    Settings,
    Close,
    Notice,
    Heart,
    Check,
    ArrowRight,
    ArrowLeft,
    ArrowUp,
    ArrowDown,
    Sound,
    SoundMuted,
    Tap,
    Food,
    Ticket,
    Clock,
    Gift,
    Pin,
    Double,
};
inline constexpr int kSpriteIconCount = static_cast<int>(SpriteIcon::Double) + 1;

// The expression of a face picture (SpriteIcon::Face, or SpriteShape::Face).
enum class FaceExpression : std::uint8_t {
    Happy,
    Laugh,
    Sad,
    Angry,
    Love,
    Surprised,
    Neutral,
    Sleepy,
    Hungry,
    Cool,
    Money,
    Wink,
};
inline constexpr int kFaceExpressionCount = static_cast<int>(FaceExpression::Wink) + 1;

}  // namespace engine
