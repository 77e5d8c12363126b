/*
 * Fills the sale dialog with figures before and after a sale, and passes the player's consent on
 * to the franchise. The texts are rebuilt when the dialog opens and again whenever its timer is
 * due, so they follow the park while it stays open. The figures after a sale come from the same
 * formulas as the present ones, fed with the present stars plus those on sale.
 */
#include "game/hud/FranchisePopup.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/progression/Franchise.h"

namespace game {

namespace {
constexpr double kAwayBaseSeconds = 300.0;  // the game manager's default, when none is there
}  // namespace

std::string FranchisePopup::BonusText(double factor) {
    // Built by appending: g++ 12 at -O3 flags "+" + a temporary as an overlapping copy.
    std::string text = "+";
    // Rounded, not cut: 1.15 less 1 is stored as slightly under 0.15, and cutting would show 14
    // instead of 15.
    text.append(std::to_string(static_cast<long long>(std::llround((factor - 1.0) * 100.0))));
    text.append(" %");
    return text;
}

std::string FranchisePopup::DurationText(double seconds) {
    // Rounding to minutes comes before the choice of form, so 3599 seconds become 60 minutes and
    // read "1 h 00 min", never "60 min".
    const long long minutes = std::llround(seconds / 60.0);
    if (minutes < 60) return std::to_string(minutes) + " min";
    char text[32];
    std::snprintf(text, sizeof text, "%lld h %02lld min", minutes / 60, minutes % 60);
    return text;
}

void FranchisePopup::OnEnable() {
    Refresh();
    // Counts the next interval from this opening, as the figures have just been filled in.
    refresh_.Restart();
}

void FranchisePopup::Update() {
    if (refresh_.Due()) Refresh();
}

// Without a franchise it shows zero stars, nothing gained and no SELL. Changes only the dialog, so
// it can be called at any time.
void FranchisePopup::Refresh() {
    const Franchise* franchise = Franchise::Instance;
    const int stars = franchise ? franchise->data.stars : 0;
    const int gained = franchise ? franchise->StarsOnSale() : 0;
    const bool canSell = franchise && franchise->CanSell();
    const double base = GameManager::instance ? GameManager::instance->maxTimeParameter : kAwayBaseSeconds;
    // Text fields left unset are skipped.
    auto set = [](engine::Text* text, const std::string& value) {
        if (text) text->text = value;
    };
    set(starsNow, std::to_string(stars));
    set(starsAfter, std::to_string(stars + gained) + " (+" + std::to_string(gained) + ")");
    set(bonusNow, BonusText(Franchise::IncomeFactor(stars)));
    set(bonusAfter, BonusText(Franchise::IncomeFactor(stars + gained)));
    set(experienceNow, BonusText(Franchise::ExperienceFactor(stars)));
    set(experienceAfter, BonusText(Franchise::ExperienceFactor(stars + gained)));
    set(awayNow, DurationText(Franchise::AwaySeconds(stars, base)));
    set(awayAfter, DurationText(Franchise::AwaySeconds(stars + gained, base)));
    set(note, canSell ? "You keep your gems, settings, purchases, statistics and milestones. The gate, the areas, "
                        "your level and your gold start again."
                      : "Open Mexico to sell the park. The stars grow with the gold this park earns.");
    // Until the park can be sold the dialog only says when it can.
    if (sellButton) sellButton->gameObject().SetActive(canSell);
    // KEEP moves to x 0 when SELL is hidden and back beside it when SELL appears; its height is
    // kept.
    if (keepButton) {
        engine::RectTransform& keep = engine::RectTransform::Of(keepButton->gameObject());
        keep.SetAnchoredPosition({canSell ? keepBesideX : 0.0f, keep.anchoredPosition().y});
    }
}

void FranchisePopup::OnClickSell() {
    Franchise* franchise = Franchise::Instance;
    // Asked again at the click, because the button shows the state of the last refresh.
    if (!franchise || !franchise->CanSell()) return;
    Close();
    franchise->Sell();
}

void FranchisePopup::Close() { gameObject().SetActive(false); }

}  // namespace game
