/*
 * Checks that a Slider keeps its value inside its range and shows it through the right anchor of
 * its fill. The fixture builds a bar with a stretched "Fill" child; the tests then set range and
 * value and read back the value, the normalized fraction and the fill's anchor.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/ui/slider.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

class SliderTest : public uitest::UiTest {
protected:
    SliderTest() {
        engine::SceneObject& bar = Rect(*canvasObject, "Bar", {0, 0}, {400, 40});
        // The fill is never handed to the slider by these tests, yet Fill() is expected to return
        // this child.
        fill = Rect(bar, "Fill", {0, 0}, {0, 0}).GetBehaviour<engine::RectTransform>();
        fill->SetAnchors({0, 0}, {1, 1});
        slider = bar.AddBehaviour<engine::Slider>();
    }
    engine::Slider* slider = nullptr;
    engine::RectTransform* fill = nullptr;
};

struct ClampCase {
    float min;
    float max;
    float value;
    float expected;
    float normalized;
};

TEST_F(SliderTest, EveryValueIsClampedIntoTheRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN falls back to the minimum. An empty range such as 10..10 normalizes to 0 instead of
    // dividing by zero. A reversed range still works: in 100..0 the value 30 gives (30 - 100) / (0
    // - 100) = 0.7, and 130 clamps to 100.
    const ClampCase cases[] = {
        {0, 100, 50, 50, 0.5f},      {0, 100, -5, 0, 0},          {0, 100, 250, 100, 1},  {0, 100, inf, 100, 1},
        {0, 100, -inf, 0, 0},        {0, 100, nan, 0, 0},         {10, 10, 99, 10, 0},    {0, 0, 5, 0, 0},
        {1557, 2296, 1557, 1557, 0}, {0, 2296, 1148, 1148, 0.5f}, {100, 0, 30, 30, 0.7f}, {100, 0, 130, 100, 0},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " value " << c.value);
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        // The value is set last because the cases share one slider, and each range change clamps
        // whatever value the previous case left.
        slider->SetValue(c.value);
        EXPECT_FLOAT_EQ(slider->Value(), c.expected);
        EXPECT_NEAR(slider->NormalizedValue(), c.normalized, 1e-6f);
        EXPECT_FALSE(std::isnan(fill->AnchorMax().x));
    }
}

TEST_F(SliderTest, ChangingTheRangeClampsTheValueAgain) {
    slider->SetMinValue(0);
    slider->SetMaxValue(1000);
    slider->SetValue(800);
    slider->SetMaxValue(500);
    EXPECT_FLOAT_EQ(slider->Value(), 500);
    // Widening the range does not bring back the earlier 800; the clamped value has replaced it.
    slider->SetMaxValue(2000);
    EXPECT_FLOAT_EQ(slider->Value(), 500);
    slider->SetMinValue(600);
    EXPECT_FLOAT_EQ(slider->Value(), 600);
}

TEST_F(SliderTest, TheFillSpansTheValuesFraction) {
    slider->SetMaxValue(200);
    slider->SetValue(50);
    EXPECT_EQ(slider->Fill(), fill);
    // The minimum is left at its default, so the fraction is 50 / 200 = 0.25.
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.25f);
    // The fill stays a stretched rectangle even at zero width.
    slider->SetValue(0);
    EXPECT_TRUE(fill->StretchesX());
}

TEST_F(SliderTest, WholeNumbersRound) {
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider->Value(), 4);
}

} // namespace
