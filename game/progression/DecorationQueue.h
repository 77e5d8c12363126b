#pragma once

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// A bought decoration waits hidden in its manager's build queue until the decoration popup
// closes; from level 2 on a decoration of `decorList` joins the queue once.
void QueueBoughtDecoration(std::vector<engine::GameObject*>& queue, const std::vector<engine::GameObject*>& decorList,
                           int index, int lvl);

// Shows every queued decoration and empties the queue: at once during set-up (`isInit`),
// else each scales in and the decoration sound plays.
void BuildQueuedDecorations(std::vector<engine::GameObject*>& queue, bool isInit);

}  // namespace game
