/*
 * Checks that the wallet's balance agrees in three places: its own currentGold and currentGem, the
 * texts on the HUD, and the saved player data. The shared fixture builds the game manager, the HUD
 * and the wallet and loads a new game, after which Load hands the wallet a GameData made by the
 * test. Reads through FromFile end the frame first and so see the file, while save->gameData shows
 * the copy in memory.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/economy/GoldManager.h"
#include "game/persistence/GameData.h"
#include "game/economy/SavedEconomyFixture.h"

using namespace game;

namespace {

class GoldManagerTest : public game::testing::SavedEconomyFixture {
protected:
    // Called from inside the base SetUp, before the save loads, so the wallet already exists when
    // LoadGame runs.
    void AddParts() override { wallet = &engine::GameObject::Create("GoldManager").AddComponent<GoldManager>(); }
    void SetUp() override {
        SavedEconomyFixture::SetUp();
        engine.Step(1.0 / 30);  // the first frame: the HUD follows the wallet from now on
    }
    void Load(double gold, double gem) {
        GameData data;
        data.playerData.gold = gold;
        data.playerData.gem = gem;
        wallet->LoadData(data);
    }
    GoldManager* wallet = nullptr;
};

TEST_F(GoldManagerTest, LoadKeepsThePairAsStoredAndReports) {
    Load(1500, 0);
    EXPECT_EQ(wallet->currentGold.Value, 1500);
    EXPECT_EQ(wallet->currentGold.Exp, 0);
    EXPECT_EQ(wallet->currentGold.ToString(), "1.5K");
    EXPECT_EQ(wallet->currentGem.getValue(), 0);
    EXPECT_TRUE(manager->goldLoaded);
    EXPECT_EQ(hud->goldText, "1.5K");  // the HUD follows the wallet, the load included
}

TEST_F(GoldManagerTest, MissingRecordAppliesNothingAndDoesNotReport) {
    engine::LogCapture log;
    wallet->LoadPlayerData(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Cannot Load game Data"));
    EXPECT_EQ(wallet->currentGold.getValue(), 0);
    EXPECT_FALSE(manager->goldLoaded);
}

TEST_F(GoldManagerTest, ChangesShowAndWriteThroughWithoutTouchingTheCallersAmount) {
    Load(1500, 0);
    const IdleNumber amount(5, 3);
    wallet->AddGold(amount);
    // 1500 is 1.5e3, and adding 5e3 gives 6.5e3, which the file holds as the plain quantity 6500.
    EXPECT_DOUBLE_EQ(wallet->currentGold.Value, 6.5);
    EXPECT_EQ(wallet->currentGold.Exp, 3);
    EXPECT_EQ(amount.Value, 5);
    EXPECT_EQ(amount.Exp, 3);
    EXPECT_EQ(hud->goldText, "6.5K");
    EXPECT_DOUBLE_EQ(FromFile().playerData.gold, 6500);

    // Over-spending is the caller's to prevent: the balance goes below zero and is still saved.
    wallet->RemoveGold(IdleNumber(10, 3));
    EXPECT_DOUBLE_EQ(wallet->currentGold.getValue(), -3500);
    EXPECT_DOUBLE_EQ(save->gameData->playerData.gold, -3500);

    // Gems refresh only their own text.
    hud->goldText = "untouched";
    wallet->AddGem(IdleNumber(40, 0));
    wallet->RemoveGem(IdleNumber(15, 0));
    EXPECT_EQ(hud->gemText, "25");
    EXPECT_EQ(hud->goldText, "untouched");
    EXPECT_DOUBLE_EQ(FromFile().playerData.gem, 25);
}

TEST_F(GoldManagerTest, DeveloperGoldStaysOutOfTheSaveWhileTheRestIsPositive) {
    struct Case {
        bool saveCheatGold;
        double earned;
        double cheat;
        double saved;
    };
    // With saveCheatGold off, the cheat amount is taken out of the saved balance as long as
    // something positive is left: 100 + 1e7 saves 100. With nothing earned the rest would be 0, so
    // the full 1e7 is saved.
    for (Case c : {Case{false, 100, 1e7, 100}, Case{false, 0, 1e7, 1e7}, Case{true, 100, 1e7, 10000100},
                   Case{false, 5000, 0, 5000}}) {
        Load(c.earned, 0);
        // One wallet serves all the cases, so the cheat amount of the previous case has to be
        // cleared first.
        wallet->cheatGold = IdleNumber(0, 0);
        wallet->saveCheatGold = c.saveCheatGold;
        wallet->AddGoldByCheat(IdleNumber(c.cheat, 0));
        EXPECT_DOUBLE_EQ(wallet->currentGold.getValue(), c.earned + c.cheat);
        EXPECT_DOUBLE_EQ(FromFile().playerData.gold, c.saved) << c.earned << " + " << c.cheat;
    }
}

}  // namespace
