#include "game/park/StandDispatch.h"

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/park/MyAIPath.h"
#include "game/park/Stand.h"
#include "game/park/WaitingQueue1.h"

namespace game {

void SendFrontGuestToStand(const engine::Component& seller, Stand* stand, WaitingQueue1* queue, StandVisit visit) {
    if (!stand || !queue) return;
    MyAIPath* guest = queue->GetFirstInQueue();
    if (!guest) return;
    stand->guest = guest;
    if (visit.beforeWalk) visit.beforeWalk(*guest);
    engine::Transform* spot = &stand->StandingPoint();
    auto shared = std::make_shared<StandVisit>(std::move(visit));
    const engine::Component* by = &seller;
    guest->MoveTo(
        spot->position(), [shared, stand, guest] { shared->arrived(*stand, *guest); },
        [shared, by, stand, guest] {
            // Leaving may replace this very handler on the guest: what it needs is held here.
            const std::shared_ptr<StandVisit> held = shared;
            Stand* const freed = stand;
            MyAIPath* const walker = guest;
            // A stand the guest cannot reach is given up, so the next guest in line gets it.
            walker->WarnWalkGivenUp(by->name() + " " + freed->name(), "leaves by the exit");
            if (freed->guest == walker) freed->guest = nullptr;
            held->leave(*walker);
            held->retry();
        });
}

}  // namespace game
