#pragma once

#include <functional>

namespace engine {
class Component;
}

namespace game {

class MyAIPath;
class Stand;
class WaitingQueue1;

// What a seller does with the guest it sends to one of its stands.
struct StandVisit {
    std::function<void(MyAIPath&)> beforeWalk;          // may be empty
    std::function<void(Stand&, MyAIPath&)> arrived;     // the guest stands at the stand
    std::function<void(MyAIPath&)> leave;               // the guest could not reach the stand
    std::function<void()> retry;                        // offers the freed stand to the next guest
};

// The one step booths and stalls share: the guest at the front of `queue` takes `stand` at
// once and walks to its standing point. A guest that cannot get there frees the stand, is
// logged under `seller`'s name, leaves as the seller says, and the next guest gets the stand.
// Nothing happens without a stand, a queue or a guest in it.
void SendFrontGuestToStand(const engine::Component& seller, Stand* stand, WaitingQueue1* queue, StandVisit visit);

}  // namespace game
