/*
 * Runs tweens of interface behaviours on one widget: colour, alpha and slider value. The tests
 * cover end values, a tween started from another's completion callback, and a sequence whose
 * target disappears before its turn.
 */
#include "engine/tween/ui_tweens.h"

#include <gtest/gtest.h>

#include "engine/tween/sequence.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/support/runtime_fixture.h"

namespace {

using engine::Color;
using engine::Ease;

class UiTweensTest : public testsupport::RuntimeTest {
protected:
    engine::SceneObject* widget = Scenes().CreateObject("Widget");
};

TEST_F(UiTweensTest, TextAlphaLeavesItsColourAndGroupAlphaAndSliderValueReachTheirEnds) {
    auto* text = widget->AddBehaviour<engine::Text>();
    auto* group = widget->AddBehaviour<engine::CanvasGroup>();
    auto* slider = widget->AddBehaviour<engine::Slider>();
    text->SetColor({1, 0, 0, 1});
    slider->SetMaxValue(10);
    engine::TweenAlpha(*text, 0, 0.5f);
    engine::TweenAlpha(*group, 0, 0.5f);
    // The end value is read when this line runs, so the maximum has to be set before it.
    engine::TweenValue(*slider, slider->MaxValue(), 1.0f).SetEase(Ease::Linear);
    RunFrames(16);
    EXPECT_EQ(text->GetColor(), (Color{1, 0, 0, 0}));
    EXPECT_EQ(group->Alpha(), 0);
    // 16 frames show 0.5 s, half of the way from 0 to 10.
    EXPECT_NEAR(slider->Value(), 5, 1e-3);
    RunFrames(15);
    EXPECT_EQ(slider->Value(), 10);
}

// A hit flash: to red, and when that ends back to white.
TEST_F(UiTweensTest, ColourTweenChainedOnCompletion) {
    auto* image = widget->AddBehaviour<engine::Text>();
    engine::TweenColor(*image, {1, 0, 0, 1}, 0.1f).OnComplete([image] {
        // Made during the step that ends the first tween, so its 0.1 s is over three frames later
        // and the four below leave one spare.
        engine::TweenColor(*image, {1, 1, 1, 1}, 0.1f);
    });
    RunFrames(4);
    EXPECT_EQ(image->GetColor(), (Color{1, 0, 0, 1}));
    RunFrames(4);
    EXPECT_EQ(image->GetColor(), (Color{1, 1, 1, 1}));
}

TEST_F(UiTweensTest, FadeOfADestroyedWidgetInASequenceIsSkipped) {
    auto* text = widget->AddBehaviour<engine::Text>();
    engine::Sequence s = engine::NewSequence();
    s.Insert(0.5f, engine::TweenAlpha(*text, 0, 0.5f));
    RunFrames(2);
    // The fade starts at 0.5 s, so its target is gone before it has run at all.
    widget->Destroy();
    RunFrames(40);
    EXPECT_FALSE(s.IsActive()); // it ran to its end without the widget
}

} // namespace
