#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/hud/RefreshTimer.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The sale dialog: what selling the park gives (the stars now and after, the income and
// experience bonuses and the paid time away before and after, what is kept and what starts again), and the question.
// SELL sells (Franchise::Sell); KEEP PLAYING and the close button only close it. Until Mexico
// is open the dialog says so and shows no SELL.
//
// Sits on the dialog's root, which the report's "SellParkButton" shows.
class FranchisePopup : public engine::Component {
public:
    static constexpr float kRefreshSeconds = 1.0f;  // real seconds between two refreshes while open

    engine::Text* starsNow = nullptr;     // "12"
    engine::Text* starsAfter = nullptr;   // "17 (+5)"
    engine::Text* bonusNow = nullptr;     // "+60 %"
    engine::Text* bonusAfter = nullptr;   // "+85 %"
    engine::Text* experienceNow = nullptr;    // "+60 %"
    engine::Text* experienceAfter = nullptr;  // "+85 %"
    engine::Text* awayNow = nullptr;      // "17 min"
    engine::Text* awayAfter = nullptr;    // "22 min"
    engine::Text* note = nullptr;         // what is kept, or why the park cannot be sold yet
    engine::Button* sellButton = nullptr;
    engine::Button* keepButton = nullptr;  // beside SELL, or alone in the middle without it
    float keepBesideX = 0.0f;              // its x beside SELL

    void OnEnable() override;
    void Update() override;
    void Refresh();
    // SELL: sells and closes; nothing happens when the park cannot be sold.
    void OnClickSell();
    void Close();

    // "+60 %" for a factor of 1.6.
    static std::string BonusText(double factor);
    // "5 min", "1 h 05 min".
    static std::string DurationText(double seconds);

private:
    RefreshTimer refresh_{kRefreshSeconds};
};

}  // namespace game
