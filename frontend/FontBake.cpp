/*
 * Runs the font bake on a worker thread that starts with the object; Take joins it before touching
 * the results, so atlas_, fonts_ and built_ need no lock.
 */
#include "frontend/FontBake.h"

#include <imgui.h>

#include "engine/core/Log.h"

namespace frontend {

FontBake::FontBake() : atlas_(std::make_unique<ImFontAtlas>()) { thread_ = std::thread([this] { Bake(); }); }

FontBake::~FontBake() {
    if (thread_.joinable()) thread_.join();
}

void FontBake::Bake() {
    fonts_.Load(*atlas_);
    built_ = atlas_->Build();
    if (!built_) return;
    // The texture's pixels too, which the OpenGL side would otherwise convert on first use.
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas_->GetTexDataAsRGBA32(&pixels, &width, &height);
}

std::unique_ptr<ImFontAtlas> FontBake::Take(UiFonts& fonts) {
    if (thread_.joinable()) thread_.join();
    // After a first Take atlas_ is null, so a second call returns null without logging an error.
    if (!atlas_ || !built_) {
        if (atlas_) engine::Log::Error("UI fonts could not be baked");
        atlas_.reset();
        return nullptr;
    }
    fonts = fonts_;
    return std::move(atlas_);
}

}  // namespace frontend
