/*
 * Saves a numbered screenshot and stores the next number once the frame has ended. The number
 * rises before the wait, so a second capture started in the same frame gets its own file name.
 */
#include "game/hud/ScreenCaptureImage.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/render/ScreenCapture.h"

namespace game {

void ScreenCaptureImage::Start() { num = engine::Preferences::GetInt(ImageIndex, 0); }

engine::Routine ScreenCaptureImage::TakeScreenshot() {
    engine::Log::Warning("Capture Screenshot begin");
    engine::ScreenCapture::CaptureScreenshot("ScreenShot" + std::to_string(num) + ".png", size);
    num += 1;
    co_await engine::EndOfFrame{};
    engine::Preferences::SetInt(ImageIndex, num);
    engine::Log::Warning("Capture Screenshot done");
}

}  // namespace game
