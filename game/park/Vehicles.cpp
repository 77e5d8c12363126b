#include "game/park/Vehicles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#if __has_include("engine/anim/Tween.h")
#include "engine/anim/Tween.h"
#define PARK_HAS_TWEEN 1
#endif

namespace game {

void Vehicles::Start() { playAnim(); }

void Vehicles::playAnim() {
    const float delay = engine::Random::Range(minDelay, maxDelay);
    const float duration = engine::Random::Range(minMoveTime, maxMoveTime);
    randomSkin();
    if (!mainObj || !startPos || !endPos) return;
    mainObj->SetPosition(startPos->position());
#ifdef PARK_HAS_TWEEN
    engine::Tween::Move(*mainObj, endPos->position(), duration)
        .SetDelay(delay)
        .SetLink(mainObj->gameObject())
        .OnComplete([this] {
            resetSkin();
            playAnim();
        });
#else
    (void)delay;
    (void)duration;
#endif
}

void Vehicles::randomSkin() {
    if (currSkin) currSkin->SetActive(false);
    currSkin = nullptr;
    if (vehicleList.empty()) return;
    currSkin = vehicleList[engine::Random::Range(0, static_cast<int>(vehicleList.size()))];
    if (currSkin) currSkin->SetActive(true);
}

void Vehicles::resetSkin() {
    if (currSkin) currSkin->SetActive(false);
    currSkin = nullptr;
}

void Vehicles::OnDisable() {
#ifdef PARK_HAS_TWEEN
    if (mainObj) engine::Tween::Kill(*mainObj, false);
#endif
    resetSkin();
}

}  // namespace game
