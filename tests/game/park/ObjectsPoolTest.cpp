#include "game/park/ObjectsPool.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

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

// Whatever order guests come back in, the next one lent is the free guest made first; a guest
// set active again by someone else while free is not lent, and one left inactive after being
// lent is lent again.
TEST_F(ObjectsPoolTest, LendsTheFirstMadeFreeGuestWhateverOrderTheyCameBackIn) {
    struct Case {
        const char* name;
        std::vector<int> returned;        // members deactivated, in this order
        std::vector<int> takenBack;       // then activated again by someone else
        std::vector<int> lentInOrder;     // members GetNPC lends next (each activated), -1: none
    };
    const Case cases[] = {
        {"one back", {2}, {}, {2, -1}},
        {"back in reverse", {4, 1, 3}, {}, {1, 3, 4, -1}},
        {"all back", {0, 1, 2, 3, 4}, {}, {0, 1, 2, 3, 4, -1}},
        {"taken back while free", {3, 0, 2}, {0}, {2, 3, -1}},
        {"back twice", {1, 1, 3}, {}, {1, 3, -1}},
    };
    ObjectsPool& pool = MakePool(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<engine::GameObject*> list;  // each case lends from a list of its own
        pool.maxNodeCreated = pool.totoalNodeCreated + 5;
        auto lend = [&] { return pool.GetPoolObject(list, pool.npcTemplate); };
        for (int i = 0; i < 5; ++i) lend()->SetActive(true);
        ASSERT_EQ(lend(), nullptr);
        for (int i : c.returned) list[static_cast<std::size_t>(i)]->SetActive(false);
        for (int i : c.takenBack) list[static_cast<std::size_t>(i)]->SetActive(true);
        for (int expected : c.lentInOrder) {
            engine::GameObject* lent = lend();
            if (expected < 0) {
                EXPECT_EQ(lent, nullptr);
                continue;
            }
            ASSERT_EQ(lent, list[static_cast<std::size_t>(expected)]);
            EXPECT_EQ(lend(), lent);  // not activated yet: still the first free one
            lent->SetActive(true);
        }
    }
}

TEST_F(ObjectsPoolTest, EveryGuestIsFreeWhileThePoolIsInactive) {
    ObjectsPool& pool = MakePool(3);
    for (int i = 0; i < 3; ++i) pool.GetNPC()->SetActive(true);
    pool.gameObject().SetActive(false);
    EXPECT_EQ(pool.GetNPC(), pool.npcList[0]);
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
