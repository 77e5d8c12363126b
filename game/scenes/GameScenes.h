#pragma once

namespace game {

// Registers the game's scenes with the engine's scene manager, so they load by name.
void RegisterGameScenes();

// The name of the scene a run starts with.
inline constexpr const char* kFirstSceneName = "Intro";

}  // namespace game
