#include "game/hud/RewardBeat.h"

#include <utility>

#include "engine/ads/AdNetwork.h"

namespace game {

std::vector<std::function<void()>>& RewardBeat::Queue() {
    static std::vector<std::function<void()>> queue;
    return queue;
}

bool RewardBeat::AdOnScreen() {
    engine::AdNetwork* network = engine::AdNetwork::Current();
    return network && network->CurrentPresentation().has_value();
}

void RewardBeat::Play(std::function<void()> beat) {
    if (!beat) return;
    if (!AdOnScreen()) {
        beat();
        return;
    }
    Queue().push_back(std::move(beat));
}

void RewardBeat::AdGone() {
    if (AdOnScreen()) return;  // another ad took the screen: its close plays them
    // A beat may start another request; what it queues waits for that one.
    std::vector<std::function<void()>> due;
    due.swap(Queue());
    for (std::function<void()>& beat : due) beat();
}

int RewardBeat::waiting() { return static_cast<int>(Queue().size()); }

}  // namespace game
