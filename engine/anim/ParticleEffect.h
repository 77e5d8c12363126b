#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/AnimatedComponent.h"
#include "engine/anim/EffectStyle.h"
#include "engine/core/Event.h"

namespace engine {

// A particle of a ParticleEffect; the frontend derives where it is and how it looks from its
// age and its seed.
struct Particle {
    float age = 0.0f;       // seconds since emitted
    float lifetime = 1.0f;  // seconds it lives
    std::uint32_t seed = 0; // stable per particle: direction, size, colour
};

// A timed burst of particles (a level-up sparkle, the end-of-walk puff): emits for `duration`
// seconds (again and again when `loop`), each particle living `startLifetime`. Playing while it
// emits or any particle lives. Advanced by the AnimationSystem in game time unless
// `useUnscaledTime`; the frontend draws `particles()`.
class ParticleEffect final : public AnimatedComponent {
public:
    enum class StopAction { None, Disable, Destroy };  // what happens to the object when it has stopped

    float duration = 1.0f;       // seconds of emission per cycle
    bool loop = false;
    bool playOnAwake = true;     // starts by itself on its first update
    float startLifetime = 1.0f;  // seconds
    float emissionRate = 10.0f;  // particles per second while emitting
    int burstCount = 0;          // particles emitted at once at the start of each cycle
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    StopAction stopAction = StopAction::None;
    std::uint32_t randomSeed = 1;
    ParticleStyle style = ParticleStyle::Confetti;  // how the frontend draws the particles

    void Play();
    // Stops emitting; the living particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Pause() { paused_ = true; }
    void Clear() { particles_.clear(); }

    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return emitting_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_; }
    float time() const { return static_cast<float>(time_); }  // seconds into the current cycle
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Raised when it has stopped: emission over and the last particle gone.
    Event<ParticleEffect> stopped;

    void Tick(float deltaTime, float unscaledDeltaTime) override;

private:
    void Emit(int count);
    void Finished();

    std::vector<Particle> particles_;
    double time_ = 0.0;
    double emitCarry_ = 0.0;  // fraction of a particle owed by the emission rate
    std::uint32_t emitted_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    bool firstUpdateDone_ = false;
    bool stopPending_ = false;  // stopped by Stop(clear): report it on the next update
};

}  // namespace engine
