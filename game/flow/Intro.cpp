/*
 * Runs one coroutine that prepares the intro video, plays it with its sound and then loads the
 * next scene. A missing player, an error, a timeout and a normal end all lead to the same
 * LoadScene call. The error callback only records the failure in videoFailed_ and videoError_; the
 * coroutine reads them while it waits for the video to get ready.
 */
#include "game/flow/Intro.h"

#include "engine/anim/VideoPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/NumberFormat.h"

namespace game {
namespace {

constexpr int kIntroFrameRate = 30;

// The intro has no audio manager of its own; it plays straight through the audio service.
void PlaySoundOnce(const char* eventName, const glm::vec3& position) {
    engine::AudioSystem* audio = engine::AudioSystem::Instance();
    if (!audio) return;
    const engine::EventReference sound = audio->FindEvent(eventName);
    if (!sound.IsNull()) audio->PlayOneShot(sound, position);
}

}  // namespace

void Intro::Start() {
    engine::Time::SetRunInBackground(true);
    engine::Time::SetTargetFrameRate(kIntroFrameRate);
    StartCoroutine(playVideo());
}

// The error handler captures this, so it must not stay subscribed once the component is gone.
void Intro::OnDestroy() { errorConnection_.Disconnect(); }

engine::Routine Intro::playVideo() {
    // The player can be destroyed while the coroutine waits, so the reference is tested again
    // after each wait before it is used.
    engine::Ref<engine::VideoPlayer> video(videoPlayer);
    if (!video) {
        engine::Log::Warning("Intro has no video player; going on to the game");
    } else {
        videoFailed_ = false;
        errorConnection_ = video->errorReceived.Subscribe([this](const std::string& message) {
            videoFailed_ = true;
            videoError_ = message;
        });
        video->Prepare();
        // Unscaled time keeps the limit in real seconds even if the time scale is 0.
        const double prepareStart = engine::Time::unscaledTime();
        while (video && !video->isPrepared() && !videoFailed_ &&
               engine::Time::unscaledTime() - prepareStart < prepareTimeout)
            co_await engine::NextFrame{};

        if (video && video->isPrepared() && !videoFailed_) {
            engine::Log::Info("Done Preparing Video");
            video->Play();
            PlaySoundOnce("introBGM", transform().position());
            engine::Log::Info("Playing Video");
            // A speed of zero or below counts as 1, which keeps the division valid. A 10 s clip at
            // speed 2 gets 10 / 2 + 2 = 7 s with the default overrun.
            const double speed = video->playbackSpeed > 0.0f ? video->playbackSpeed : 1.0;
            const double playLimit = video->length / speed + playOverrun;
            const double playStart = engine::Time::unscaledTime();
            while (video && video->isPlaying() && engine::Time::unscaledTime() - playStart < playLimit)
                co_await engine::NextFrame{};
            if (video && video->isPlaying()) {
                engine::Log::Warning("Intro video still playing after " + engine::NumberFormat::Format(playLimit, "G") +
                                     " s; going on to the game");
                video->Stop();
            }
            engine::Log::Info("Done Playing Video");
        } else if (videoFailed_) {
            engine::Log::Warning("Intro video failed: " + videoError_ + "; going on to the game");
        } else {
            engine::Log::Warning("Intro video was not ready after " + engine::NumberFormat::Format(prepareTimeout, "G") +
                                 " s; going on to the game");
        }
        errorConnection_.Disconnect();
    }
    engine::SceneManager::LoadScene(nextSceneName);
}

}  // namespace game
