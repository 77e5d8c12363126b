/*
 * Holds back bought decorations and shows them together later. The caller owns the queue and
 * passes it to both functions: purchases add to it, and building it empties it.
 */
#include "game/progression/DecorationQueue.h"

#include <algorithm>

#include <glm/vec3.hpp>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "game/services/SoundEvents.h"
#include "game/services/UiSound.h"

namespace game {
namespace {

constexpr float kDecorScaleInSeconds = 0.5f;  // a bought decoration's scale-in

}  // namespace

void QueueBoughtDecoration(std::vector<engine::GameObject*>& queue, const std::vector<engine::GameObject*>& decorList,
                           int index, int lvl) {
    // The index is checked against the upper end alone, so callers must pass zero or more.
    if (lvl < 2 || index >= static_cast<int>(decorList.size())) return;
    engine::GameObject* decoration = decorList[index];
    if (!decoration || decoration->activeSelf()) return;
    // Two levels bought before the popup closes, say 2 and 3, must not queue the same object
    // twice.
    if (std::find(queue.begin(), queue.end(), decoration) != queue.end()) return;
    queue.push_back(decoration);
}

void BuildQueuedDecorations(std::vector<engine::GameObject*>& queue, bool isInit) {
    // Returning here keeps the sound silent when nothing was bought.
    if (queue.empty()) return;
    for (engine::GameObject* decoration : queue) {
        if (!decoration || decoration->activeSelf()) continue;
        if (isInit) {
            decoration->SetActive(true);
            continue;
        }
        // The callback runs later, so it holds a Ref and tests it in case the object is gone by
        // then.
        engine::Ref<engine::GameObject> target(decoration);
        engine::Tween::Scale(decoration->transform(), glm::vec3(1.0f), kDecorScaleInSeconds)
            .SetLink(*decoration)
            .OnComplete([target] {
                if (target) target->SetActive(true);
            });
    }
    if (!isInit) PlayUiSound(&SoundEvents::decorNotice);
    queue.clear();
}

}  // namespace game
