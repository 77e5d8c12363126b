/*
 * Exercises a guest pool that builds guests only when asked, lends switched-off ones again and
 * stops at its limit. MakePool supplies a template that counts every build in `built`, so the
 * tests can tell a new guest from a reused one. A pool counts as the shared instance from its
 * creation, and a second pool must give way to it.
 */
#include "game/park/ObjectsPool.h"

#include <gtest/gtest.h>

#include <set>

#include "ParkTestWorld.h"

namespace game::test {
namespace {

class ObjectsPoolTest : public ParkTestWorld {
protected:
    ObjectsPool& MakePool(int maxNodes) {
        ObjectsPool& pool = engine::GameObject::Create("pool").AddComponent<ObjectsPool>();
        pool.maxNodeCreated = maxNodes;
        pool.npcTemplate = ObjectTemplate([this](engine::GameObject* parent) -> engine::GameObject& {
            ++built;
            engine::GameObject& npc = engine::GameObject::Create("npc", parent);
            npc.AddComponent<MyAIPath>();
            return npc;
        });
        return pool;
    }
    int built = 0;
};

TEST_F(ObjectsPoolTest, GrowsOnDemandToItsLimitThenReusesReturnedGuests) {
    ObjectsPool& pool = MakePool(3);
    EXPECT_EQ(ObjectsPool::instance, &pool);
    EXPECT_EQ(built, 0);  // never filled ahead of need

    std::set<engine::GameObject*> taken;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* npc = pool.GetNPC();
        ASSERT_NE(npc, nullptr);
        EXPECT_FALSE(npc->activeSelf());
        EXPECT_EQ(npc->parent(), &pool.gameObject());
        // Switching the guest on marks it as taken; left off, it would count as free and could be
        // handed out again.
        npc->SetActive(true);
        taken.insert(npc);
    }
    EXPECT_EQ(taken.size(), 3u);
    EXPECT_EQ(pool.GetNPC(), nullptr);
    EXPECT_EQ(pool.totoalNodeCreated, 3);

    // The middle guest is freed, so a pool that just returns its first or last entry fails.
    engine::GameObject* returned = pool.npcList[1];
    returned->SetActive(false);
    EXPECT_EQ(pool.GetNPC(), returned);
    EXPECT_EQ(built, 3);
}

TEST_F(ObjectsPoolTest, PoolThatMayNotGrowOnlyLends) {
    ObjectsPool& pool = MakePool(100);
    // The limit of 100 leaves plenty of room, so only this flag can cause the null result.
    pool.notEnoughObjectInPool = false;
    EXPECT_EQ(pool.GetNPC(), nullptr);
    EXPECT_EQ(built, 0);
}

TEST_F(ObjectsPoolTest, SecondPoolRemovesItself) {
    ObjectsPool& first = MakePool(5);
    engine::GameObject& other = engine::GameObject::Create("pool2");
    other.AddComponent<ObjectsPool>();
    Frames(1);
    EXPECT_EQ(ObjectsPool::instance, &first);
    EXPECT_EQ(other.GetComponent<ObjectsPool>(), nullptr);
}

}  // namespace
}  // namespace game::test
