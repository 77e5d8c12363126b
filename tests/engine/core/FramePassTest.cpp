#include <gtest/gtest.h>

#include <cstdint>

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

std::vector<std::string>* journal = nullptr;

// Notes its Update and LateUpdate; runs `onUpdate` in its Update.
class Actor : public Component {
public:
    explicit Actor(std::string tag, std::function<void()> onUpdate = {})
        : tag_(std::move(tag)), onUpdate_(std::move(onUpdate)) {}
    void Update() override {
        journal->push_back(tag_);
        if (onUpdate_) onUpdate_();
    }
    void LateUpdate() override { journal->push_back(tag_ + ".late"); }

private:
    std::string tag_;
    std::function<void()> onUpdate_;
};

// No per-frame hooks at all.
class Quiet : public Component {};

class FramePassTest : public ::testing::Test {
public:
    void SetUp() override { journal = &log; }
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
    Engine engine;
};

using Steps = std::vector<std::string>;

// The passes call, in registration order, exactly the started and enabled components a walk
// over every component would meet, also when the hooks change the set under way.
TEST_F(FramePassTest, PassesFollowRegistrationOrderWhileHooksChangeTheSet) {
    GameObject& o = GameObject::Create("o");
    Actor* early = nullptr;
    Actor* late = nullptr;
    Actor* doomed = nullptr;
    Actor* silenced = nullptr;
    bool armed = false;
    early = &o.AddComponent<Actor>("early");
    o.AddComponent<Quiet>();
    o.AddComponent<Actor>("mover", [&] {
        if (!armed) return;
        armed = false;
        early->SetEnabled(true);     // before the mover: not this pass
        late->SetEnabled(true);      // after it: this pass
        silenced->SetEnabled(false); // after it, disabled: skipped
        GameObject::DestroyImmediate(&doomed->gameObject());
        o.AddComponent<Actor>("newcomer");  // not started: from the next frame
    });
    GameObject& other = GameObject::Create("other");
    doomed = &other.AddComponent<Actor>("doomed");
    silenced = &o.AddComponent<Actor>("silenced");
    late = &o.AddComponent<Actor>("late");
    engine.Step(0.1);  // everything starts
    Take();
    early->SetEnabled(false);
    late->SetEnabled(false);
    armed = true;
    engine.Step(0.1);
    EXPECT_EQ(Take(), (Steps{"mover", "late", "early.late", "mover.late", "late.late"}));
    engine.Step(0.1);
    EXPECT_EQ(Take(), (Steps{"early", "mover", "late", "newcomer", "early.late", "mover.late", "late.late",
                             "newcomer.late"}));
}

// Interfaces and base classes are found through every path, also on repeated look-ups
// (which no longer ask dynamic_cast), and at the right address with several bases.
struct IPing {
    virtual ~IPing() = default;
    virtual int Ping() const = 0;
};
struct IPong {
    virtual ~IPong() = default;
    virtual int Pong() const = 0;
};
class Base : public Component {
public:
    int base = 1;
};
class Both final : public Base, public IPing, public IPong {
public:
    int Ping() const override { return 2; }
    int Pong() const override { return 3; }
};
class PingOnly : public Component, public IPing {
public:
    int Ping() const override { return 4; }
};

TEST_F(FramePassTest, ComponentLookUpsByClassBaseAndInterface) {
    GameObject& o = GameObject::Create("o");
    o.AddComponent<Quiet>();
    PingOnly& pingOnly = o.AddComponent<PingOnly>();
    Both& both = o.AddComponent<Both>();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(o.GetComponent<Both>(), &both);
        EXPECT_EQ(o.GetComponent<Base>(), &both);
        EXPECT_EQ(o.GetComponent<IPong>(), static_cast<IPong*>(&both));
        EXPECT_EQ(o.GetComponent<IPong>()->Pong(), 3);
        EXPECT_EQ(o.GetComponent<IPing>()->Ping(), 4);  // the first in adding order
        EXPECT_EQ(o.GetComponents<IPing>(), (std::vector<IPing*>{&pingOnly, &both}));
        EXPECT_EQ(o.GetComponent<Actor>(), nullptr);
        EXPECT_EQ(SceneManager::FindObjectsOfType<IPong>().size(), 1u);
    }
    GameObject& other = GameObject::Create("other");
    EXPECT_EQ(other.GetComponent<Both>(), nullptr);
    Base& plain = other.AddComponent<Base>();
    EXPECT_EQ(other.GetComponent<Base>(), &plain);
    EXPECT_EQ(other.GetComponent<Both>(), nullptr);
    EXPECT_EQ(other.GetComponent<IPing>(), nullptr);
}

glm::mat4 Local(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.localPosition.get()) * glm::mat4_cast(t.localRotation.get()) *
           glm::scale(glm::mat4(1.0f), t.localScale.get());
}

