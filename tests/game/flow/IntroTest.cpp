/*
 * Plays three faulty videos through the intro, one table row at a time in a fresh engine, and
 * checks that the next scene still becomes active. Each pass registers that scene, builds a video
 * and an intro that points to it, runs frames up to the row's deadline, then looks at the active
 * scene, the log and two time settings.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/VideoPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/flow/Intro.h"

using namespace game;

namespace {

constexpr const char* kNextScene = "IntroTestNext";

// A video that misbehaves in one way, and how long the intro may hold the player because of it.
struct BrokenVideo {
    const char* what;
    std::string clip;
    double length;
    double prepareTime;
    bool looping;
    double latestSeconds;  // real time by which the next scene must be loaded
    const char* logged;
};

TEST(Intro, BrokenVideosNeverHoldThePlayer) {
    for (const BrokenVideo& c : {
             // Each deadline sits a little past the limit it tests: the looping clip prepares for
             // 0.1 s and is cut off after 3 s of play, about 3.1 s against 3.3.
             BrokenVideo{"no clip", "", 0.0, 0.1, false, 0.2, "Intro video failed: "},
             BrokenVideo{"never ready", "intro", 3.0, 1e9, false, 5.2, "Intro video was not ready after 5 s"},
             BrokenVideo{"loops forever", "intro", 1.0, 0.1, true, 3.3, "Intro video still playing after 3 s"},
         }) {
        engine::Engine engine;
        engine::SceneManager::RegisterScene(kNextScene, [](engine::Scene&) {});
        engine::SceneManager::CreateScene("Intro");
        engine::VideoPlayer& video = engine::GameObject::Create("video").AddComponent<engine::VideoPlayer>();
        video.playOnAwake = false;
        video.clip = c.clip;
        video.length = c.length;
        video.prepareTime = c.prepareTime;
        video.isLooping = c.looping;
        Intro& intro = engine::GameObject::Create("intro").AddComponent<Intro>();
        intro.videoPlayer = &video;
        intro.nextSceneName = kNextScene;

        // Capture starts before the frames run, because the expected warning is logged during
        // them.
        engine::LogCapture log;
        engine.RunSeconds(c.latestSeconds);
        EXPECT_EQ(engine::SceneManager::activeSceneName(), kNextScene) << c.what;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.logged)) << c.what;
        EXPECT_TRUE(engine::Time::runInBackground());
        EXPECT_EQ(engine::Time::targetFrameRate(), 30);
    }
}

}  // namespace
