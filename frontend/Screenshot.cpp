/*
 * Reads the framebuffer back as RGBA bytes and writes them out as a PNG; it needs a current OpenGL
 * context.
 */
#include "frontend/Screenshot.h"

#include <vector>

#include <stb_image_write.h>

#include "engine/core/Log.h"
#include "frontend/GlHeaders.h"

namespace frontend {

bool WriteScreenshot(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    // Rows must follow one another without padding, because the PNG writer is told each is width *
    // 4 bytes long.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL reads bottom row first; PNG wants the top row first.
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        engine::Log::Error("Could not write the screenshot " + path);
        return false;
    }
    engine::Log::Info("Screenshot written to " + path);
    return true;
}

}  // namespace frontend
