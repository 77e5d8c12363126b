/*
 * Redraws the milestone lines, the summary, the claim button and the reward marks from the state
 * held by Milestones, and passes a claim on to it. Refresh does all the drawing for Open, the
 * timer in Update and OnClickClaim, and keeps no counts between calls.
 */
#include "game/hud/MilestonesPopup.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/Milestones.h"

namespace game {

void MilestonesPopup::Open() {
    if (root) root->SetActive(true);
    Refresh();
    refresh_.Restart();
}

void MilestonesPopup::Close() {
    if (root) root->SetActive(false);
}

void MilestonesPopup::Update() {
    if (refresh_.Due()) Refresh();
}

void MilestonesPopup::Refresh() {
    const std::vector<Milestones::Milestone>& table = Milestones::Table();
    int reached = 0;
    for (std::size_t i = 0; i < lines.size() && i < table.size(); ++i) {
        const int index = static_cast<int>(i);
        const double progress = Milestones::Progress(index);
        reached += Milestones::Reached(index) ? 1 : 0;
        if (lines[i].bar) lines[i].bar->SetFillAmount(static_cast<float>(progress));
        if (!lines[i].state) continue;
        // Claimed is asked first, since a milestone both reached and claimed would otherwise show
        // its gems again. The share is rounded down, so 0.999 reads "99 %" and not 100.
        if (Milestones::Claimed(index)) lines[i].state->text = "DONE";
        else if (Milestones::Reached(index)) {
            // Built by appending: g++ 12 at -O3 flags "+" + a temporary as an overlapping copy.
            std::string gemsText = "+";
            gemsText.append(std::to_string(table[i].gems));
            gemsText.append(" gems");
            lines[i].state->text = gemsText;
        }
        else lines[i].state->text = std::to_string(static_cast<int>(std::floor(progress * 100.0))) + " %";
    }
    // One total drives the caption, the button and the marks, so they agree: 15 gives "CLAIM 15
    // GEMS" and 0 disables the button.
    const int gems = Milestones::ClaimableGems();
    if (summary) summary->text = std::to_string(reached) + " of " + std::to_string(table.size()) + " reached";
    if (claimCaption) claimCaption->text = gems > 0 ? "CLAIM " + std::to_string(gems) + " GEMS" : "NOTHING TO CLAIM";
    if (claimButton) claimButton->interactable = gems > 0;
    for (engine::GameObject* dot : dots)
        if (dot) dot->SetActive(gems > 0);
}

void MilestonesPopup::OnClickClaim() {
    if (Milestones::Instance) Milestones::Instance->ClaimAll();
    Refresh();
}

}  // namespace game
