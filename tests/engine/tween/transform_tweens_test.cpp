/*
 * Runs tweens of a scene object's local position and scale, checks how tweens that overlap on one
 * object share it, and checks that they end with it.
 */
#include "engine/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include "engine/tween/tween_manager.h"
#include "tests/support/runtime_fixture.h"

namespace {

using engine::Ease;
using engine::Vec2;

class TransformTweensTest : public testsupport::RuntimeTest {
protected:
    // Scenes() can be used here because the base fixture is constructed before this member.
    engine::SceneObject* object = Scenes().CreateObject("Figure");
};

TEST_F(TransformTweensTest, ScaleAndMovesReachTheirEnds) {
    object->SetLocalPosition({10, 20});
    engine::TweenScale(*object, 1.5f, 0.5f);
    engine::TweenLocalMoveY(*object, 350, 1.0f).SetEase(Ease::Linear);
    // At 0.5 s the scale is done and y is halfway from 20 to 350, which is 185.
    RunFrames(16);
    EXPECT_EQ(object->LocalScale(), 1.5f);
    EXPECT_NEAR(object->LocalPosition().y, 185, 1e-3);
    object->SetLocalPosition({-7, object->LocalPosition().y}); // x is not the Y tween's
    RunFrames(15);
    EXPECT_EQ(object->LocalPosition(), (Vec2{-7, 350}));

    engine::TweenLocalMove(*object, {100, 100}, 0.5f);
    engine::TweenLocalMoveX(*object, 0, 0.1f); // a later tween of x wins each frame
    // The move of x to 0 ends at 0.1 s; the longer tween then has x to itself and brings it to
    // 100.
    RunFrames(16);
    EXPECT_EQ(object->LocalPosition(), (Vec2{100, 100}));
}

TEST_F(TransformTweensTest, DestroyingTheObjectKillsItsTweens) {
    engine::Tween scale = engine::TweenScale(*object, 2, 1.0f);
    engine::Tween shake = engine::ShakeLocalPosition(*object, 1.0f, {1, 1});
    RunFrames(3);
    object->Destroy();
    RunFrames(2);
    EXPECT_FALSE(scale.IsActive());
    EXPECT_FALSE(shake.IsActive());
    // The manager must drop the dead tweens too, not just report them inactive.
    EXPECT_EQ(engine::TweenManager::Of(*runtime).ActiveCount(), 0u);
}

} // namespace
