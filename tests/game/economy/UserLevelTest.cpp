/*
 * Follows a player's level and experience through guests served, level-ups and loading, together
 * with what depends on them: the save file, the camera's range and the report to the game manager.
 * The fixture loads a new game once the camera and the player exist. Tests then either set the
 * fields directly to start from a chosen state or go through Init and LoadData, which also report
 * that the level is ready.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/camera/CameraSystem.h"
#include "game/economy/UserLevel.h"
#include "game/persistence/GameData.h"
#include "game/economy/SavedEconomyFixture.h"

using namespace game;

namespace {

class UserLevelTest : public game::testing::SavedEconomyFixture {
protected:
    void AddParts() override {
        camera = &engine::GameObject::Create("Camera").AddComponent<CameraSystem>();
        player = &engine::GameObject::Create("UserLevel").AddComponent<UserLevel>();
    }
    void Serve(int guests) {
        for (int i = 0; i < guests; ++i) player->GrantExperience(1, false);
    }
    CameraSystem* camera = nullptr;
    UserLevel* player = nullptr;
};

TEST_F(UserLevelTest, ExperienceGrowsUntilTheBarIsFullThenWaitsForTheLevelUp) {
    struct Case {
        int level;
        float experience;
        int guests;
        float after;
    };
    // A guest is worth less at higher levels: three add 1.5 at level 25 but only 1 at level 50. At
    // level 2 with 30 and at level 81 with 32400 the bar takes nothing more.
    for (Case c : {Case{1, 0, 10, 10}, Case{1, 0, 15, 15}, Case{2, 30, 1, 30}, Case{25, 3000, 3, 3001.5f},
                   Case{50, 12250, 3, 12251}, Case{81, 32400, 5, 32400}}) {
        player->level = c.level;
        player->experience = c.experience;
        Serve(c.guests);
        EXPECT_FLOAT_EQ(player->experience, c.after) << "level " << c.level;
        // Without a gain there is nothing to look for in the file, since the test set the fields
        // directly and no grant changed them.
        if (c.after != c.experience) {
            EXPECT_FLOAT_EQ(FromFile().playerData.exp, c.after) << "each guest is saved";
        }
    }
    EXPECT_FALSE(player->CanLevelUp()) << "no level after 81";
}

TEST_F(UserLevelTest, LevelUpDropsTheSurplusAndWidensTheCamera) {
    player->Init(1, 0);
    Serve(15);
    ASSERT_TRUE(player->CanLevelUp());
    player->LevelUp(false);
    EXPECT_EQ(player->level, 2);
    // Experience is a running total that is set to the start of the new level: 15 at level 1
    // becomes 10 at level 2, and the 5 above it are lost.
    EXPECT_FLOAT_EQ(player->experience, 10);
    EXPECT_EQ(FromFile().playerData.level, 2);

    player->LevelUp(false);  // the bar is empty
    EXPECT_EQ(player->level, 2);
    // Passing true skips the check for a full bar, and experience jumps to 30, where level 3
    // starts.
    player->LevelUp(true);
    EXPECT_EQ(player->level, 3);
    EXPECT_FLOAT_EQ(player->experience, 30);

    struct Zone {
        int from;
        int centres;
        float boundMinY;
    };
    // The range depends on the level reached, not the one left: 18 to 19 keeps two centres, 19 to
    // 20 opens the third and 44 to 45 the fourth. The upper bound stays at 20 throughout.
    for (Zone z : {Zone{18, 2, -2.5f}, Zone{19, 3, -16}, Zone{43, 3, -16}, Zone{44, 4, -30}, Zone{80, 4, -30}}) {
        player->level = z.from;
        player->LevelUp(true);
        EXPECT_EQ(camera->amountOfCenterPos, z.centres) << "level " << player->level;
        EXPECT_FLOAT_EQ(camera->cameraBoundMin.y, z.boundMinY);
        EXPECT_FLOAT_EQ(camera->cameraBoundMax.y, 20);
    }
}

TEST_F(UserLevelTest, LoadAppliesOnceReportsAndWritesNothing) {
    save->gameData->playerData.gold = 777;  // in memory only: a write would put it in the file
    GameData data;
    data.playerData.level = 30;
    data.playerData.exp = 4400;
    player->LoadData(data);
    EXPECT_EQ(player->level, 30);
    EXPECT_FLOAT_EQ(player->experience, 4400);
    EXPECT_NEAR(player->BarFraction(), 1.0f / 6.0f, 1e-6);
    EXPECT_EQ(camera->amountOfCenterPos, 3);
    EXPECT_TRUE(manager->levelLoaded);
    EXPECT_EQ(FromFile().playerData.gold, 0) << "the load saved";

    engine.Step(1.0 / 30);  // the first-frame set-up of a new player finds the level applied
    EXPECT_EQ(player->level, 30);
    // Cleared by hand so that a second report from Init would show.
    manager->levelLoaded = false;
    player->Init(1, 0);
    EXPECT_FALSE(manager->levelLoaded) << "Init reported twice";
}

TEST_F(UserLevelTest, MissingRecordLeavesTheNewPlayerSetUp) {
    engine::LogCapture log;
    player->LoadPlayerData(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Cannot Load game Data"));
    EXPECT_FALSE(manager->levelLoaded);
    // With no record to apply, the first frame sets up level 1 and makes the report, so whoever
    // waits for the level is not left waiting.
    engine.Step(1.0 / 30);
    EXPECT_EQ(player->level, 1);
    EXPECT_FLOAT_EQ(player->experience, 0);
    EXPECT_TRUE(manager->levelLoaded);
}

}  // namespace
