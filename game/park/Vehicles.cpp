/*
 * Chains one drive to the next: playAnim picks random times and a body and starts a tween, whose
 * completion hides the body and calls playAnim again.
 */
#include "game/park/Vehicles.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace game {

void Vehicles::Start() {
    playAnim();
}

void Vehicles::playAnim() {
    const float delay = engine::Random::Range(minDelay, maxDelay);
    const float duration = engine::Random::Range(minMoveTime, maxMoveTime);
    randomSkin();
    if (!mainObj || !startPos || !endPos) return;
    mainObj->SetPosition(startPos->position());
    engine::Tween::Move(*mainObj, endPos->position(), duration)
        .SetDelay(delay)
        .SetLink(mainObj->gameObject())
        .OnComplete([this] {
            resetSkin();
            playAnim();
        });
}

void Vehicles::randomSkin() {
    if (currSkin) currSkin->SetActive(false);
    currSkin = nullptr;
    if (vehicleList.empty()) return;
    // Relies on Range leaving out its upper bound: with three bodies the index is 0, 1 or 2.
    currSkin = vehicleList[engine::Random::Range(0, static_cast<int>(vehicleList.size()))];
    if (currSkin) currSkin->SetActive(true);
}

void Vehicles::resetSkin() {
    if (currSkin) currSkin->SetActive(false);
    currSkin = nullptr;
}

void Vehicles::OnDisable() {
    // Stopping the move also breaks the chain, since the next drive starts from its completion
    // callback.
    if (mainObj) engine::Tween::Kill(*mainObj, false);
    resetSkin();
}

}  // namespace game
