/*
 * Compares what the scene manager's typed searches return with an answer the tests work out
 * themselves, and checks which behaviours wake when one of them switches off an ancestor. Marked()
 * puts a Marker on a new object and keeps a reference to it; Expected() filters those references
 * into the list a search should give. Because the two sides share no lookup, a stale entry in the
 * index shows up as a difference. Frames are run by hand, so a search can be checked both before
 * and after destroyed objects are freed.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/scene_manager.h"
#include "tests/support/runtime_fixture.h"

using engine::Inactive;

namespace {

// Final: found through the per-type index.
class Marker final : public engine::SceneBehaviour {};

// Not final: found by looking at every behaviour.
class Shape : public engine::SceneBehaviour {};
class Circle final : public Shape {};

// Deactivates `target` when it wakes.
class Hider final : public engine::SceneBehaviour {
public:
    // Set this while the object is still inactive: Wake uses it without a null check, and on an
    // active object Wake runs inside AddBehaviour, before the caller can assign anything.
    engine::SceneObject* target = nullptr;

protected:
    void Wake() override { target->SetActive(false); }
};

class Waker final : public engine::SceneBehaviour {
public:
    bool woke = false;

protected:
    void Wake() override { woke = true; }
};

class SceneManagerTest : public testsupport::RuntimeTest {
protected:
    // A null parent makes a root object in the scene. The marker is recorded here, so one added by
    // other means would be absent from Expected() and fail the comparison.
    engine::SceneObject& Marked(engine::SceneObject* parent, std::string name) {
        engine::SceneObject* object = parent != nullptr ? parent->CreateChild(name) : Scenes().CreateObject(name);
        created.emplace_back(object->AddBehaviour<Marker>());
        return *object;
    }

    // What a full walk must find: the markers made so far that still exist,
    // in the order they were made.
    std::vector<Marker*> Expected(Inactive inactive) {
        std::vector<Marker*> expected;
        for (const auto& ref : created) {
            Marker* marker = ref.Get();
            // A marker counts as gone from the moment it or its object is marked, although the
            // memory stays until the frame ends. The null test covers the time after that, when
            // the reference has been cleared.
            if (marker == nullptr || marker->IsDestroyMarked() || marker->GetObject().IsDestroyMarked()) {
                continue;
            }
            if (inactive == Inactive::Include || marker->IsActiveAndEnabled()) {
                expected.push_back(marker);
            }
        }
        return expected;
    }

    // References instead of plain pointers, since the list also keeps markers that have been freed
    // and Expected() still has to ask about them.
    std::vector<engine::ObjectRef<Marker>> created;
};

TEST_F(SceneManagerTest, TheTypeIndexFollowsEveryChangeOfTheScenes) {
    engine::SceneObject& a = Marked(nullptr, "a");
    engine::SceneObject& b = Marked(&a, "b");
    engine::SceneObject& c = Marked(nullptr, "c");
    Marked(&c, "d");
    engine::SceneObject& e = Marked(nullptr, "e");
    std::string survivorName = "e";

    // The steps build on each other, so their order matters: "moved back under it" needs the move
    // before it, and `b` must still have its marker when that is disabled and then destroyed.
    // After "subtree destroyed" `c` is freed, and after "scene replaced" so are `a` and `b`; no
    // later step may touch them.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"registered", [] {}},
        {"parent deactivated", [&] { a.SetActive(false); }},
        {"moved out from under it", [&] { b.SetParent(nullptr); }},
        {"moved back under it", [&] { b.SetParent(&a); }},
        {"parent active again", [&] { a.SetActive(true); }},
        {"behaviour disabled", [&] { b.GetBehaviour<Marker>()->SetEnabled(false); }},
        {"behaviour destroyed", [&] { b.GetBehaviour<Marker>()->Destroy(); }},
        {"subtree destroyed", [&] { c.Destroy(); }},
        {"kept across scene loads", [&] { Scenes().SurviveSceneLoads(e); }},
        {"made after the frees", [&] { Marked(&a, "f"); }},
        {"scene replaced", [&] { Scenes().CreateScene("Next", engine::SceneLoadMode::Single); }},
        {"made in the new scene", [&] { Marked(nullptr, "g"); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        // Before the frame frees anything, and after.
        EXPECT_EQ(Scenes().FindAll<Marker>(Inactive::Exclude), Expected(Inactive::Exclude));
        EXPECT_EQ(Scenes().FindAll<Marker>(Inactive::Include), Expected(Inactive::Include));
        RunFrames(1);
        EXPECT_EQ(Scenes().FindAll<Marker>(Inactive::Exclude), Expected(Inactive::Exclude));
        EXPECT_EQ(Scenes().FindAll<Marker>(Inactive::Include), Expected(Inactive::Include));
    }
    // The markers of "a" and "f" went with the old scene, those of "b", "c" and "d" before it,
    // which leaves "e" and "g". This has to be an ASSERT, as front() on an empty vector is
    // undefined.
    ASSERT_EQ(Scenes().FindAll<Marker>().size(), 2u) << "the kept one and the new scene's";
    EXPECT_EQ(Scenes().FindAll<Marker>().front()->GetObject().Name(), survivorName);
}

TEST_F(SceneManagerTest, AWakeThatHidesAnAncestorKeepsEveryLaterObjectUnderItAsleep) {
    engine::SceneObject* root = Scenes().CreateObject("root");
    // Inactive while the tree is built, so that nothing wakes early and `target` can be set. The
    // whole tree then wakes in the single SetActive(true) below.
    root->SetActive(false);
    engine::SceneObject* parent = root->CreateChild("parent");
    parent->CreateChild("hider")->AddBehaviour<Hider>()->target = parent;
    std::vector<Waker*> later;
    // Created after "hider", so the walk reaches them once `parent` is already inactive.
    for (const char* name : {"b", "c", "d"}) {
        later.push_back(parent->CreateChild(name)->AddBehaviour<Waker>());
    }
    // A sibling of `parent`, reached after the hidden subtree: it fails if the walk stops
    // altogether instead of skipping only what was hidden.
    Waker* beside = root->CreateChild("beside")->AddBehaviour<Waker>();

    root->SetActive(true);
    for (Waker* waker : later) {
        EXPECT_FALSE(waker->woke) << waker->GetObject().Name();
    }
    EXPECT_TRUE(beside->woke) << "outside the hidden object";
}

TEST_F(SceneManagerTest, ABaseTypeFindsItsDerivedBehaviours) {
    auto* circle = Scenes().CreateObject("circle")->AddBehaviour<Circle>();
    Scenes().CreateObject("marker")->AddBehaviour<Marker>();
    EXPECT_EQ(Scenes().FindAll<Shape>(), (std::vector<Shape*>{circle}));
    EXPECT_EQ(Scenes().FindAll<Circle>(), (std::vector<Circle*>{circle}));
    // Both behaviours match the common base, so only the order decides; "circle" was made before
    // "marker".
    EXPECT_EQ(Scenes().FindFirst<engine::SceneBehaviour>(), circle) << "in creation order";
}

TEST_F(SceneManagerTest, BehavioursAddedDuringAWalkWaitForTheNext) {
    Scenes().CreateObject("first")->AddBehaviour<Marker>();
    std::vector<std::string> seen;
    Scenes().ForEach<Marker>(Inactive::Exclude, [&](Marker* marker) {
        seen.push_back(marker->GetObject().Name());
        // Adds only on the first call. If the walk did pick up new markers, `seen` would end as
        // two names and the test would fail instead of looping without end.
        if (seen.size() == 1) {
            Scenes().CreateObject("added")->AddBehaviour<Marker>();
        }
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
    EXPECT_EQ(Scenes().FindAll<Marker>().size(), 2u);
}

} // namespace
