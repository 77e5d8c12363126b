/*
 * Gives callers the version constant through a plain function call.
 */
#include "game/GameVersion.h"

namespace game {
const char* GameVersion() { return kGameVersion; }
}  // namespace game
