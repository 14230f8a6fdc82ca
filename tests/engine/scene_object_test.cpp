/*
 * Checks the life of objects and behaviours: when hooks run, when destruction takes effect, what
 * survives a scene load and how parenting affects placement. Most tests build objects with Make(),
 * whose Probe writes "label:hook" entries into one shared journal, then step the runtime and
 * compare the journal or the references they kept. The expected entries depend on when a label is
 * set, because Wake can run before the caller gets the Probe back.
 */
#include <stdexcept>

#include "engine/scene_manager.h"
#include "engine/task.h"
#include "tests/support/runtime_fixture.h"

using engine::Inactive;
using engine::ObjectRef;
using engine::SceneObject;
using testsupport::Probe;

namespace {

class SceneObjectTest : public testsupport::RuntimeTest {
protected:
    // The journal is reached through a static function and is not tied to one fixture, so entries
    // of an earlier test have to be dropped first.
    SceneObjectTest() { Probe::Journal().clear(); }
    std::vector<std::string>& Journal() { return Probe::Journal(); }

    // The label is set after AddBehaviour returns. On an active object Wake has run by then and is
    // logged as "probe:wake"; under an inactive parent it runs later and is logged with the real
    // label, as in "child:wake".
    Probe* Make(const std::string& label, SceneObject* parent = nullptr) {
        SceneObject* object = parent ? parent->CreateChild(label) : Scenes().CreateObject(label);
        auto* probe = object->AddBehaviour<Probe>();
        probe->label = label;
        return probe;
    }
};

class Thrower : public engine::SceneBehaviour {
public:
    int updates = 0;

protected:
    void Update() override {
        // Counted before the throw, so the number shows how often the hook was entered although no
        // call completes.
        ++updates;
        throw std::runtime_error("boom");
    }
};

class Spawner : public engine::SceneBehaviour {
protected:
    void Update() override {
        if (!spawned) {
            // Limits the spawning to one child, so the journal holds the hooks of a single Probe.
            spawned = true;
            GetObject().CreateChild("spawned")->AddBehaviour<Probe>()->label = "child";
        }
    }
    bool spawned = false;
};

TEST_F(SceneObjectTest, HooksRunInLifecycleOrder) {
    Probe* probe = Make("a");
    probe->label = "a"; // Wake already ran with the default label
    RunFrames(2);
    // Only marks the object. The frame that follows still updates it and frees it at the end,
    // hence three updates for two plus one frames.
    probe->GetObject().Destroy();
    RunFrames(1);
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"probe:wake", "a:start", "a:update", "a:update", "a:update", "a:destroy"}));
}

TEST_F(SceneObjectTest, InactiveObjectWakesWhenFirstActivated) {
    SceneObject* parent = Scenes().CreateObject("parent");
    parent->SetActive(false);
    Make("child", parent);
    RunFrames(1);
    EXPECT_TRUE(Journal().empty());
    parent->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"child:wake"}));
    RunFrames(1);
    // The wake from the activation, then a start and an update from the one frame after it.
    EXPECT_EQ(Journal().size(), 3u);
}

// Made by code, a tree has no depth limit: no walk over it may recurse.
TEST_F(SceneObjectTest, AVeryDeepTreeIsWalkedWokenFoundAndDestroyedWithoutRecursion) {
    // Deep enough that a walk using one stack frame per level would be expected to overflow the
    // stack.
    constexpr int depth = 200000;
    SceneObject* root = Scenes().CreateObject("N");
    // Keeps the leaf's Probe asleep during the build, so the activation has to travel down the
    // full depth to wake it, by then with its label set.
    root->SetActive(false);
    SceneObject* leaf = root;
    // Starts at 1 because the root is the first level: 199,999 children are made, each one unit to
    // the right of its parent.
    for (int i = 1; i < depth; ++i) {
        leaf = leaf->CreateChild("N");
        leaf->SetLocalPosition({1, 0});
    }
    leaf->SetName("Leaf");
    Probe* probe = leaf->AddBehaviour<Probe>();
    probe->label = "leaf";
    EXPECT_TRUE(Journal().empty());
    root->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"leaf:wake"}));
    EXPECT_EQ(Scenes().FindObject("Leaf"), leaf);
    // 199,999 objects named "N", root included, give two characters each and the leaf four:
    // 400,002 in all.
    EXPECT_EQ(leaf->Path().size(), std::string("N/").size() * (depth - 1) + std::string("Leaf").size());
    // Exact comparison works here: sums of ones up to 199,999 are whole numbers that a float holds
    // without rounding.
    EXPECT_EQ(leaf->WorldPosition().x, static_cast<float>(depth - 1));
    ObjectRef<Probe> ref(probe);
    root->Destroy();
    RunFrames(1);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(Scenes().BehaviourCount(), 0u);
}

TEST_F(SceneObjectTest, DestructionIsDeferredToTheEndOfTheFrame) {
    Probe* probe = Make("a");
    // References turn null when their target is freed, so they can be compared after the frame,
    // when `probe` itself would dangle.
    ObjectRef<SceneObject> objectRef(&probe->GetObject());
    ObjectRef<Probe> behaviourRef(probe);
    probe->GetObject().Destroy();
    EXPECT_NE(objectRef, nullptr) << "still there until the frame ends";
    RunFrames(1);
    EXPECT_EQ(objectRef, nullptr);
    EXPECT_EQ(behaviourRef, nullptr);
    EXPECT_EQ(Scenes().BehaviourCount(), 0u);
}

