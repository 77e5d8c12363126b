/*
 * Runs the life of a particle burst: Play starts a cycle, Tick ages and emits particles, and
 * Finished reports the end once emission is over and no particle is left. Stop lets living
 * particles run out, or with clear drops them and leaves the report to the next Tick. Positions
 * and looks are not computed here; a particle carries only its age, lifetime and seed.
 */
#include "engine/anim/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/BitMix.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

void ParticleEffect::Play() {
    firstUpdateDone_ = true;  // an explicit play replaces the automatic one
    // Playing again before the next Tick cancels the report owed by a clearing Stop.
    stopPending_ = false;
    // Resuming keeps the cycle time and the living particles, and emits no new burst.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (emitting_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0.0;
    emitCarry_ = 0.0;
    Emit(burstCount);
}

void ParticleEffect::Stop(bool clear) {
    firstUpdateDone_ = true;
    emitting_ = false;
    paused_ = false;
    if (clear) {
        particles_.clear();
        if (playing_) {
            playing_ = false;
            stopPending_ = true;
        }
    }
}

void ParticleEffect::Emit(int count) {
    const float life = std::isfinite(startLifetime) && startLifetime > 0.0f ? startLifetime : 0.0f;
    // The counter moves on only for particles really added; those above maxParticles are dropped,
    // not queued.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < std::max(0, maxParticles); ++i)
        particles_.push_back({0.0f, life, MixBits(randomSeed * 0x9e3779b9u + emitted_++)});
}

void ParticleEffect::Tick(float deltaTime, float unscaledDeltaTime) {
    if (!firstUpdateDone_) {
        firstUpdateDone_ = true;
        if (playOnAwake) Play();
    }
    // This comes before the playing_ test because the clearing Stop has already reset that flag.
    if (stopPending_) {
        stopPending_ = false;
        Finished();
        return;
    }
    if (!playing_ || paused_) return;
    const double dt = useUnscaledTime ? unscaledDeltaTime : deltaTime;
    if (!(dt > 0.0)) return;

    // Ageing precedes emission, so new particles are first seen at age 0.
    for (Particle& p : particles_) p.age += static_cast<float>(dt);
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        const double cycle = std::isfinite(duration) && duration > 0.0f ? duration : 0.0;
        double step = dt;
        // A single cycle emits only for its remaining time: at 0.9 s of 1 s, a 0.3 s frame counts
        // as 0.1 s.
        if (!loop) step = std::min(dt, std::max(0.0, cycle - time_));
        const double rate = std::isfinite(emissionRate) ? std::max(0.0f, emissionRate) : 0.0;
        emitCarry_ += rate * step;
        const int count = static_cast<int>(std::floor(emitCarry_));
        // At 10 per second a 0.25 s step owes 2.5 particles: 2 are emitted and 0.5 is carried
        // over.
        emitCarry_ -= count;
        Emit(count);
        time_ += dt;
        if (time_ + kTimeEpsilon >= cycle) {
            // Without a positive duration even a looping effect ends after its first cycle.
            if (loop && cycle > 0.0) {
                // A huge frame on a tiny cycle bursts a bounded number of times.
                for (int bursts = 0; time_ + kTimeEpsilon >= cycle; ++bursts) {
                    time_ -= cycle;
                    if (bursts < 64) Emit(burstCount);
                }
                time_ = std::max(0.0, time_);
            } else {
                time_ = cycle;
                emitting_ = false;
            }
        }
    }

    if (!emitting_ && particles_.empty()) {
        playing_ = false;
        Finished();
    }
}

void ParticleEffect::Finished() {
    // A stopped handler may destroy this component, so the reference is tested before any member
    // is read again.
    Ref<ParticleEffect> self(this);
    stopped.Invoke();
    if (!self) return;
    if (stopAction == StopAction::Disable)
        gameObject().SetActive(false);
    else if (stopAction == StopAction::Destroy)
        GameObject::Destroy(&gameObject());
}

}  // namespace engine
