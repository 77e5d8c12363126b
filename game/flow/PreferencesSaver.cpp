/*
 * Saves the preferences on the engine's pause and quit events; resuming saves nothing, and the
 * member connections hold both subscriptions.
 */
#include "game/flow/PreferencesSaver.h"

#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"

namespace game {

PreferencesSaver::PreferencesSaver(engine::Engine& engine) {
    paused_ = engine.applicationPausedChanged.Subscribe([](bool paused) {
        if (paused) engine::Preferences::Save();
    });
    quitting_ = engine.quitting.Subscribe([] { engine::Preferences::Save(); });
}

}  // namespace game
