#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <imgui.h>

#include "engine/store/PurchaseFailureReason.h"
#include "engine/ui/Rect.h"
#include "frontend/PointerOverlay.h"

namespace frontend {

class SpritePainter;
class TextPainter;

// The screens the phone's services put over the game: the simulated full-screen ad (its
// countdown and close button), the banners, and the store's purchase dialog. They are drawn over
// everything and answer the player's taps themselves: the close button calls
// AdNetwork::ClosePresentation(), a tap on the ad ClickPresentation(), a banner ClickBanner(),
// the dialog's buttons PhoneStore::AnswerPurchaseDialog(). The full-screen ad and the dialog are
// modal: while one shows, no press reaches the game.
class PlatformOverlays final : public PointerOverlay {
public:
    enum class Part { Close, AdBody, Banner, Confirm, Cancel, Fail };

    // One thing that can be tapped, in screen pixels (origin bottom-left).
    struct Target {
        Part part = Part::Close;
        engine::Rect rect;
        bool round = false;  // hit inside the circle that fits the rectangle
        int bannerId = 0;
        engine::PurchaseFailureReason reason = engine::PurchaseFailureReason::PaymentDeclined;
        std::string label;
        bool operator==(const Target& o) const {
            return part == o.part && bannerId == o.bannerId && reason == o.reason;
        }
    };

    PlatformOverlays(TextPainter& text, const SpritePainter& sprites) : text_(text), sprites_(sprites) {}

    // Draws what the services show now, for a screen of `screenSize` pixels.
    void Draw(ImDrawList& list, glm::vec2 screenSize);

    // What can be tapped now, top-most last; for a screen of `screenSize` pixels.
    std::vector<Target> Targets(glm::vec2 screenSize) const;
    // Whether a full-screen ad or a purchase dialog shows.
    bool modal() const;

    bool CapturesPointerAt(glm::vec2 point) override;
    void PointerDown(glm::vec2 point) override;
    void PointerMove(glm::vec2 point) override;
    void PointerUp(glm::vec2 point) override;
    void PointerCancel() override;

private:
    glm::vec2 screen() const;
    std::optional<Target> Hit(glm::vec2 point) const;
    static void Activate(const Target& target);
    void DrawAd(ImDrawList& list, glm::vec2 screenSize, const std::vector<Target>& targets);
    void DrawBanners(ImDrawList& list, glm::vec2 screenSize, const std::vector<Target>& targets);
    void DrawDialog(ImDrawList& list, glm::vec2 screenSize, const std::vector<Target>& targets);
    bool IsPressed(const Target& target) const { return pressed_ && *pressed_ == target && pressedInside_; }

    TextPainter& text_;
    const SpritePainter& sprites_;
    glm::vec2 lastScreen_{0.0f};
    std::optional<Target> pressed_;  // the target the captured press went down on
    bool pressedInside_ = false;     // the pointer is still over it
};

}  // namespace frontend
