#pragma once

#include <string>

namespace frontend {

// Writes the current framebuffer (width × height pixels) as a PNG; false with a log line on failure.
bool WriteScreenshot(const std::string& path, int width, int height);

}  // namespace frontend