// World values always match the parent chain as it stands, however its local values were
// changed (the values are assigned directly throughout the game), to the last bit.
TEST_F(FramePassTest, WorldValuesFollowEveryChangeOfTheChain) {
    GameObject& root = GameObject::Create("root");
    GameObject& mid = GameObject::Create("mid", &root);
    GameObject& leaf = GameObject::Create("leaf", &mid);
    GameObject& elsewhere = GameObject::Create("elsewhere");
    leaf.transform().localPosition = {1.0f, 2.0f, 3.0f};
    std::uint64_t revision = 0;  // of the leaf's world values: new after each change, the same until the next
    auto check = [&](const char* what) {
        SCOPED_TRACE(what);
        const std::uint64_t now = leaf.transform().worldRevision();
        EXPECT_NE(now, revision);
        EXPECT_EQ(leaf.transform().worldRevision(), now);
        revision = now;
        const glm::mat4 expected = Local(root.transform()) * Local(mid.transform()) * Local(leaf.transform());
        EXPECT_EQ(leaf.transform().localToWorldMatrix(), expected);
        EXPECT_EQ(leaf.transform().worldToLocalMatrix(), glm::inverse(expected));
        EXPECT_EQ(leaf.transform().position(), glm::vec3(Local(root.transform()) * Local(mid.transform()) *
                                                         glm::vec4(leaf.transform().localPosition.get(), 1.0f)));
        EXPECT_EQ(leaf.transform().rotation(),
                  root.transform().localRotation.get() * mid.transform().localRotation.get() *
                      leaf.transform().localRotation.get());
        EXPECT_EQ(leaf.transform().lossyScale(),
                  root.transform().localScale.get() * mid.transform().localScale.get() * leaf.transform().localScale.get());
    };
    check("at first");
    root.transform().localPosition = glm::vec3(5.0f, root.transform().localPosition->y, root.transform().localPosition->z);
    check("root moved by its field");
    mid.transform().localRotation = glm::angleAxis(0.7f, glm::vec3(0.0f, 1.0f, 0.0f));
    check("middle turned");
    root.transform().localScale = {2.0f, 1.0f, 0.5f};
    check("root scaled");
    leaf.transform().SetPosition({-4.0f, 1.0f, 9.0f});
    check("leaf placed in world space");
    EXPECT_NEAR(leaf.transform().position().x, -4.0f, 1e-4f);
    root.transform().localPosition = glm::vec3(root.transform().localPosition->x, -0.0f, root.transform().localPosition->z);  // a different bit pattern is a change too
    check("root's zero signed");
    mid.SetParent(&elsewhere, false);
    elsewhere.transform().localPosition = {100.0f, 0.0f, 0.0f};
    const glm::mat4 moved = Local(elsewhere.transform()) * Local(mid.transform()) * Local(leaf.transform());
    EXPECT_EQ(leaf.transform().localToWorldMatrix(), moved);
    EXPECT_NE(leaf.transform().worldRevision(), revision);
}

// Destroying objects anywhere in a large scene leaves the others, in their order.
TEST_F(FramePassTest, DestroyingAnywhereKeepsTheRestInOrder) {
    Scene& scene = engine.EnsureActiveScene();
    const std::size_t before = scene.objectCount();
    std::vector<GameObject*> roots;
    for (int i = 0; i < 40; ++i) {
        roots.push_back(&GameObject::Create("r" + std::to_string(i)));
        GameObject::Create("kid", roots.back());
    }
    EXPECT_EQ(scene.objectCount(), before + 80);
    for (int i : {0, 7, 39, 20}) GameObject::Destroy(roots[static_cast<std::size_t>(i)]);
    GameObject::DestroyImmediate(roots[3]->child(0));
    engine.Step(0.1);
    EXPECT_EQ(scene.objectCount(), before + 80 - 9);
    std::vector<std::string> names;
    for (GameObject* r : scene.GetRootGameObjects())
        if (r->name[0] == 'r') names.push_back(r->name);
    ASSERT_EQ(names.size(), 36u);
    EXPECT_EQ(names[0], "r1");
    EXPECT_EQ(names[6], "r8");
    EXPECT_EQ(names[35], "r38");
    EXPECT_EQ(roots[3]->childCount(), 0u);
    EXPECT_EQ(GameObject::Find("r20"), nullptr);
    EXPECT_EQ(GameObject::Find("r21"), roots[21]);

    // Moving a root to the surviving scene takes its children along.
    GameObject::DontDestroyOnLoad(roots[5]);
    EXPECT_EQ(scene.objectCount(), before + 80 - 11);
    EXPECT_EQ(roots[5]->child(0)->scene(), &engine.surviving());
    GameObject::DestroyImmediate(roots[5]);
    EXPECT_EQ(GameObject::Find("r5"), nullptr);
}

}  // namespace