TEST_F(SceneObjectTest, DelayedDestroyWaitsForScaledTime) {
    Probe* probe = Make("a");
    ObjectRef<SceneObject> ref(&probe->GetObject());
    probe->GetObject().Destroy(0.5);
    RunSeconds(0.4);
    EXPECT_NE(ref, nullptr);
    // 0.6 s in total, past the 0.5 s delay.
    RunSeconds(0.2);
    EXPECT_EQ(ref, nullptr);
}

TEST_F(SceneObjectTest, ADelayedDestroyEndsInTheFrameAWaitOfTheSameDelayResumes) {
    // At 30 frames a second, thirty frame times add up to a hair under one
    // second: the destroy must not wait one more frame than the wait does.
    runtime->GetApplication().SetTargetFrameRate(30);
    Probe* probe = Make("a");
    ObjectRef<SceneObject> ref(&probe->GetObject());
    probe->GetObject().Destroy(1.0);
    bool resumed = false;
    // Captures nothing and takes the flag as a parameter, so the coroutine does not depend on the
    // lambda object. `resumed` is declared before `task` and so outlives it.
    auto wait = [](bool& done) -> engine::Task<void> {
        co_await engine::Delay(1.0);
        done = true;
    };
    engine::Task<void> task = wait(resumed);
    // One frame short of the second: neither the destroy nor the wait may be early.
    RunFrames(29);
    EXPECT_NE(ref, nullptr);
    EXPECT_FALSE(resumed);
    RunFrames(1);
    EXPECT_TRUE(resumed);
    EXPECT_EQ(ref, nullptr) << "gone after thirty frames";
}

TEST_F(SceneObjectTest, ObjectsCreatedDuringUpdateStartNextFrame) {
    Scenes().CreateObject("spawner")->AddBehaviour<Spawner>();
    RunFrames(1);
    // The child wakes at once inside AddBehaviour, still with the default label, but its start and
    // first update wait for the next frame.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"probe:wake"}));
    RunFrames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"probe:wake", "child:start", "child:update"}));
}

TEST_F(SceneObjectTest, ExceptionInAHookIsLoggedAndTheLoopGoesOn) {
    auto* thrower = Scenes().CreateObject("bad")->AddBehaviour<Thrower>();
    // Created after the thrower: its three updates show that the exception did not cut the frame
    // short for the behaviours that follow.
    Make("good");
    RunFrames(3);
    EXPECT_EQ(thrower->updates, 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Exception in Update of 'bad'"));
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "good:update"), 3);
}

TEST_F(SceneObjectTest, FindAllSeesInactiveObjectsOnlyWhenAsked) {
    Make("on");
    Make("off")->GetObject().SetActive(false);
    EXPECT_EQ(Scenes().FindAll<Probe>().size(), 1u);
    EXPECT_EQ(Scenes().FindAll<Probe>(Inactive::Include).size(), 2u);
}

TEST_F(SceneObjectTest, SingleLoadUnloadsScenesButNotSurvivors) {
    Probe* stays = Make("stays");
    Probe* goes = Make("goes");
    Scenes().SurviveSceneLoads(stays->GetObject());
    ObjectRef<Probe> staysRef(stays), goesRef(goes);
    Scenes().CreateScene("next", engine::SceneLoadMode::Single);
    RunFrames(1);
    EXPECT_NE(staysRef, nullptr);
    EXPECT_EQ(goesRef, nullptr);
    // The survivor is still alive here, yet it adds no scene to this list.
    EXPECT_EQ(Scenes().Scenes().size(), 1u);
    EXPECT_EQ(Scenes().Scenes().front()->Name(), "next");
}

TEST_F(SceneObjectTest, ShutdownRunsQuitHooksThenDestroysEverything) {
    Make("a");
    RunFrames(1);
    // Drops the wake, start and update entries, leaving only what Shutdown causes.
    Journal().clear();
    runtime->Shutdown();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a:quit", "a:destroy"}));
}

TEST_F(SceneObjectTest, SiblingOrderAndReparenting) {
    SceneObject* root = Scenes().CreateObject("root");
    SceneObject* a = root->CreateChild("a");
    SceneObject* b = root->CreateChild("b");
    b->SetSiblingIndex(0);
    EXPECT_EQ(root->Child(0), b);
    a->SetLocalPosition({10, 20});
    SceneObject* other = Scenes().CreateObject("other");
    other->SetLocalPosition({100, 0});
    a->SetParent(other);
    EXPECT_EQ(other->Find("a"), a);
    EXPECT_EQ(a->LocalPosition(), (engine::Vec2{10, 20})) << "local placement kept";
    // The kept local placement is now added to the new parent's: (100, 0) + (10, 20) = (110, 20).
    EXPECT_EQ(a->WorldPosition(), (engine::Vec2{110, 20}));
    EXPECT_EQ(Scenes().ActiveScene().Find("other/a"), a);
    // `a` is already a child of `other`, so this would close a cycle, and a walk up the parents
    // would never end.
    EXPECT_THROW(other->SetParent(a), std::logic_error);
}

} // namespace
