/*
 * Checks the easing curves as pure functions of a progress value, with no runtime or clock. One
 * test sweeps a table of curves for the rules they share, and the other compares chosen points
 * with values worked out by hand.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace {

using engine::Ease;
using engine::Evaluate;

// The sweep below sees just what is listed here, so a new curve has to be added by hand to be
// covered.
constexpr Ease AllEases[] = {
    Ease::Linear,       Ease::InSine,   Ease::OutSine,   Ease::InOutSine,   Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic,  Ease::OutCubic,  Ease::InOutCubic,  Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart,   Ease::InExpo,   Ease::OutExpo,   Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,
    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,   Ease::InOutBack,   Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBounce, Ease::OutBounce, Ease::InOutBounce,
};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
    for (Ease ease : AllEases) {
        SCOPED_TRACE(std::string(engine::EaseName(ease)));
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 2.0f), 1.0f);
        // Close to the ends the curves meet the pinned values continuously.
        EXPECT_NEAR(Evaluate(ease, 0.0001f), 0.0f, 0.02f);
        // The circular curves set this tolerance: they are vertical at one end, and InCirc at
        // 0.9999 is still about 0.014 short of 1.
        EXPECT_NEAR(Evaluate(ease, 0.9999f), 1.0f, 0.02f);
        EXPECT_EQ(engine::EaseFromName(engine::EaseName(ease)), ease);
    }
    EXPECT_FALSE(engine::EaseFromName("Wobble").has_value());
}

TEST(EaseTest, MidpointsOfTheCommonCurves) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // InOutQuad is 2 * 0.25 * 0.25 = 0.125 at a quarter and mirrors to 1 - 0.125 at three
    // quarters. The Back curves leave the 0 to 1 range on purpose.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutSine, 0.5f, 0.5f},     {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

} // namespace
