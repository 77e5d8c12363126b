/*
 * Checks which hooks a component gets, and in what order, as its object is created, toggled,
 * destroyed or carried across a scene load, and how look-ups, references and world positions
 * follow. A recording component appends each hook to a vector reached through a file-level
 * pointer; a test steps the engine, takes the log and compares it with the expected steps. The
 * fixture aims that pointer at its own log before each test and nulls it afterwards, so hooks run
 * during engine teardown go unrecorded.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

// Must be set while a case runs, because some cases push markers through it or clear it without a
// null check.
std::vector<std::string>* journal = nullptr;

// Writes every hook it receives into the journal as "<tag>.<hook>".
class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    // The null check matters for hooks that arrive while an engine is being destroyed, when the
    // journal has already been detached.
    void Note(const char* hook) {
        if (journal) journal->push_back(tag_ + "." + hook);
    }
    std::string tag_;
};

class LifecycleTest : public ::testing::Test {
public:
    void SetUp() override { journal = &log; }
    // GoogleTest calls this before the fixture's members are destroyed, so the pointer is null by
    // the time the engine goes down.
    void TearDown() override { journal = nullptr; }
    // Moves the steps out and leaves the log empty, so the next call returns only what came later.
    // The journal pointer stays valid, since the vector object itself stays put.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
    // Built together with the fixture, before SetUp runs; optional so that a test can destroy it
    // early.
    std::optional<Engine> engine{std::in_place};
};

using Steps = std::vector<std::string>;

// Each expected list covers whatever is in the journal when the case ends, so a case that clears
// it midway is checked only on what follows.
TEST_F(LifecycleTest, HookSequences) {
    struct Case {
        const char* name;
        std::function<void(Engine&)> act;
        Steps expected;
    };
    const std::vector<Case> cases = {
        {"added to an active object",
         [](Engine& e) {
             GameObject::Create("a").AddComponent<Recorder>("a");
             e.Step(0.1);
         },
         {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
        {"added to an inactive object, then activated",
         [](Engine& e) {
             GameObject& o = GameObject::Create("b");
             o.SetActive(false);
             o.AddComponent<Recorder>("b");
             e.Step(0.1);
             // The marker coming first in the expected list shows that the Step with the inactive
             // object recorded nothing.
             journal->push_back("activate");
             o.SetActive(true);
             e.Step(0.1);
         },
         {"activate", "b.Awake", "b.OnEnable", "b.Start", "b.Update", "b.LateUpdate"}},
        {"deactivating the parent reaches the child, reactivating skips Awake and Start",
         [](Engine& e) {
             GameObject& parent = GameObject::Create("p");
             GameObject& child = GameObject::Create("c", &parent);
             child.AddComponent<Recorder>("c");
             e.Step(0.1);
             // Drops the start-up hooks. Of the two Steps below, the first runs with the parent
             // inactive, so a single Update and LateUpdate are expected.
             journal->clear();
             parent.SetActive(false);
             e.Step(0.1);
             parent.SetActive(true);
             e.Step(0.1);
         },
         {"c.OnDisable", "c.OnEnable", "c.Update", "c.LateUpdate"}},
        {"destroyed mid-frame finishes the frame, then goes",
         [](Engine& e) {
             GameObject& o = GameObject::Create("d");
             o.AddComponent<Recorder>("d");
             e.Step(0.1);
             journal->clear();
             // Destruction waits for the next Step, which still runs Update and LateUpdate before
             // OnDisable and OnDestroy. The second Step adds nothing, as the object is gone.
             GameObject::Destroy(&o);
             journal->push_back("destroy requested");
             e.Step(0.1);
             e.Step(0.1);
         },
         {"destroy requested", "d.Update", "d.LateUpdate", "d.OnDisable", "d.OnDestroy"}},
        {"disabled component gets no updates; enabling does not repeat Start",
         [](Engine& e) {
             GameObject& o = GameObject::Create("e");
             Recorder& r = o.AddComponent<Recorder>("e");
             e.Step(0.1);
             journal->clear();
             // Switches off the component alone; its object stays active.
             r.SetEnabled(false);
             e.Step(0.1);
             r.SetEnabled(true);
             e.Step(0.1);
         },
         {"e.OnDisable", "e.OnEnable", "e.Update", "e.LateUpdate"}},
        {"application pause and quit reach enabled components only",
         [](Engine& e) {
             GameObject::Create("f").AddComponent<Recorder>("f");
             GameObject& g = GameObject::Create("g");
             g.AddComponent<Recorder>("g");
             // Leaves g out of the pause and quit calls; the clear below removes the hooks
             // recorded during setup.
             g.SetActive(false);
             journal->clear();
             e.SetApplicationPaused(true);
             e.SetApplicationPaused(false);
             e.Quit();
         },
         {"f.Pause(true)", "f.Pause(false)", "f.Quit"}},
    };
    engine.reset();  // each case runs in an engine of its own
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // GameObject::Create takes no engine, so the fixture's engine is gone before this one
            // is built. The inner block makes it end before the journal is attached again.
            Engine own;
            log.clear();
            c.act(own);
            EXPECT_EQ(Take(), c.expected);
            journal = nullptr;  // the engine's teardown is not part of the case
        }
        journal = &log;
    }
}

TEST_F(LifecycleTest, SceneLoadReplacesObjectsButKeepsSurvivors) {
    SceneManager::RegisterScene("Next", [](Scene& s) { s.CreateGameObject("fresh").AddComponent<Recorder>("n"); });
    SceneManager::CreateScene("First");
    GameObject::Create("old").AddComponent<Recorder>("old");
    GameObject& keeper = GameObject::Create("keeper");
    keeper.AddComponent<Recorder>("keep");
    GameObject::DontDestroyOnLoad(&keeper);
    engine->Step(0.1);
    // Empties the log of start-up hooks, so an OnDestroy found later must come from the load.
    Take();
    SceneManager::LoadScene("Next");
    engine->Step(0.1);
    Steps steps = Take();
    // Asks only whether the step is present, not where it falls among the others.
    EXPECT_NE(std::find(steps.begin(), steps.end(), "old.OnDestroy"), steps.end());
    EXPECT_EQ(std::find(steps.begin(), steps.end(), "keep.OnDestroy"), steps.end());
    EXPECT_EQ(SceneManager::activeSceneName(), "Next");
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_NE(GameObject::Find("fresh"), nullptr);
    EXPECT_EQ(GameObject::Find("old"), nullptr);
}

TEST_F(LifecycleTest, UnknownSceneIsRefusedWithAnError) {
    LogCapture capture;
    SceneManager::LoadScene("Nowhere");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Nowhere"));
}

struct Persistent {
    virtual ~Persistent() = default;
};
// Struct bases are public by default, which lets a Saver pointer convert to the Persistent
// pointers compared below.
struct Saver : Component, Persistent {};
struct Other : Component {};

// The components are added in the order sb, sa1, sa but must be found as sa, sa1, sb: a root, then
// its children, then the next root.
TEST_F(LifecycleTest, FindByInterfaceFollowsSceneSearchOrder) {
    SceneManager::CreateScene("S");
    GameObject& a = GameObject::Create("a");
    GameObject& a1 = GameObject::Create("a1", &a);
    GameObject& b = GameObject::Create("b");
    Saver& sb = b.AddComponent<Saver>();
    Saver& sa1 = a1.AddComponent<Saver>();
    a.AddComponent<Other>();
    Saver& sa = a.AddComponent<Saver>();
    GameObject& hidden = GameObject::Create("hidden");
    hidden.AddComponent<Saver>();
    // Left out of the plain search, which finds three; passing true counts it as the fourth.
    hidden.SetActive(false);

    std::vector<Persistent*> found = SceneManager::FindObjectsOfType<Persistent>();
    std::vector<Persistent*> expected = {&sa, &sa1, &sb};
    EXPECT_EQ(found, expected);
    EXPECT_EQ(SceneManager::FindObjectsOfType<Persistent>(true).size(), 4u);
}

TEST_F(LifecycleTest, RefTurnsNullAfterDestroy) {
    GameObject& o = GameObject::Create("x");
    Ref<GameObject> ref(&o);
    GameObject::Destroy(&o);
    EXPECT_TRUE(ref);  // deferred
    engine->Step(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, WorldTransformFollowsParent) {
    GameObject& parent = GameObject::Create("p");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().localScale = glm::vec3(2.0f);
    GameObject& child = GameObject::Create("c", &parent);
    child.transform().localPosition = {1, 0, 0};
    // The parent's scale applies to the child's offset before the parent's position is added: 10 +
    // 2 * 1 = 12.
    EXPECT_FLOAT_EQ(child.transform().position().x, 12.0f);
    // With true the world values are kept, so the local scale must take over the parent's factor
    // and goes from 1 to 2.
    child.SetParent(nullptr, true);
    EXPECT_FLOAT_EQ(child.transform().position().x, 12.0f);
    EXPECT_FLOAT_EQ(child.transform().localScale->x, 2.0f);
}

}  // namespace
