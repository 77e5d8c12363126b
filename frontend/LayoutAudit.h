#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/UiDrawList.h"

struct ImFontAtlas;

namespace engine {
class Camera;
}

namespace frontend {

class PlatformOverlays;
class SpritePainter;
class TextPainter;
class UiFonts;

// One layout fault on one screen.
struct LayoutFinding {
    std::string screen;  // what the tour had on screen ("park gate", "shop scrolled 50%")
    std::string kind;    // "overflow", "overlap", "contrast", "small target", "off screen"
    std::string widget;  // the widget's path ("HudCanvas/TopBar/LevelBadge/LevelText")
    std::string detail;  // numbers and the other widget, for the person fixing it
};

// Checks what is on the screen now, as a player would see it: every text must fit its box at
// the size it is drawn (after shrinking), stay inside the picture it sits on and read at a
// contrast of 4.5 : 1 or more against it, no text may collide with another widget, and every widget that takes taps must be at least a fingertip
// (48 dp, the screen's short side counting 411 dp as on the common phones) and fully on the
// screen.
// Only what lies above the top-most full-screen popup backdrop is checked. It measures with the
// UI fonts and the engine's widget geometry, so it needs no window.
class LayoutAudit {
public:
    static constexpr float kMinTouchDp = 48.0f;
    static constexpr float kScreenShortSideDp = 411.0f;

    LayoutAudit();  // loads the UI fonts into an atlas of its own
    ~LayoutAudit();
    LayoutAudit(const LayoutAudit&) = delete;
    LayoutAudit& operator=(const LayoutAudit&) = delete;

    // Audits the current scene's widgets and the phone services' overlays on a screen of
    // `screenSize` pixels; world-space widgets are placed through `camera` (none: left out).
    std::vector<LayoutFinding> Check(const std::string& screen, glm::vec2 screenSize, const engine::Camera* camera);

private:
    struct Seen;
    void CheckTexts(const std::vector<Seen>& seen, std::size_t first, std::vector<LayoutFinding>& out) const;
    void CheckTargets(const std::vector<Seen>& seen, std::size_t first, glm::vec2 screenSize,
                      std::vector<LayoutFinding>& out) const;
    void CheckOverlays(glm::vec2 screenSize, bool modalOnly, std::vector<LayoutFinding>& out) const;

    std::unique_ptr<UiFonts> fonts_;
    std::unique_ptr<ImFontAtlas> atlas_;
    std::unique_ptr<TextPainter> text_;
    std::unique_ptr<SpritePainter> sprites_;
    std::unique_ptr<PlatformOverlays> overlays_;
    engine::UiDrawList drawList_;
    mutable std::string screen_;
};

}  // namespace frontend
