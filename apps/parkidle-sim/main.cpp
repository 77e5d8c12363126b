#include <cstdio>

#include "game/GameVersion.h"

int main() {
    std::printf("parkidle-sim %s\n", game::GameVersion());
    return 0;
}
