#include "game/progression/NewLocationNotice.h"

namespace game {

void NewLocationNotice::SetupDisplay(int) {}

}  // namespace game
