#include <cstdio>

#include "game/GameVersion.h"

int main() {
    std::printf("parkidle %s: the window is not built yet\n", game::GameVersion());
    return 0;
}
