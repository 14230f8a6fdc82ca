/*
 * Checks the mapping between the 1080x1920 reference canvas, with its origin at the centre and Y
 * up, and a window measured in pixels from the top left with Y down. The parameterized test covers
 * scale, bounds and corners for several window shapes; the plain tests cover the inverse mapping,
 * whole boxes and an empty window.
 */
#include <gtest/gtest.h>

#include "engine/render/viewport.h"

using engine::Vec2;
using engine::Viewport;

namespace {

struct FitCase {
    int width;
    int height;
    float scale;
    // The canvas area on screen, without the bars: left, top, width and height in pixels.
    engine::RectF bounds;
};

class ViewportFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(ViewportFitTest, CentreMapsToTheWindowCentreAndBarsSitOnTheOddSides) {
    const FitCase& c = GetParam();
    const Viewport v = Viewport::Fit(c.width, c.height);
    EXPECT_FLOAT_EQ(v.Scale(), c.scale);
    EXPECT_EQ(v.Bounds(), c.bounds);
    const Vec2 centre = v.ToScreen(Vec2{0, 0});
    EXPECT_FLOAT_EQ(centre.x, static_cast<float>(c.width) / 2);
    EXPECT_FLOAT_EQ(centre.y, static_cast<float>(c.height) / 2);
    // The canvas corners land on the corners of the bounds (Y up on the canvas, down on screen).
    const Vec2 topLeft = v.ToScreen(Vec2{-540, 960});
    EXPECT_FLOAT_EQ(topLeft.x, c.bounds.x);
    EXPECT_FLOAT_EQ(topLeft.y, c.bounds.y);
    const Vec2 bottomRight = v.ToScreen(Vec2{540, -960});
    EXPECT_FLOAT_EQ(bottomRight.x, c.bounds.x + c.bounds.w);
    EXPECT_FLOAT_EQ(bottomRight.y, c.bounds.y + c.bounds.h);
}

// The scale is the smaller of width / 1080 and height / 1920. For 1280x960 that is 960 / 1920 =
// 0.5, so the canvas is 540 wide and each side bar is (1280 - 540) / 2 = 370.
INSTANTIATE_TEST_SUITE_P(Windows, ViewportFitTest,
                         ::testing::Values(FitCase{540, 960, 0.5f, {0, 0, 540, 960}},
                                           FitCase{1080, 1920, 1.0f, {0, 0, 1080, 1920}},
                                           // Wider than 9:16: bars left and right.
                                           FitCase{1280, 960, 0.5f, {370, 0, 540, 960}},
                                           // Taller: bars top and bottom.
                                           FitCase{540, 1200, 0.5f, {0, 120, 540, 960}}));

TEST(ViewportTest, ScreenToReferenceInvertsTheMapping) {
    // This window has side bars, so the round trip must undo the offset as well as the scale.
    const Viewport v = Viewport::Fit(1280, 960);
    for (Vec2 p : {Vec2{0, 0}, Vec2{-540, 960}, Vec2{123.5f, -456.25f}}) {
        const Vec2 back = v.ToReference(v.ToScreen(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
}

TEST(ViewportTest, BoxesBecomeScreenRectanglesWithYFlipped) {
    const Viewport v = Viewport::Fit(540, 960);
    // A 200x100 box whose centre is 300 above the canvas centre.
    EXPECT_EQ(v.ToScreen(Vec2{0, 300}, Vec2{200, 100}), (engine::RectF{220, 305, 100, 50}));
}

TEST(ViewportTest, AnEmptyScreenHasNoScaleAndMapsNothingAway) {
    const Viewport v = Viewport::Fit(0, 0);
    EXPECT_FLOAT_EQ(v.Scale(), 0);
    // With a scale of 0 the inverse cannot divide by it, so the origin is expected rather than
    // infinity or NaN.
    EXPECT_EQ(v.ToReference({10, 10}), (Vec2{0, 0}));
}

} // namespace
