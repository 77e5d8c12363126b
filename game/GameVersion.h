#pragma once

namespace game {
// Version of the game code, shown by the simulator and the window title.
inline constexpr const char* kGameVersion = "0.1.0";
const char* GameVersion();
}  // namespace game
