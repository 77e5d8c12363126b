/*
 * Shows what the next level of each gate and area upgrade costs. The caller passes the current
 * level record; an update adds one to each level, asks the cost lookup for that level and writes
 * the answer to the bound label. The lookup may come back empty, which the shared helper turns
 * into a shown price instead of leaving an old one standing. Nothing is paid or changed here, so
 * the updates can be repeated freely.
 */
#include "game/progression/AreaUIPrice.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/AreaDataManager.h"
#include "game/persistence/GateLevel.h"
#include "game/persistence/StallLevel.h"
#include "game/progression/GateUpgradeCosts.h"

namespace game {
namespace {

// A level the tables do not have shows as a price of 0.
void WritePrice(engine::Text* label, const std::optional<IdleNumber>& price) {
    // Unbound labels are skipped, so a panel need not show all prices.
    if (!label) return;
    IdleNumber shown = price.value_or(IdleNumber(0, 0));
    label->text = shown.ToString();
}

}  // namespace

void AreaUIPrice::Awake() {
    // The first component stays registered and a later one destroys itself.
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(this);
        return;
    }
    Instance = this;
}

void AreaUIPrice::OnDestroy() {
    // A destroyed duplicate must not clear the pointer to the registered component.
    if (Instance == this) Instance = nullptr;
}

void AreaUIPrice::UpdateGatePriceUI(const GateLevel& gateLvlData) {
    GateUpgradePriceTxtGroup& group = gatePriceTextGroup;
    using Costs = GateUpgradeCosts;
    // The record holds the level already owned, so a level of 4 shows the cost of reaching 5.
    WritePrice(group.main1UpgradePriceText,
               Costs::Cost(GateUpgrade::TransportFreq, gateLvlData.transportSpeedLvl + 1));
    WritePrice(group.main2UpgradePriceText,
               Costs::Cost(GateUpgrade::TransportSize, gateLvlData.transportSizeLvl + 1));
    WritePrice(group.main3UpgradePriceText,
               Costs::Cost(GateUpgrade::BoothLine, gateLvlData.boothLineLvl + 1));
    // The bound groups set the number of passes, and the same n indexes the level arrays, so the
    // list must not hold more groups than the record has booths.
    for (int n = 0; n < static_cast<int>(group.GateBoothUpgradePriceTextGroupList.size()); ++n) {
        GateBoothUpgradePriceTxtGroup& booth = group.GateBoothUpgradePriceTextGroupList[n];
        WritePrice(booth.sub1UpgradePriceText,
                   Costs::Cost(GateUpgrade::BoothCdTime, gateLvlData.boothCdTimeLvl[n] + 1, n));
        WritePrice(booth.sub2UpgradePriceText,
                   Costs::Cost(GateUpgrade::BoothPrice, gateLvlData.boothPriceLvl[n] + 1, n));
    }
    // Decorations are numbered from 1 in the labels and from 0 in the record.
    WritePrice(group.decor1UpgradePriceText, Costs::Cost(GateUpgrade::Decor1, gateLvlData.decorlvl[0] + 1));
    WritePrice(group.decor2UpgradePriceText, Costs::Cost(GateUpgrade::Decor2, gateLvlData.decorlvl[1] + 1));
    WritePrice(group.decor3UpgradePriceText, Costs::Cost(GateUpgrade::Decor3, gateLvlData.decorlvl[2] + 1));
}

void AreaUIPrice::UpdateArealUI(int id, const StallLevel& stallLvlData) {
    // An area id without a price group is ignored.
    if (id < 0 || id >= static_cast<int>(areaPriceTextGroupList.size())) return;
    AreaUpgradePriceTxtGroup& group = areaPriceTextGroupList[id];
    using Data = AreaDataManager;
    // The area id selects whose costs are read, as the same level can cost a different amount in
    // another area.
    WritePrice(group.main1UpgradePriceText, Data::GetFoodPrice_Cost(id, stallLvlData.foodPriceLvl + 1));
    WritePrice(group.main2UpgradePriceText, Data::GetCookingSpeed_Cost(id, stallLvlData.stallCdTimeLvl + 1));
    WritePrice(group.main3UpgradePriceText, Data::GetStall_Cost(id, stallLvlData.stallLvl + 1));
    WritePrice(group.sub1UpgradePriceText,
               Data::GetCustomerSpeed_Cost(id, stallLvlData.customerSpeedLvl + 1));
    WritePrice(group.sub2UpgradePriceText, Data::GetQueueSize_Cost(id, stallLvlData.stallQueueSizeLvl + 1));
    WritePrice(group.decor1UpgradePriceText, Data::GetDecor1_Cost(id, stallLvlData.decorlvl[0] + 1));
    WritePrice(group.decor2UpgradePriceText, Data::GetDecor2_Cost(id, stallLvlData.decorlvl[1] + 1));
    WritePrice(group.decor3UpgradePriceText, Data::GetDecor3_Cost(id, stallLvlData.decorlvl[2] + 1));
    WritePrice(group.decor4UpgradePriceText, Data::GetDecor4_Cost(id, stallLvlData.decorlvl[3] + 1));
}

}  // namespace game
