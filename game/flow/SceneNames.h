#pragma once

namespace game {

// The names the game's scenes load by. They live here, below the scene builders, so the game's
// own topics (the intro going on to the park, a save import reloading it) and the apps name a
// scene without including the builders.
inline constexpr const char* kIntroSceneName = "Intro";
inline constexpr const char* kParkSceneName = "BehaviourTest";
// The scene a run starts with.
inline constexpr const char* kFirstSceneName = kIntroSceneName;

}  // namespace game
