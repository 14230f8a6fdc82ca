/*
 * Steps the runtime frame by frame at a chosen target rate and compares the rate FPSHelper
 * reports, as a number and as label text, with it. The interval is set through Make before any
 * frame runs.
 */
#include "engine/scene_object.h"
#include "engine/ui/text.h"
#include "framework/utility/fps_helper.h"
#include "tests/support/runtime_fixture.h"

using TamsuFramework::Util::FPSHelper;

namespace {

class FPSHelperTest : public testsupport::RuntimeTest {
protected:
    FPSHelper* Make(float interval) {
        auto* helper = Scenes().CreateObject("FPS")->AddBehaviour<FPSHelper>();
        helper->UpdateInterval = interval;
        return helper;
    }
    std::string Label(FPSHelper& helper) {
        // The tests add only the helper to the object, so the overlay has to come from it. Every
        // lookup is dereferenced unchecked, so the label must exist by now.
        return helper.GetObject().Find("FPSOverlay/FPSLabel")->GetBehaviour<engine::Text>()->GetText();
    }
};

TEST_F(FPSHelperTest, ReadsOnceAnIntervalAndShowsZeroUntilThen) {
    runtime->GetApplication().SetTargetFrameRate(30);
    FPSHelper* helper = Make(1.0f);
    RunFrames(2);
    EXPECT_EQ(Label(*helper), "FPS:0");
    // 2 + 31 frames of 1/30 s make 1.1 s, just past the first interval.
    RunFrames(31);
    EXPECT_NEAR(helper->AverageFramerate(), 30.0f, 0.01f);
    EXPECT_EQ(Label(*helper).rfind("FPS:30", 0), 0u) << Label(*helper);
}

TEST_F(FPSHelperTest, AnIntervalOfZeroReadsEveryFrame) {
    runtime->GetApplication().SetTargetFrameRate(60);
    FPSHelper* helper = Make(0.0f);
    RunFrames(3);
    EXPECT_NEAR(helper->AverageFramerate(), 60.0f, 0.01f);
    // Slower frames: the smoothed time drifts towards 1/30 s and every
    // frame's reading is that frame's smoothed rate.
    runtime->GetApplication().SetTargetFrameRate(30);
    for (int frame = 1; frame <= 5; ++frame) {
        RunFrames(1);
        EXPECT_FLOAT_EQ(helper->AverageFramerate(), 1.0f / runtime->GetTime().SmoothDeltaTime()) << "frame " << frame;
    }
    // 45 lies halfway between the old rate of 60 and the new one of 30.
    EXPECT_LT(helper->AverageFramerate(), 45.0f) << "the reading follows the slower frames";
}

TEST_F(FPSHelperTest, ATimeScaleOfZeroStillReads) {
    runtime->GetApplication().SetTargetFrameRate(30);
    runtime->GetTime().SetTimeScale(0);
    FPSHelper* helper = Make(0.0f);
    RunFrames(3);
    EXPECT_NEAR(helper->AverageFramerate(), 30.0f, 0.01f) << "smoothed time is real time";
}

} // namespace
