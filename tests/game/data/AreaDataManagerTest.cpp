/*
 * Checks the static look-ups of AreaDataManager, which take an area id (0 to 2) and a level,
 * against known cells of the area tables. Amounts come back as a mantissa and exponent pair, in
 * some look-ups wrapped in an optional that is empty when there is no row. Many checks come in
 * twos, the last level of a column and the level after it, to fix where the column ends. The
 * look-ups run without an engine; just the last test creates one, to check how the component keeps
 * a single Instance.
 */
#include "game/data/AreaDataManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {
namespace {

using M = AreaDataManager;

// Compares the mantissa as a float, because the tables store floats and a double literal such as
// 7.3 would not equal the widened value exactly. The exponent must match as it stands, so 100 with
// exponent 0 does not pass for 1 with exponent 2.
void ExpectPair(const IdleNumber& number, double value, int exp) {
    EXPECT_FLOAT_EQ(static_cast<float>(number.Value), static_cast<float>(value));
    EXPECT_EQ(number.Exp, exp);
}

TEST(AreaDataManager, ReadsTheAreaOfTheId) {
    ExpectPair(M::GetFoodPrice(0, 1), 100, 0);
    ExpectPair(M::GetFoodPrice(1, 1), 7.5, 4);
    ExpectPair(M::GetFoodPrice(2, 9), 8.5, 8);
    ExpectPair(M::GetFoodPrice(2, 8), 7.3, 8);
    ExpectPair(M::GetFoodPrice_Cost(0, 1), 0, 0);
    ExpectPair(M::GetFoodPrice_Cost(0, 2), 5, 2);
    ExpectPair(M::GetFoodPrice_Cost(2, 2), 5, 8);
    // Level 20 is the last with a cooking speed. Level 21 still has a row, but its cell is 0,
    // which is also what a missing row gives.
    EXPECT_FLOAT_EQ(M::GetCookingSpeed(0, 20), 1.5f);
    EXPECT_EQ(M::GetCookingSpeed(0, 21), 0.0f);
    ExpectPair(M::GetCookingSpeed_Cost(1, 20), 3.6, 9);
    // The star unwraps an optional, so these lines may name only levels that have a row.
    ExpectPair(*M::GetStall_Cost(0, 25), 2.8112, 8);
    ExpectPair(*M::GetStall_Cost(1, 8), 4.9, 7);
    EXPECT_FLOAT_EQ(M::GetCustomerSpeed(2, 11), 2.0f);
    EXPECT_EQ(M::GetCustomerSpeed(2, 12), 0.0f);
    ExpectPair(*M::GetCustomerSpeed_Cost(1, 11), 1, 7);
    EXPECT_EQ(M::GetQueueSize(1, 16), 20);
    EXPECT_EQ(M::GetQueueSize(1, 17), 0);
    ExpectPair(*M::GetQueueSize_Cost(2, 16), 1.5, 10);
}

TEST(AreaDataManager, AmountsAreThePairAsStored) {
    // Not normalised: the caller gets the table's own mantissa and exponent.
    const IdleNumber price = M::GetFoodPrice(0, 1);
    EXPECT_EQ(price.Value, 100.0);
    EXPECT_EQ(price.Exp, 0);
    // 210 is written as a float and then widened, the same path the stored mantissa takes to the
    // double in IdleNumber, so exact equality is fair here.
    EXPECT_EQ(M::GetFoodPrice(0, 2).Value, static_cast<double>(210.0f));
}

TEST(AreaDataManager, StallInfoIsTheTablesOwnArray) {
    const std::vector<float>* china = M::GetStallInfo(1, 17);
    ASSERT_NE(china, nullptr);
    EXPECT_EQ(*china, (std::vector<float>{3.0f, 6.0f, 0.0f, 0.16f}));
    // Compares addresses, not contents: two calls must hand out the same vector and not a fresh
    // copy each time.
    EXPECT_EQ(M::GetStallInfo(1, 17), M::GetStallInfo(1, 17));
    EXPECT_EQ((*M::GetStallInfo(0, 17))[2], 4.0f);
    // Level 26 has a row whose stall array is empty, so the pointer is valid but the vector has no
    // elements. A caller has to test for both null and empty before indexing.
    ASSERT_NE(M::GetStallInfo(0, 26), nullptr);
    EXPECT_TRUE(M::GetStallInfo(0, 26)->empty());
}

TEST(AreaDataManager, Decorations) {
    EXPECT_EQ(M::GetDecor1Stat(2, 6), 5);
    EXPECT_EQ(M::GetDecor1Stat(2, 7), 0);
    EXPECT_FLOAT_EQ(M::GetDecor2Stat(0, 3), 0.2f);
    EXPECT_EQ(M::GetDecor2Stat(0, 4), 0.0f);
    EXPECT_FLOAT_EQ(M::GetDecor3Stat(1, 4), 0.3f);
    EXPECT_EQ(M::GetDecor3Stat(1, 5), 0.0f);
    EXPECT_FLOAT_EQ(M::GetDecor4Stat(2, 2), 0.1f);
    EXPECT_EQ(M::GetDecor4Stat(2, 3), 0.0f);
    EXPECT_EQ(M::GetDecor1_Lvl(1, 2), 30);
    EXPECT_EQ(M::GetDecor2_Lvl(0, 3), 10);
    EXPECT_EQ(M::GetDecor3_Lvl(2, 4), 65);
    EXPECT_EQ(M::GetDecor4_Lvl(2, 2), 70);
    // A level that exists but has no requirement for the decoration gives 0, while a missing row
    // gives -1 (see NeutralValues).
    EXPECT_EQ(M::GetDecor4_Lvl(2, 3), 0);
    ExpectPair(*M::GetDecor1_Cost(0, 6), 1, 4);
    ExpectPair(*M::GetDecor2_Cost(1, 3), 1, 8);
    ExpectPair(*M::GetDecor3_Cost(2, 4), 5, 12);
    ExpectPair(*M::GetDecor4_Cost(0, 2), 1, 5);
    // Past the decoration column the arrays are empty: every decoration reads as at its maximum.
    for (int lvl : {8, 26}) {
        EXPECT_EQ(M::GetDecor1Stat(0, lvl), 0);
        EXPECT_EQ(M::GetDecor2Stat(0, lvl), 0.0f);
        EXPECT_EQ(M::GetDecor3Stat(0, lvl), 0.0f);
        EXPECT_EQ(M::GetDecor4Stat(0, lvl), 0.0f);
    }
}

// Other area ids, and levels without a row, give each look-up's neutral value.
TEST(AreaDataManager, NeutralValues) {
    // The first three pairs have an unknown area, the last three a known area with a level just
    // below, just above or far below the rows 1 to 26.
    const int places[][2] = {{3, 2}, {-1, 2}, {99, 1}, {0, 0}, {1, 27}, {2, -5}};
    for (const auto& place : places) {
        const int area = place[0];
        const int lvl = place[1];
        SCOPED_TRACE(testing::Message() << "area " << area << " level " << lvl);
        ExpectPair(M::GetFoodPrice(area, lvl), 0, 0);
        ExpectPair(M::GetFoodPrice_Cost(area, lvl), 0, 0);
        EXPECT_EQ(M::GetCookingSpeed(area, lvl), 0.0f);
        ExpectPair(M::GetCookingSpeed_Cost(area, lvl), 0, 0);
        EXPECT_EQ(M::GetStallInfo(area, lvl), nullptr);
        // A missing stall cost is an empty optional, whereas the food and cooking costs above fall
        // back to a zero pair that looks the same as a free level.
        EXPECT_FALSE(M::GetStall_Cost(area, lvl).has_value());
        EXPECT_EQ(M::GetCustomerSpeed(area, lvl), 0.0f);
        EXPECT_FALSE(M::GetCustomerSpeed_Cost(area, lvl).has_value());
        EXPECT_EQ(M::GetQueueSize(area, lvl), 0);
        EXPECT_FALSE(M::GetQueueSize_Cost(area, lvl).has_value());
        EXPECT_EQ(M::GetDecor1Stat(area, lvl), 0);
        EXPECT_FALSE(M::GetDecor1_Cost(area, lvl).has_value());
        EXPECT_EQ(M::GetDecor1_Lvl(area, lvl), -1);
        EXPECT_EQ(M::GetDecor2Stat(area, lvl), 0.0f);
        EXPECT_FALSE(M::GetDecor2_Cost(area, lvl).has_value());
        EXPECT_EQ(M::GetDecor2_Lvl(area, lvl), -1);
        EXPECT_EQ(M::GetDecor3Stat(area, lvl), 0.0f);
        EXPECT_FALSE(M::GetDecor3_Cost(area, lvl).has_value());
        EXPECT_EQ(M::GetDecor3_Lvl(area, lvl), -1);
        EXPECT_EQ(M::GetDecor4Stat(area, lvl), 0.0f);
        EXPECT_FALSE(M::GetDecor4_Cost(area, lvl).has_value());
        EXPECT_EQ(M::GetDecor4_Lvl(area, lvl), -1);
    }
}

// The first component to be added becomes Instance, and a later one must remove itself without
// taking that place. Removal is checked after a Step, so the test does not rely on destruction
// taking effect at once. Destroying the first object must set Instance back to null, or it would
// dangle into the next engine.
TEST(AreaDataManager, SecondCopyDestroysItself) {
    engine::Engine engine;
    EXPECT_EQ(M::Instance, nullptr);
    engine::GameObject& first = engine::GameObject::Create("AreaDataManager");
    AreaDataManager& kept = first.AddComponent<AreaDataManager>();
    EXPECT_EQ(M::Instance, &kept);

    engine::GameObject& second = engine::GameObject::Create("AreaDataManager (copy)");
    second.AddComponent<AreaDataManager>();
    engine.Step(0.1);
    EXPECT_EQ(M::Instance, &kept);
    EXPECT_EQ(second.GetComponent<AreaDataManager>(), nullptr);  // the copy is gone, its object stays

    engine::GameObject::Destroy(&first);
    engine.Step(0.1);
    EXPECT_EQ(M::Instance, nullptr);
}

}  // namespace
}  // namespace game
