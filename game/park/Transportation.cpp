/*
 * Keeps one vehicle cycling without per-frame code. CallTransportation rolls the load and fires
 * "Come", the OnArrived clip event starts the coroutine that lets guests out, the coroutine ends
 * by firing "Go", and OnReturned schedules the next call. Each step is started by the one before
 * it, while the first call has to come from outside the class. The roll is kept in spawnAmount and
 * skinId so that the later steps can use it.
 */
#include "game/park/Transportation.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/park/MyAIPath.h"
#include "game/park/ObjectsPool.h"
#include "game/park/RandomSkin.h"
#include "game/park/WaitingQueue1.h"

namespace game {

namespace {
constexpr int kLargestSmallBody = 4;    // more guests than this come in a large vehicle
constexpr int kFirstLargeBody = 5;
constexpr int kBodies = 8;
constexpr float kShortestDelay = 0.1f;  // seconds; vehicles never come back to back
}  // namespace

// The gate decoration is sold as more frequent vehicles, so its fraction shortens the delay.
float Transportation::ShortenedDelay(float delay, float fraction) {
    // A delay of 4 s with fraction 0.25 becomes 3 s; a fraction of 1 or more would give zero or
    // less, so the floor of 0.1 s applies.
    return std::max(kShortestDelay, (1.0f - fraction) * delay);
}

void Transportation::Awake() {
    anim = GetComponent<engine::Animator>();
    if (!anim) anim = gameObject().GetComponentInChildren<engine::Animator>(true);
    if (anim) {
        subscribedAnim_ = anim;
        anim->SubscribeEvent(
            "OnArrived", [this] { OnArrived(); }, this);
        anim->SubscribeEvent(
            "OnReturned", [this] { OnReturned(); }, this);
    }
}

void Transportation::OnDestroy() {
    // The animator may go first when the whole vehicle is destroyed.
    if (engine::Animator* a = subscribedAnim_.get()) a->UnsubscribeEvents(this);
}

void Transportation::Trigger(const char* name) {
    if (anim) anim->SetTrigger(name);
}

void Transportation::UpdateFrequency(float newSpeed, float newFreq) {
    if (anim) anim->speed = newSpeed;
    baseFrequency = newFreq;
    // Recomputed from the stored fraction, so a new base delay keeps the decoration bonus. A call
    // already scheduled keeps its old delay.
    currentFrequency = ShortenedDelay(newFreq, frequencyMultiplier);
}

void Transportation::UpdateFrequencyPercentage(float percentage) {
    if (percentage == 0.0f) return;
    frequencyMultiplier = percentage;
    // Starting from the base keeps bonuses from compounding: 0.1 and later 0.2 on 4 s give 3.2 s.
    currentFrequency = ShortenedDelay(baseFrequency, frequencyMultiplier);
}

void Transportation::UpdateMinMaxSpawnAmount(glm::vec2 newMinMax) {
    minMax = newMinMax;
}

void Transportation::AddWaitingQueue(WaitingQueue1* queue) {
    waitQueueList.push_back(queue);
}

void Transportation::CallTransportation() {
    const int fewest = static_cast<int>(minMax.x);
    const int most = static_cast<int>(minMax.y);
    // The upper bound is exclusive, hence the + 1: the default range yields 2, 3 or 4 guests.
    spawnAmount = engine::Random::Range(fewest, most + 1);
    skinId = spawnAmount > kLargestSmallBody ? engine::Random::Range(kFirstLargeBody, kBodies)
                                             : engine::Random::Range(0, kLargestSmallBody + 1);
    if (skinId < static_cast<int>(skins.size()) && skins[skinId]) {
        skins[skinId]->SetActive(true);
    } else {
        engine::Log::Warning("Transportation: no vehicle body " + std::to_string(skinId));
    }
    Trigger("Come");
}

void Transportation::OnArrived() {
    StartCoroutine(TrySpawnAi(spawnAmount));
}

void Transportation::ReturnTransportation() {
    Trigger("Go");
}

void Transportation::OnReturned() {
    // Must happen before the next call, which overwrites skinId and with it the only record of the
    // body to hide.
    if (skinId < static_cast<int>(skins.size()) && skins[skinId]) skins[skinId]->SetActive(false);
    Invoke("CallTransportation", currentFrequency, [this] { CallTransportation(); });
}

engine::Routine Transportation::TrySpawnAi(int amount) {
    for (int count = 0; count < amount; ++count) {
        // The wait comes first, so four guests need 2 s and the first steps out half a second
        // after arrival.
        co_await engine::WaitForSeconds{kSpawnIntervalSeconds};
        // Chosen anew for each guest because queues fill up meanwhile; nothing suspends between
        // this check and AddGuest, so the room found is still there.
        WaitingQueue1* queue = GetEmptyQueue();
        ObjectsPool* pool = ObjectsPool::instance;
        engine::GameObject* npc = pool ? pool->GetNPC() : nullptr;
        if (!npc) break;  // the vehicle leaves with the rest of its guests
        npc->transform().SetPosition(transform().position() + glm::vec3(0.0f, 0.0f, -1.0f));
        npc->SetActive(true);
        MyAIPath* agent = npc->GetComponent<MyAIPath>();
        RandomSkin* skin = npc->GetComponent<RandomSkin>();
        if (queue && agent) {
            queue->AddGuest(*agent);
            if (skin) skin->FirstAppearEmote(true);
        } else if (agent && !endPos.empty()) {
            // The roll is 0 or 1; with a single exit, last is 0 and both rolls use it.
            const int last = static_cast<int>(endPos.size()) - 1;
            engine::Transform* end = endPos[std::min(engine::Random::Range(0, 2), last)];
            agent->MoveTo(
                end->position(), [agent] { agent->gameObject().SetActive(false); },
                [agent] {
                    agent->WarnWalkGivenUp("the way out", "goes back to the pool");
                    agent->gameObject().SetActive(false);
                });
            if (skin) skin->FirstAppearEmote(false);
        } else {
            // Nowhere to go: the guest goes straight back rather than standing at the kerb for good.
            npc->SetActive(false);
        }
    }
    ReturnTransportation();
}

WaitingQueue1* Transportation::GetEmptyQueue() {
    std::vector<WaitingQueue1*> withRoom;
    for (WaitingQueue1* queue : waitQueueList)
        if (queue && queue->CanAddGuest()) withRoom.push_back(queue);
    // An empty list has no index to draw, and null makes the caller send the guest to an exit.
    if (withRoom.empty()) return nullptr;
    return withRoom[engine::Random::Range(0, static_cast<int>(withRoom.size()))];
}

}  // namespace game
