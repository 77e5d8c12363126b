#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace game {
class InAppPuchasePopup;
class LuckyWheel;
class UIManager;
class WelcomeBack;
struct HudRefs;
}  // namespace game

// The HUD's popups: the welcome back, the lucky wheel and the shop. Internal to game/scenes.
namespace game::hud_look {

using engine::GameObject;

WelcomeBack& BuildWelcomeBack(UIManager& ui, GameObject& root, HudRefs& hud);

LuckyWheel& BuildLuckyWheel(UIManager& ui, GameObject& popup);

InAppPuchasePopup& BuildShop(UIManager& ui, GameObject& popup);

}  // namespace game::hud_look
