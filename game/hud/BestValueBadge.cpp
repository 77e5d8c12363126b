#include "game/hud/BestValueBadge.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/insight/ParkInsight.h"
#include "game/progression/GateManager.h"
#include "game/progression/MyButton.h"
#include "game/progression/Navigation.h"

namespace game {

namespace {
// The mark sits on the button's top edge at its right end, clear of its title, and stands out
// above the edge less than the gap to a button stacked over it (a booth's ticket under its
// service).
constexpr glm::vec2 kCornerOffset{-35.0f, -3.0f};
// On a zone tab (tabs stand in a column with hardly a gap) it hangs left of the tab, over the park.
constexpr glm::vec2 kTabOffset{-31.0f, 0.0f};
}  // namespace

void BestValueBadge::Update() {
    // Until the gate has applied its saved levels the panels do not show them yet.
    if (!gateManager || !gateManager->finishedSetup()) return;
    Refresh();
}

engine::GameObject* BestValueBadge::Holder() const {
    return badge && badge->activeSelf() ? holder_.get() : nullptr;
}

void BestValueBadge::Refresh() {
    if (!badge) return;
    const Advice advice = ParkInsight::Instance ? ParkInsight::Instance->CurrentAdvice() : Advice{};
    MyButton* button = advice.choice ? UpgradeAdvisor::ButtonOf(*advice.choice) : nullptr;
    choice_ = advice.choice ? std::optional<UpgradeChoice>(*advice.choice) : std::nullopt;
    affordable_ = advice.affordable;
    carrier_ = button;
    // The zone shown now; the upgrade of another zone is marked on that zone's tab.
    engine::GameObject* holder = button ? &button->gameObject() : nullptr;
    if (button && choice_) {
        const Navigation* navigation = Navigation::Instance;
        const int shown = navigation ? navigation->currentIdx : choice_->zone;
        if (choice_->zone != shown) {
            const auto zone = static_cast<std::size_t>(choice_->zone);
            engine::GameObject* tab =
                navigation && zone < navigation->buttonGroupList.size() ? navigation->buttonGroupList[zone].NavIconBtn : nullptr;
            holder = navigation && navigation->getIsDisplay() ? tab : nullptr;
        }
    }
    holder_ = holder;
    if (!holder) {
        badge->SetActive(false);
        return;
    }
    if (badge->parent() != holder) {
        badge->SetParent(holder, false);
        engine::RectTransform& rect = engine::RectTransform::Of(*badge);
        const bool onButton = button && holder == &button->gameObject();
        const glm::vec2 anchor = onButton ? glm::vec2(1.0f, 1.0f) : glm::vec2(0.0f, 0.5f);
        rect.SetAnchors(anchor, anchor);
        rect.SetAnchoredPosition(onButton ? kCornerOffset : kTabOffset);
        badge->SetAsLastSibling();  // drawn over the button's labels
    }
    badge->SetActive(true);
}

}  // namespace game
