/*
 * Plays named animator states on a small figure and checks the pose of its body, the state clock
 * and the change from one state to the next. The animator sits on the parent and poses the child
 * that owns the renderer, adding each key's offset to the place the child had in the scene. Time
 * comes from running frames of the runtime, so poses between keys are compared with a tolerance.
 * One test builds the same setup from scene text instead of code.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include "engine/behaviour_types.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene_loader.h"
#include "engine/scene_object.h"
#include "tests/support/runtime_fixture.h"

namespace {

// A figure whose body is posed: an idle sway that loops and an attack
// lunge that plays once and hands back to idle.
class AnimatorTest : public testsupport::RuntimeTest {
protected:
    AnimatorTest() {
        // A fixed rate gives a known step of 1/30 s. Idle moves 10 units a second, about 0.33 a
        // frame, which fits the 0.4 tolerance used below.
        runtime->GetApplication().SetTargetFrameRate(30);
        figure = Scenes().CreateObject("Figure");
        body = figure->CreateChild("Body");
        // Not zero, so that an offset added to this place can be told from one that replaces it.
        body->SetLocalPosition({5, 7});
        auto* renderer = body->AddBehaviour<engine::SpriteRenderer>();
        animator = figure->AddBehaviour<engine::Animator>();
        animator->AddState({"idle", 2.0, true, "", {{0, "", {0, 0}}, {1.0, "", {0, 10}}, {2.0, "", {0, 0}}}});
        animator->AddState(
            {"attack", 0.4, false, "", {{0, "", {0, 0}}, {0.2, "", {60, 0}, 0, 1.2f}, {0.4, "", {0, 0}}}});
        animator->SetRenderer(renderer);
    }

    engine::SceneObject* figure = nullptr;
    engine::SceneObject* body = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, IdleLoopsAroundThePlaceTheSceneGaveTheBody) {
    // Idle is current without a call to Play.
    EXPECT_EQ(animator->CurrentState(), "idle");
    RunSeconds(0.5);
    // At 0.5 s idle is halfway from 0 to its key of 10 at 1 s, so the offset is 5 and y is 12.
    EXPECT_NEAR(body->LocalPosition().y, 7 + 5, 0.4f);
    EXPECT_FLOAT_EQ(body->LocalPosition().x, 5);
    // 2.5 s in total is 0.5 s into the second round of a 2 s loop.
    RunSeconds(2.0);
    EXPECT_EQ(animator->CurrentState(), "idle");
    EXPECT_NEAR(body->LocalPosition().y, 7 + 5, 0.4f) << "the loop came round to the same pose";
    EXPECT_EQ(figure->LocalPosition(), (engine::Vec2{0, 0})) << "only the posed renderer's object moves";
}

TEST_F(AnimatorTest, AttackPlaysFromItsStartEveryTimeAndReturnsToIdle) {
    RunSeconds(0.7);
    animator->Play("attack", 0, 0);
    EXPECT_EQ(animator->CurrentState(), "attack");
    // The 0.7 s spent in idle are not carried over into the new state.
    EXPECT_DOUBLE_EQ(animator->StateTime(), 0);
    RunSeconds(0.2);
    EXPECT_NEAR(body->LocalPosition().x, 5 + 60, 6.0f);
    EXPECT_NEAR(body->LocalScale(), 1.2f, 0.03f);

    // A second throw mid-lunge starts the lunge over.
    animator->Play("attack", 0, 0);
    EXPECT_DOUBLE_EQ(animator->StateTime(), 0);
    // Play applies the first pose at once; no frame has run since the body was out near 65.
    EXPECT_FLOAT_EQ(body->LocalPosition().x, 5);

    RunSeconds(0.5);
    EXPECT_EQ(animator->CurrentState(), "idle");
    // Attack ends after 0.4 of the 0.5 s, so idle is about 0.1 s in. Its clock started afresh and
    // did not resume from the earlier 0.7 s.
    EXPECT_LT(animator->StateTime(), 0.2);
    EXPECT_NEAR(body->LocalPosition().x, 5, 0.01f);
    EXPECT_NEAR(body->LocalScale(), 1, 0.001f);
}

TEST_F(AnimatorTest, APoseThatOnlyTurnsOrHoldsLeavesTheLayoutClean) {
    // Read, and cleared, where the frame's layout would look: after the
    // updates, before the draw.
    bool layoutDirty = false;
    // Clearing the flag in each frame makes the next reading show what that frame alone changed.
    runtime->AddStep(engine::FramePhase::Layout, [&layoutDirty](engine::Runtime& r) {
        layoutDirty = r.GetScenes().IsLayoutDirty();
        r.GetScenes().ClearLayoutDirty();
    });
    animator->AddState({"spin", 1.0, true, "", {{0, "", {0, 0}, 0}, {1.0, "", {0, 0}, 360}}});
    animator->Play("spin");
    // Leaving idle can move the body back to (5, 7) and mark the layout, so these frames are not
    // checked.
    RunFrames(2);
    for (int frame = 0; frame < 5; ++frame) {
        RunFrames(1);
        EXPECT_FALSE(layoutDirty) << "frame " << frame;
    }
    // Seven frames turn the body by about 84 degrees (360 * 7 / 30), well before the loop wraps at
    // 1 s.
    EXPECT_GT(body->LocalRotation(), 0) << "the body turns";
    EXPECT_EQ(body->LocalPosition(), (engine::Vec2{5, 7}));

    animator->Play("attack");
    RunFrames(1);
    EXPECT_TRUE(layoutDirty) << "a lunge moves the body";
}

TEST_F(AnimatorTest, TheClockIsTheScaledGameClock) {
    runtime->GetTime().SetTimeScale(0);
    animator->Play("attack");
    RunFrames(10);
    EXPECT_EQ(animator->CurrentState(), "attack");
    // Ten unscaled frames would be about 0.33 s, still within attack's 0.4 s, so it is this clock,
    // not the state name, that shows time standing still.
    EXPECT_DOUBLE_EQ(animator->StateTime(), 0);
}

TEST_F(AnimatorTest, AnUnknownStateOrLayerIsLoggedAndChangesNothing) {
    struct Case {
        const char* state;
        int layer;
    };
    // The second case names a state that exists, so what is refused there is the layer.
    for (const Case& c : {Case{"jump", 0}, Case{"attack", 1}}) {
        // Cleared for each case so that the count of one error belongs to this call.
        log.Clear();
        animator->Play(c.state, c.layer);
        EXPECT_EQ(animator->CurrentState(), "idle") << c.state;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << c.state;
        EXPECT_TRUE(log.Contains("Figure")) << "names the object";
    }
}

TEST_F(AnimatorTest, StatesComeFromTheSceneFile) {
    // The loader finds behaviours by these names, so they have to be registered before the scene
    // text is read.
    engine::BehaviourTypes::Register<engine::SpriteRenderer>("SpriteRenderer");
    engine::BehaviourTypes::Register<engine::Animator>("Animator");
    engine::SceneLoader::LoadText(Scenes(), R"({"objects": [{"name": "Hero", "behaviours": [
        {"type": "Animator", "fields": {"m_renderer": "Hero/Body", "states": [
          {"name": "idle", "loop": true, "length": 1, "keys": [{"time": 0}]},
          {"name": "attack", "length": 0.3, "next": "idle", "keys": [{"time": 0, "offset": [40, 0]}]}]}}],
        "children": [{"name": "Body", "position": [1, 2], "behaviours": [{"type": "SpriteRenderer"}]}]}]})",
                                  "Hero", "Hero.json", engine::SceneLoadMode::Additive);
    engine::SceneObject* hero = Scenes().FindObject("Hero");
    auto* heroAnimator = hero->GetBehaviour<engine::Animator>();
    ASSERT_NE(heroAnimator, nullptr);
    EXPECT_EQ(heroAnimator->CurrentState(), "idle");
    heroAnimator->Play("attack");
    // The first key's offset applies on Play: x is 1 + 40 = 41.
    EXPECT_EQ(hero->Find("Body")->LocalPosition(), (engine::Vec2{41, 2}));
    // Longer than attack's 0.3 s, so its "next" state has taken over and the body is back in
    // place.
    RunSeconds(0.4);
    EXPECT_EQ(heroAnimator->CurrentState(), "idle");
    EXPECT_EQ(hero->Find("Body")->LocalPosition(), (engine::Vec2{1, 2}));

    // A state length of 0 is refused while loading, as a scene error.
    EXPECT_THROW(engine::SceneLoader::LoadText(Scenes(), R"({"objects": [{"name": "Bad", "behaviours": [
        {"type": "Animator", "fields": {"states": [{"name": "idle", "length": 0, "keys": [{"time": 0}]}]}}]}]})",
                                               "Bad", "Bad.json", engine::SceneLoadMode::Additive),
                 engine::SceneError);
}

} // namespace
