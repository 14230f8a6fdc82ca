/*
 * Runs tweens that write to rendering behaviours, a sprite's colour and a camera's shake offset,
 * and reads the results back after stepping frames.
 */
#include "engine/tween/render_tweens.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/runtime_fixture.h"

namespace {

using engine::Color;
using engine::Vec2;

class RenderTweensTest : public testsupport::RuntimeTest {};

TEST_F(RenderTweensTest, SpriteColourReachesItsEnd) {
    auto* renderer = Scenes().CreateObject("Figure")->AddBehaviour<engine::SpriteRenderer>();
    engine::TweenColor(*renderer, {1, 0, 0, 1}, 0.1f);
    // 0.1 s is three frames, plus the first one, which shows the start.
    RunFrames(4);
    EXPECT_EQ(renderer->GetColor(), (Color{1, 0, 0, 1}));
}

TEST_F(RenderTweensTest, CameraShakeMovesTheOffsetOnlyAndReturnsIt) {
    // The shake is random, so a fixed seed keeps the run repeatable.
    engine::Random::Seed(3);
    auto* object = Scenes().CreateObject("Main Camera");
    object->SetLocalPosition({5, 5});
    auto* camera = object->AddBehaviour<engine::Camera>();
    engine::ShakePosition(*camera, 1.0f, {0, 0.14f}, 10, 90);
    float largest = 0;
    // The 1 s shake needs 31 frames, so it has ended when the offset is compared with zero.
    for (int frame = 0; frame < 32; ++frame) {
        RunFrames(1);
        EXPECT_EQ(camera->ShakeOffset().x, 0);
        largest = std::max(largest, std::abs(camera->ShakeOffset().y));
    }
    EXPECT_GT(largest, 0.0f);
    EXPECT_LE(largest, 0.14f + 1e-6f);
    EXPECT_EQ(camera->ShakeOffset(), (Vec2{0, 0}));
    EXPECT_EQ(object->LocalPosition(), (Vec2{5, 5}));
}

} // namespace
