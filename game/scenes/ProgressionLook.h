#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/Color.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/AreaManager.h"
#include "game/scenes/ProgressionLayout.h"
#include "game/scenes/WidgetKit.h"

namespace engine {
class GameObject;
}  // namespace engine

// The upgrade panels' and the navigation's sizes, draw orders and colours. Internal to game/scenes.
namespace game::progression_look {

using namespace widget_kit;
using namespace widget_kit;
using engine::Color;
using engine::DefaultControls;
using engine::GameObject;
using engine::RectTransform;
using engine::Text;

// Draw order: the panels above the park's world canvases and below the HUD's popups; the
// decoration popups and the notice above the HUD bar.
inline constexpr int kPanelSortingOrder = 10;

inline constexpr int kPopupSortingOrder = 40;

inline constexpr float kPanelWidth = 1080.0f;

// Low enough that the HUD's zone marker, just above it, covers nothing.
inline constexpr float kPanelHeight = 540.0f;

inline constexpr glm::vec2 kMainButtonSize{320.0f, 130.0f};

inline constexpr glm::vec2 kSubButtonSize{320.0f, 128.0f};

inline constexpr glm::vec2 kDecorButtonSize{860.0f, 190.0f};

inline constexpr float kNavIconPitch = kFingerSize;             // vertical distance of two zone tabs

inline constexpr float kNavIconWidth = 135.0f;

// The tabs slide on a line this far inside the screen's right edge, so an opened zone's tab
// (-45) ends at the edge and a hidden one (+90) starts there.
inline constexpr float kNavLineX = -22.5f;

inline constexpr float kColumnX[3] = {190.0f, 540.0f, 890.0f};  // from the panel's left edge

// Zone names as the HUD's groups and the decoration notices know them.
inline constexpr const char* kZoneNames[kZoneCount] = {"Gate", "Japan", "China", "Mexico"};

// Player level that opens each zone in the navigation bar.
inline constexpr int kZoneUnlockLevels[kZoneCount] = {1, 1, AreaManager::kChinaLevel, AreaManager::kMexicoLevel};

// Opaque: guests walking behind a panel must not show through its labels.
inline constexpr Color kPanelColor = Color::FromBytes(255, 244, 222);

inline constexpr Color kButtonColor = Color::FromBytes(110, 200, 90);

inline constexpr Color kEvolveColor = Color::FromBytes(240, 170, 40);

inline constexpr Color kDimColor = Color::FromBytes(0, 0, 0, 150);

// A locked row is washed out rather than darkened, so its dark labels keep their contrast.
inline constexpr Color kLockedVeil = Color::FromBytes(236, 232, 226, 220);

inline constexpr Color kLockedInk = Color::FromBytes(150, 40, 30);

inline constexpr Color kMarkColor = Color::FromBytes(230, 50, 50);

void BuildNavigation(ProgressionRefs& refs, GameObject& canvas);

void BuildNewLocationNotice(ProgressionRefs& refs, GameObject& popupCanvas);

}  // namespace game::progression_look
