/*
 * Adds up the gate's and the areas' profit each frame and rewrites the HUD label only when the sum
 * has changed.
 */
#include "game/progression/ParkIncomeText.h"

#include "engine/ui/Text.h"
#include "game/economy/IdleNumber.h"
#include "game/progression/AreaManager.h"
#include "game/progression/GateManager.h"

namespace game {

double ParkIncomeText::Total() const {
    double total = gate ? gate->GetProfit() : 0.0;
    for (const AreaManager* area : areas)
        if (area) total += area->GetProfit();  // a closed area's profit is 0
    return total;
}

void ParkIncomeText::Update() {
    if (!text) return;
    const double total = Total();
    // shown_ starts at -1, so a first total of 0 is still written.
    if (total == shown_) return;
    shown_ = total;
    text->text = "+" + IdleNumber(total, 0).ToString() + "/s";
}

}  // namespace game
