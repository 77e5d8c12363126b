/*
 * Answers balance questions for the three areas by reading single columns of their upgrade and
 * cost tables. Each getter hands a small reader lambda and a neutral value to ReadUpgrade or
 * ReadCost, which pick the table by area id, look up the row by level and pass it to ReadRow.
 * ReadRow applies the lambda, or returns the neutral value when there is no row. The getters are
 * static and do not touch Instance, so they work without a live component; only the lifetime
 * methods maintain that pointer.
 */
#include "game/data/AreaDataManager.h"

#include <cstddef>

#include "engine/core/GameObject.h"
#include "game/data/StChinaUpgradeCostTable.h"
#include "game/data/StChinaUpgradeTable.h"
#include "game/data/StJapanUpgradeCostTable.h"
#include "game/data/StJapanUpgradeTable.h"
#include "game/data/StMexicoUpgradeCostTable.h"
#include "game/data/StMexicoUpgradeTable.h"

namespace game {
namespace {

// These ids are one lower than the zone indices noted at CameraSystem's centerPosList, where 0 is
// the gate, so the two must not be mixed.
constexpr int kJapan = 0;
constexpr int kChina = 1;
constexpr int kMexico = 2;

// The neutral value fixes the result type. The explicit conversion lets a lambda that returns a
// plain IdleNumber fill an optional, so getters with and without an optional result share this
// code.
template <class Row, class Result, class Read>
Result ReadRow(const Row* row, Result neutral, Read read) {
    return row ? Result(read(*row)) : neutral;
}

// The three areas' rows have the same columns, so one reader serves all of them.
template <class Result, class Read>
Result ReadUpgrade(int areaId, int lvl, Result neutral, Read read) {
    // The lambda is compiled against all three row types, so a column it reads must have the same
    // name in each table; renaming it in one table breaks the build.
    switch (areaId) {
        case kMexico:
            return ReadRow(StMexicoUpgradeTable::getStMexicoUpgradeByID(lvl), neutral, read);
        case kChina:
            return ReadRow(StChinaUpgradeTable::getStChinaUpgradeByID(lvl), neutral, read);
        case kJapan:
            return ReadRow(StJapanUpgradeTable::getStJapanUpgradeByID(lvl), neutral, read);
        default:
            return neutral;
    }
}

// Same scheme as ReadUpgrade, over the cost tables. The two are looked up separately, so a level
// can have a row in one and none in the other.
template <class Result, class Read>
Result ReadCost(int areaId, int lvl, Result neutral, Read read) {
    switch (areaId) {
        case kMexico:
            return ReadRow(StMexicoUpgradeCostTable::getStMexicoUpgradeCostByID(lvl), neutral, read);
        case kChina:
            return ReadRow(StChinaUpgradeCostTable::getStChinaUpgradeCostByID(lvl), neutral, read);
        case kJapan:
            return ReadRow(StJapanUpgradeCostTable::getStJapanUpgradeCostByID(lvl), neutral, read);
        default:
            return neutral;
    }
}

// Decoration values past the end of the column (an empty array) read as 0, the maximum marker.
float DecorElement(const std::vector<float>& decor, std::size_t index) {
    // The index counts from 0, so decoration 1 is element 0 and decoration 4 is element 3. A row
    // with two values gives 0 for decorations 3 and 4.
    return index < decor.size() ? decor[index] : 0.0f;
}

constexpr IdleNumber kZero(0, 0);
// Lets a caller tell a missing price from a price of zero, which kZero cannot.
constexpr std::optional<IdleNumber> kNone;
constexpr int kNoLevelRequirement = -1;

}  // namespace

AreaDataManager::~AreaDataManager() {
    // Covers destruction without a preceding OnDestroy; after one, the comparison fails and
    // nothing happens.
    if (Instance == this) Instance = nullptr;
}

void AreaDataManager::Awake() {
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(this);
        // Returns before the assignment below, so the first component stays the instance.
        return;
    }
    Instance = this;
}

void AreaDataManager::OnDestroy() {
    // The check keeps a destroyed duplicate from clearing the pointer to the live component.
    if (Instance == this) Instance = nullptr;
}

IdleNumber AreaDataManager::GetFoodPrice(int areaId, int lvl) {
    return ReadUpgrade(areaId, lvl, kZero,
                       [](const auto& row) { return IdleNumber(row.FoodPrice_Value, row.FoodPrice_Exp); });
}

IdleNumber AreaDataManager::GetFoodPrice_Cost(int areaId, int lvl) {
    // A level without a row gives (0, 0), the same as a stored price of zero, so this result alone
    // does not show that the last level is reached.
    return ReadCost(areaId, lvl, kZero, [](const auto& row) {
        return IdleNumber(row.CostFoodPrice_Value, row.CostFoodPrice_Exp);
    });
}

float AreaDataManager::GetCookingSpeed(int areaId, int lvl) {
    return ReadUpgrade(areaId, lvl, 0.0f, [](const auto& row) { return row.CookingSpeed; });
}

IdleNumber AreaDataManager::GetCookingSpeed_Cost(int areaId, int lvl) {
    return ReadCost(areaId, lvl, kZero, [](const auto& row) {
        return IdleNumber(row.CostCookingSpeed_Value, row.CostCookingSpeed_Exp);
    });
}

