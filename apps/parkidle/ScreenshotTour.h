#pragma once

#include <string>

namespace app {

// Walks the layout tour in a hidden window and writes a PNG of each screen worth showing into
// `folder` (intro excepted: the tour starts in the park). The tour starts from a new game with
// a fixed seed and clock, so the pictures come out the same every time. Returns the exit code.
int ShootScreens(const std::string& folder, int width, int height);

}  // namespace app
