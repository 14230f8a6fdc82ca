/*
 * Shakes a plain vector around an origin and checks direction, strength, fading and the exact
 * return. The getter and setter of the tween work on the fixture's `position`, and Record turns
 * its movement into one offset per frame for the tests to measure. Random is seeded before a test
 * body runs, so the offsets repeat from run to run.
 */
#include "engine/tween/shake_tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/random.h"
#include "engine/tween/sequence.h"
#include "tests/support/runtime_fixture.h"

namespace {

using engine::Vec2;

class ShakeTest : public testsupport::RuntimeTest {
protected:
    ShakeTest() { engine::Random::Seed(7); }

    engine::Tween Shake(Vec2 strength, engine::ShakeFade fade) {
        return engine::ShakeVec2([this] { return position; }, [this](const Vec2& p) { position = p; }, 1.0f, strength,
                                 10, 90, fade)
            .SetEase(engine::Ease::Linear);
    }
    // Offsets from the origin at every frame of one run.
    std::vector<Vec2> Record(int frames) {
        std::vector<Vec2> offsets;
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            offsets.push_back(position - origin);
        }
        return offsets;
    }
    // Takes the largest size on one axis over the frames from `from` up to but not including `to`;
    // `to` must not exceed the number of offsets.
    static float Largest(const std::vector<Vec2>& offsets, std::size_t from, std::size_t to, bool vertical) {
        float largest = 0;
        for (std::size_t i = from; i < to; ++i) {
            largest = std::max(largest, std::abs(vertical ? offsets[i].y : offsets[i].x));
        }
        return largest;
    }

    Vec2 origin{3, 4};
    // Copies `origin`, which therefore has to be declared first.
    Vec2 position = origin;
};

TEST_F(ShakeTest, ShakesAlongTheStrongAxisOnlyFadesOutAndEndsAtTheOrigin) {
    engine::Tween shake = Shake({0, 0.14f}, engine::ShakeFade::Out);
    std::vector<Vec2> offsets = Record(32);
    EXPECT_EQ(position, origin); // exactly back
    EXPECT_FALSE(shake.IsActive());
    for (const Vec2& offset : offsets) {
        EXPECT_EQ(offset.x, 0);
        EXPECT_LE(std::abs(offset.y), 0.14f + 1e-6f);
    }
    // With fading, the first ten frames must reach further than the last ten.
    const float early = Largest(offsets, 0, 10, true);
    const float late = Largest(offsets, 22, 32, true);
    EXPECT_GT(early, 0.05f);
    EXPECT_LT(late, early);
}

TEST_F(ShakeTest, WithoutFadeTheLateSegmentsKeepTheirStrength) {
    Shake({0.5f, 0.5f}, engine::ShakeFade::None);
    std::vector<Vec2> offsets = Record(32);
    EXPECT_EQ(position, origin);
    // Both axes are added up because a shake may point mostly along one of them.
    EXPECT_GT(Largest(offsets, 15, 27, false) + Largest(offsets, 15, 27, true), 0.25f);
}

TEST_F(ShakeTest, RestartInASequenceReturnsToTheOriginAndShakesAgain) {
    engine::Sequence s = engine::NewSequence();
    s.Insert(0.5f, Shake({1, 1}, engine::ShakeFade::Out));
    s.SetAutoKill(false);
    // The shake starts at 0.5 s and 20 frames show 19/30 s, about 0.13 s into it.
    RunFrames(20); // mid-shake
    EXPECT_NE(position, origin);
    s.Restart();
    EXPECT_EQ(position, origin);
    RunFrames(60);
    EXPECT_EQ(position, origin);
}

} // namespace
