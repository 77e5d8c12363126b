/*
 * Polls the wallet, the saved upgrade levels and the player level, and moves the mark when a
 * reading differs from the last one. Update waits for the gate's setup, takes a snapshot with Read
 * and, on a change, hands over to Refresh, which asks UpgradeAdvisor for the best affordable
 * choice and hangs the mark on its button. Refresh reads gold and player level again itself, so it
 * can also be called directly, without a snapshot.
 */
#include "game/hud/BestValueBadge.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UserLevel.h"
#include "game/insight/UpgradeAdvisor.h"
#include "game/persistence/GateLevel.h"
#include "game/persistence/StallLevel.h"
#include "game/progression/AreaManager.h"
#include "game/progression/GateManager.h"
#include "game/progression/MyButton.h"

namespace game {

namespace {
// The mark sits astride the button's top edge at its right end, clear of its title.
constexpr glm::vec2 kCornerOffset{-35.0f, 0.0f};
}  // namespace

BestValueBadge::Inputs BestValueBadge::Read() const {
    Inputs in;
    in.gold = GoldManager::instance ? GoldManager::instance->currentGold.getValue() : 0.0;
    in.playerLevel = UserLevel::Instance ? UserLevel::Instance->level : 0;
    // A weighted sum, so that any single level change moves it.
    long long sum = 0, weight = 1;
    // The weights run 1, 8, 57, 400 and so on, so position counts as well as size: levels 2 then 3
    // give 2 + 24 = 26, while 3 then 2 give 3 + 16 = 19.
    auto add = [&](int level) {
        sum += weight * level;
        weight = weight * 7 % 1000003 + 1;
    };
    if (gateManager && gateManager->gateLvlData) {
        const GateLevel& g = *gateManager->gateLvlData;
        add(g.transportSpeedLvl);
        add(g.transportSizeLvl);
        add(g.boothLineLvl);
        for (int i = 0; i < 3; ++i) {
            add(g.boothCdTimeLvl[i]);
            add(g.boothPriceLvl[i]);
            add(g.boothEvolveLvl[i]);
            add(g.decorlvl[i]);
        }
    }
    in.openAreas = 0;
    for (const AreaManager* area : areaManagerList) {
        if (!area || !area->stallLvlData) continue;
        const StallLevel& s = *area->stallLvlData;
        // One bit per unlocked area: areas 0 and 2 open give 1 + 4 = 5. Ids must therefore stay
        // below the bit width of an int. A locked stall still adds its levels to the sum.
        if (s.isUnlocked) in.openAreas |= 1 << area->Id;
        add(s.foodPriceLvl);
        add(s.stallCdTimeLvl);
        add(s.stallLvl);
        add(s.customerSpeedLvl);
        add(s.stallQueueSizeLvl);
        for (int d : s.decorlvl) add(d);
    }
    in.levels = sum;
    return in;
}

void BestValueBadge::Update() {
    // Until the gate has applied its saved levels the panels do not show them yet.
    if (!gateManager || !gateManager->finishedSetup()) return;
    // The -1 defaults in last_ match no ordinary reading, so the first pass after setup refreshes.
    const Inputs now = Read();
    if (now == last_) return;
    last_ = now;
    Refresh();
}

void BestValueBadge::Refresh() {
    if (!badge) return;
    const double gold = GoldManager::instance ? GoldManager::instance->currentGold.getValue() : 0.0;
    const int playerLevel = UserLevel::Instance ? UserLevel::Instance->level : 0;
    const std::vector<UpgradeChoice> options =
        UpgradeAdvisor::Options(gateManager, areaManagerList, playerLevel, QueueLosses{}, GainModel::Panel);
    // The result points into `options`, which has to stay alive until the button is looked up.
    const UpgradeChoice* best = UpgradeAdvisor::BestAffordable(options, gold, playerLevel);
    MyButton* button = best ? UpgradeAdvisor::ButtonOf(*best) : nullptr;
    // Stored before the null check, so Carrier() gives null once the mark is hidden.
    carrier_ = button;
    if (!button) {
        badge->SetActive(false);
        return;
    }
    if (badge->parent() != &button->gameObject()) {
        badge->SetParent(&button->gameObject(), false);
        engine::RectTransform& rect = engine::RectTransform::Of(*badge);
        rect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
        rect.SetAnchoredPosition(kCornerOffset);
    }
    badge->SetAsLastSibling();  // drawn over the button's labels
    badge->SetActive(true);
}

}  // namespace game
