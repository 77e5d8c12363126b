#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class WaitingQueue1;

// The gate's vehicle: drives up, lets out a random number of guests one by one into booth
// queues with room, drives off, and after a delay the next one comes. The arrival and the
// departure are clips of its animator, which call back OnArrived and OnReturned.
class Transportation : public engine::Component {
public:
    std::vector<WaitingQueue1*> waitQueueList;  // booth queues guests may join
    std::vector<engine::GameObject*> skins;     // bodies: 0-4 small, 5-7 large
    int currentLvl = 0;                         // kept for the save layout; not read
    int spawnAmount = 0;                        // guests the current vehicle brings
    int skinId = 0;                             // body shown now
    float baseFrequency = 4.0f;                 // seconds between a departure and the next call
    float currentFrequency = 0.0f;              // seconds in use: base x (1 - frequencyMultiplier)
    float frequencyMultiplier = 0.0f;           // decoration fraction taken off the delay
    glm::vec2 minMax{2.0f, 4.0f};               // fewest (x) and most (y) guests per vehicle
    std::vector<engine::Transform*> endPos;     // where guests that find no room walk off to
    engine::Animator* anim = nullptr;           // the vehicle's controller, found when created

    // Animation speed `newSpeed`; delay `newFreq` seconds before the decoration bonus.
    void UpdateFrequency(float newSpeed, float newFreq);
    // A non-zero bonus fraction on the delay; 0 changes nothing.
    void UpdateFrequencyPercentage(float percentage);
    // The delay between two vehicles once the gate decoration takes its `fraction` off.
    static float ShortenedDelay(float delay, float fraction);
    static constexpr float kSpawnIntervalSeconds = 0.5f;  // between two guests stepping out
    void UpdateMinMaxSpawnAmount(glm::vec2 newMinMax);
    void AddWaitingQueue(WaitingQueue1* queue);
    // Calls the next vehicle: picks its guest count and body and sends it on its way.
    void CallTransportation();
    // The vehicle stands at the gate: let the guests out.
    void OnArrived();
    void ReturnTransportation();
    // The vehicle has left: hide it and call the next one after the delay.
    void OnReturned();
    engine::Routine TrySpawnAi(int amount);
    // A random booth queue with room, or null.
    WaitingQueue1* GetEmptyQueue();

    void Awake() override;
    void OnDestroy() override;

private:
    void Trigger(const char* name);

    engine::Ref<engine::Animator> subscribedAnim_;  // the animator whose clip events call us
};

}  // namespace game