const std::vector<float>* AreaDataManager::GetStallInfo(int areaId, int lvl) {
    // The cast makes the result type a pointer to a constant array. The lambda takes the row by
    // reference, so the address points into the table's row and not into a temporary copy.
    return ReadUpgrade(areaId, lvl, static_cast<const std::vector<float>*>(nullptr),
                       [](const auto& row) { return &row.StallInfo; });
}

std::optional<IdleNumber> AreaDataManager::GetStall_Cost(int areaId, int lvl) {
    // Passing kNone makes the result type an optional: a missing row gives an empty one, an
    // existing row always a filled one, even if its price is zero.
    return ReadCost(areaId, lvl, kNone,
                    [](const auto& row) { return IdleNumber(row.CostStall_Value, row.CostStall_Exp); });
}

float AreaDataManager::GetCustomerSpeed(int areaId, int lvl) {
    return ReadUpgrade(areaId, lvl, 0.0f, [](const auto& row) { return row.CustomerSpeed; });
}

std::optional<IdleNumber> AreaDataManager::GetCustomerSpeed_Cost(int areaId, int lvl) {
    // The price of customer speed is stored in the columns named CostCusFreq.
    return ReadCost(areaId, lvl, kNone,
                    [](const auto& row) { return IdleNumber(row.CostCusFreq_Value, row.CostCusFreq_Exp); });
}

int AreaDataManager::GetQueueSize(int areaId, int lvl) {
    return ReadUpgrade(areaId, lvl, 0, [](const auto& row) { return row.QueueCapacity; });
}

std::optional<IdleNumber> AreaDataManager::GetQueueSize_Cost(int areaId, int lvl) {
    return ReadCost(areaId, lvl, kNone, [](const auto& row) {
        return IdleNumber(row.CostQueueCapacity_Value, row.CostQueueCapacity_Exp);
    });
}

int AreaDataManager::GetDecor1Stat(int areaId, int lvl) {
    // The column holds floats; the cast drops the fraction, so 2.9 becomes 2. The other three
    // decoration getters keep it.
    return ReadUpgrade(areaId, lvl, 0,
                       [](const auto& row) { return static_cast<int>(DecorElement(row.Decor, 0)); });
}

std::optional<IdleNumber> AreaDataManager::GetDecor1_Cost(int areaId, int lvl) {
    return ReadCost(areaId, lvl, kNone, [](const auto& row) {
        return IdleNumber(row.CostAreaDecor01_Value, row.CostAreaDecor01_Exp);
    });
}

int AreaDataManager::GetDecor1_Lvl(int areaId, int lvl) {
    // A missing row gives -1 and not 0, so it stays distinct from a stored level of 0.
    return ReadCost(areaId, lvl, kNoLevelRequirement,
                    [](const auto& row) { return row.CostAreaDecor01_Lvl; });
}

float AreaDataManager::GetDecor2Stat(int areaId, int lvl) {
    // For area 0 and level 5 this reads the second Decor value of Japan's row 5. A missing row and
    // a missing value both give 0.
    return ReadUpgrade(areaId, lvl, 0.0f, [](const auto& row) { return DecorElement(row.Decor, 1); });
}

std::optional<IdleNumber> AreaDataManager::GetDecor2_Cost(int areaId, int lvl) {
    // The price comes from the cost table and does not depend on whether the upgrade row has a
    // second Decor value.
    return ReadCost(areaId, lvl, kNone, [](const auto& row) {
        return IdleNumber(row.CostAreaDecor02_Value, row.CostAreaDecor02_Exp);
    });
}

int AreaDataManager::GetDecor2_Lvl(int areaId, int lvl) {
    return ReadCost(areaId, lvl, kNoLevelRequirement,
                    [](const auto& row) { return row.CostAreaDecor02_Lvl; });
}

float AreaDataManager::GetDecor3Stat(int areaId, int lvl) {
    return ReadUpgrade(areaId, lvl, 0.0f, [](const auto& row) { return DecorElement(row.Decor, 2); });
}

std::optional<IdleNumber> AreaDataManager::GetDecor3_Cost(int areaId, int lvl) {
    return ReadCost(areaId, lvl, kNone, [](const auto& row) {
        return IdleNumber(row.CostAreaDecor03_Value, row.CostAreaDecor03_Exp);
    });
}

int AreaDataManager::GetDecor3_Lvl(int areaId, int lvl) {
    // Reads the same cost row as GetDecor3_Cost, so for the same area and level this is -1 exactly
    // when that price is empty.
    return ReadCost(areaId, lvl, kNoLevelRequirement,
                    [](const auto& row) { return row.CostAreaDecor03_Lvl; });
}

float AreaDataManager::GetDecor4Stat(int areaId, int lvl) {
    // Fourth and last element read from Decor; shorter arrays give 0 here first.
    return ReadUpgrade(areaId, lvl, 0.0f, [](const auto& row) { return DecorElement(row.Decor, 3); });
}

std::optional<IdleNumber> AreaDataManager::GetDecor4_Cost(int areaId, int lvl) {
    return ReadCost(areaId, lvl, kNone, [](const auto& row) {
        return IdleNumber(row.CostAreaDecor04_Value, row.CostAreaDecor04_Exp);
    });
}

int AreaDataManager::GetDecor4_Lvl(int areaId, int lvl) {
    return ReadCost(areaId, lvl, kNoLevelRequirement,
                    [](const auto& row) { return row.CostAreaDecor04_Lvl; });
}

}  // namespace game
