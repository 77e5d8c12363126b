#pragma once

#include <memory>
#include <thread>

#include "frontend/UiFonts.h"

struct ImFontAtlas;

namespace frontend {

// Bakes the UI fonts into an atlas on a thread of its own, so the window and its OpenGL context
// open meanwhile: rasterising every glyph at every size is the larger part of start-up on a
// software renderer. Needs no OpenGL; the atlas is handed to the ImGui layer once ready.
class FontBake {
public:
    FontBake();
    ~FontBake();
    FontBake(const FontBake&) = delete;
    FontBake& operator=(const FontBake&) = delete;

    // Waits for the bake and hands over the built atlas (null when it could not be built, with a
    // log line) and the fonts in it. Once only.
    std::unique_ptr<ImFontAtlas> Take(UiFonts& fonts);

private:
    void Bake();

    std::unique_ptr<ImFontAtlas> atlas_;
    UiFonts fonts_;
    bool built_ = false;
    std::thread thread_;
};

}  // namespace frontend
