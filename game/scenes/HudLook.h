#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/ui/Color.h"
#include "engine/ui/Text.h"
#include "game/hud/LuckyWheel.h"
#include "game/scenes/HudLayout.h"
#include "game/scenes/WidgetKit.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

// The HUD's look: its colours, its sprites and the widgets it is made of (pictures, icons,
// bold labels, buttons, popup windows). Internal to game/scenes.
namespace game {
class UIManager;
}  // namespace game

namespace game::hud_look {

using namespace widget_kit;
using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;

namespace palette {
inline constexpr Color bar = Color::FromBytes(28, 36, 66, 225);
inline constexpr Color chip = Color::FromBytes(14, 20, 42, 210);
inline constexpr Color gold = Color::FromBytes(255, 212, 64);
inline constexpr Color gem = Color::FromBytes(96, 222, 255);
// Deep enough that white captions read at 4.5 : 1 or better.
inline constexpr Color green = Color::FromBytes(30, 128, 50);
inline constexpr Color orange = Color::FromBytes(196, 84, 0);
inline constexpr Color purple = Color::FromBytes(120, 64, 200);
inline constexpr Color teal = Color::FromBytes(0, 122, 122);
inline constexpr Color red = Color::FromBytes(232, 58, 58);
inline constexpr Color cream = Color::FromBytes(255, 248, 234);
inline constexpr Color card = Color::FromBytes(255, 236, 204);
inline constexpr Color ink = Color::FromBytes(60, 44, 32);
inline constexpr Color dim = Color::FromBytes(0, 0, 0, 160);
inline constexpr Color white = Color::white();
inline constexpr Color zone[kHudZoneCount] = {Color::FromBytes(50, 90, 200), Color::FromBytes(190, 40, 60),
                                       Color::FromBytes(150, 95, 0), Color::FromBytes(30, 125, 55)};
inline constexpr Color segment[LuckyWheel::kSegmentCount] = {
    Color::FromBytes(255, 196, 58), Color::FromBytes(150, 205, 255), Color::FromBytes(255, 140, 64),
    Color::FromBytes(185, 160, 250), Color::FromBytes(84, 200, 120), Color::FromBytes(250, 150, 190)};
}  // namespace palette

namespace sprite {
inline constexpr const char* panel = "Sprites/HUD/panel";
inline constexpr const char* circle = "Sprites/HUD/circle";
inline constexpr const char* coin = "Sprites/HUD/coin";
inline constexpr const char* gem = "Sprites/HUD/gem";
inline constexpr const char* star = "Sprites/HUD/star";
inline constexpr const char* x2 = "Sprites/HUD/x2";
inline constexpr const char* rocket = "Sprites/HUD/rocket";
inline constexpr const char* ad = "Sprites/HUD/ad";
inline constexpr const char* clock = "Sprites/HUD/clock";
inline constexpr const char* pointer = "Sprites/HUD/pointer";
inline constexpr const char* close = "Sprites/HUD/close";
inline constexpr const char* ring = "Sprites/HUD/ring";
inline constexpr const char* gear = "Sprites/HUD/gear";
}  // namespace sprite

// The HUD's pictures are drawn white and tinted by their widgets, so one shape serves every colour.
void RegisterSprites();

Image& Picture(const std::string& name, GameObject& parent, glm::vec2 size, Color color,
               const char* path = sprite::panel);

// A picture that never takes a touch (icons and decorations over buttons).
Image& Icon(const std::string& name, GameObject& parent, glm::vec2 size, const char* path, Color color = palette::white);

Text& Label(const std::string& name, GameObject& parent, const std::string& text, int fontSize, glm::vec2 size,
            Color color = palette::white, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

Button& MakeButton(const std::string& name, GameObject& parent, const std::string& caption, glm::vec2 size,
                   Color color, int fontSize = 44, const char* path = sprite::panel);

Text& Caption(Button& button);

// Places a button's caption in a box of its own, clear of the badges beside it.
Text& PlaceCaption(Button& button, glm::vec2 position, glm::vec2 size);

// A full-screen dimmer that holds a popup and swallows the touches behind it.
GameObject& PopupRoot(const std::string& name, GameObject& parent);

// A popup's note: a card `size` large at `position` from the top of `window`, and on it a text in
// ink that wraps and shrinks to fit (from `fontSize` down to `smallest`), 20 pixels inside the
// card's sides and 10 inside its top and bottom. The card is the text's parent.
Text& NoteCard(const std::string& cardName, const std::string& textName, GameObject& window, glm::vec2 size,
               float position, int fontSize, int smallest);

// A tap on `button` shows `popup` (or hides it, `show` false) with the popup sound; without a
// popup only the sound plays.
void ShowPopupOnClick(Button& button, GameObject* popup, bool show, UIManager& ui);

// A popup window: a cream card with a ribbon title and a close button in its corner.
GameObject& Window(const std::string& name, GameObject& parent, glm::vec2 size, const std::string& title,
                   Button*& closeButton, const std::string& closeName);

}  // namespace game::hud_look
