/*
 * Puts the current gate and area levels into the info panels' labels. Each update takes a level
 * record, looks up what that level is worth in the gate table or through AreaDataManager, and
 * formats the result as text. Nothing is kept between calls, so a label shows the state of the
 * last update until a caller passes a fresh record.
 */
#include "game/progression/AreaUILevel.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/platform/NumberFormat.h"
#include "engine/ui/Text.h"
#include "game/data/AreaDataManager.h"
#include "game/data/StGateUpgrade.h"
#include "game/data/StGateUpgradeTable.h"
#include "game/persistence/GateLevel.h"
#include "game/persistence/StallLevel.h"
#include "game/progression/BoothColumns.h"

namespace game {
namespace {

// A label the scene leaves unassigned is skipped, so the other lines of a panel are still written.
void Write(engine::Text* label, const std::string& value) {
    if (label) label->text = value;
}

// Decoration i of a gate row; a row past the decorations' last level reads 0.
float GateDecor(int lvl, std::size_t index) {
    // Decor holds one value per decoration, so `index` picks the decoration and `lvl` the row.
    const StGateUpgrade* row = StGateUpgradeTable::getStGateUpgradeByID(lvl);
    return row && index < row->Decor.size() ? row->Decor[index] : 0.0f;
}

}  // namespace

void AreaUILevel::Awake() {
    // The first component to wake keeps the role; a later one removes itself and leaves `Instance`
    // alone.
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(this);
        return;
    }
    Instance = this;
}

void AreaUILevel::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here and must not clear the pointer to the
    // surviving component.
    if (Instance == this) Instance = nullptr;
}

std::string AreaUILevel::Bonus(const std::string& what, float fraction) { return what + " +" + Percent(fraction) + " %"; }

std::string AreaUILevel::Percent(float fraction) {
    // A fraction of 0.25 becomes 25 and reads "25"; the sign and the "%" are added by Bonus.
    const float percent = fraction * 100.0f;
    return engine::NumberFormat::Format(percent, "G");
}

void AreaUILevel::UpdateGateUI(const GateLevel& gateLvlData) {
    GateInfoTextGroup& group = gateInfoTextGroup;
    Write(group.mainUpgrade1LvlText, std::to_string(gateLvlData.transportSpeedLvl));
    Write(group.mainUpgrade2LvlText, std::to_string(gateLvlData.transportSizeLvl));
    Write(group.mainUpgrade3LvlText, std::to_string(gateLvlData.boothLineLvl));

    const std::array<engine::Text*, 3> priceTexts{group.booth1PriceText, group.booth2PriceText,
                                                  group.booth3PriceText};
    for (int n = 0; n < 3; ++n) {
        // Each booth has its own ticket-price level, so the row is looked up per booth. A level
        // without a row shows a price of zero.
        const StGateUpgrade* row = StGateUpgradeTable::getStGateUpgradeByID(gateLvlData.boothPriceLvl[n]);
        IdleNumber price = row ? BoothColumns::Price(*row, n) : IdleNumber(0, 0);
        Write(priceTexts[n], price.ToString());
    }

    Write(group.decor1BonusText, Bonus("Frequency", GateDecor(gateLvlData.decorlvl[0], 0)));
    Write(group.decor2BonusText, Bonus("Ticket price", GateDecor(gateLvlData.decorlvl[1], 1)));
    Write(group.decor3BonusText, Bonus("Ticket price", GateDecor(gateLvlData.decorlvl[2], 2)));
}

void AreaUILevel::UpdateArealUI(int id, const StallLevel& stallLvlData) {
    // An id outside the list is ignored, which also covers a panel list that is still empty.
    if (id < 0 || id >= static_cast<int>(AreaInfoTextGroupList.size())) return;
    AreaInfoTextGroup& group = AreaInfoTextGroupList[id];
    using Data = AreaDataManager;
    Write(group.mainUpgrade1LvlText, std::to_string(stallLvlData.foodPriceLvl));
    Write(group.mainUpgrade2LvlText, std::to_string(stallLvlData.stallCdTimeLvl));
    Write(group.mainUpgrade3LvlText, std::to_string(stallLvlData.stallLvl));
    // The queue bonus is a plain count of places, so it bypasses Bonus, which would multiply it by
    // 100.
    Write(group.decor1BonusText,
          "Queue +" + engine::NumberFormat::Format(static_cast<float>(Data::GetDecor1Stat(id, stallLvlData.decorlvl[0])), "G"));
    Write(group.decor2BonusText, Bonus("Ticket price", Data::GetDecor2Stat(id, stallLvlData.decorlvl[1])));
    Write(group.decor3BonusText, Bonus("Ticket price", Data::GetDecor3Stat(id, stallLvlData.decorlvl[2])));
    Write(group.decor4BonusText, Bonus("Speed", Data::GetDecor4Stat(id, stallLvlData.decorlvl[3])));
}

void AreaUILevel::UpdateGateProfitPerSec(const std::string& profit) {
    Write(gateInfoTextGroup.profitPerSecText, profit);
    Write(gateInfoTextGroup.profitPerSecText2, profit);
}

void AreaUILevel::UpdateAreaProfitPerSec(int id, const std::string& profit) {
    if (id < 0 || id >= static_cast<int>(AreaInfoTextGroupList.size())) return;
    Write(AreaInfoTextGroupList[id].profitPerSecText, profit);
    Write(AreaInfoTextGroupList[id].profitPerSecText2, profit);
}

}  // namespace game
