/*
 * Runs the home screen frame by frame, draws each frame both partially and whole, and fails when
 * the two differ by more than the allowed channel step. The checker also counts what kind of
 * update each frame needed and how often kept pixels were made or used, and the tests reset those
 * counts between phases. Matching pictures alone would not show that any drawing was saved; the
 * counts do.
 */
#include <string>

#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "tests/game/screens/home_fixture.h"
#include "tests/support/redraw_check.h"

namespace {

using engine::FrameUpdate;
using testsupport::RedrawCheck;

// The home screen redrawn only where it changed looks as redrawn whole.
class PartialRedrawLookTest : public hometest::HomeScreenTest {
protected:
    PartialRedrawLookTest() { runtime->GetService<engine::Screen>().SetSize(540, 960); }

    // Runs `frames` frames, drawing each both ways and comparing them.
    void RunCompared(int frames, const std::string& what) {
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            // Compares after every single frame, since a stale area could be painted over by a
            // later frame and go unseen at the end.
            const RedrawCheck::Difference d = check.DrawAndCompare(*runtime);
            // A fatal failure leaves only this helper, so the rest of the calling test still runs.
            ASSERT_LE(d.largestStep, RedrawCheck::MaxChannelStep)
                << what << ", frame " << i << ": " << d.offPixels << " pixels";
        }
    }

    RedrawCheck check;
};

TEST_F(PartialRedrawLookTest, AStillHomeScreenDrawsNothingAfterItsFirstFrame) {
    OpenHome(3, 0);
    RunCompared(3, "opening");
    // The opening frames do draw, so they are left out of the count; after this, all 30 frames
    // must need no drawing.
    check.ResetCounts();
    RunCompared(30, "still");
    EXPECT_EQ(check.Frames(FrameUpdate::Kind::Nothing), 30);
}

TEST_F(PartialRedrawLookTest, ChangingPointsPulsingGlowTapsPanelsAndPagesLookAsAWholeRedraw) {
    BuildData::Instance().buildMap.Item(1).level = 3;
    BuildData::Instance().buildMap.Item(2).level = 2;
    OpenHome(12, 0);
    RunCompared(10, "opening, the points rising");
    // Enough for the breakthrough: the mark pulses.
    PlayerData::Instance().xiuwei = Player::UpgradeNeedXiuwei();
    // The points were written directly to the data, so the view has to be told to read them before
    // the mark can appear.
    Home().UpdateView();
    RunCompared(40, "the mark pulsing");
    // The taps are queued ahead with idle input between them and play out during the compared
    // frames that follow.
    for (int i = 0; i < 4; ++i) {
        Input().QueueTap(FigurePoint());
        Input().QueueIdle(3);
    }
    RunCompared(40, "taps and their rising texts");
    Click("Btn_OpenRealmPanel");
    RunCompared(15, "the realm panel");
    Click("RealmPanel/Window/Btn_CloseRealmPanel");
    RunCompared(15, "the realm panel closed");
    Click("Btn_Break");
    RunCompared(30, "a breakthrough");
    EXPECT_GT(check.Frames(FrameUpdate::Kind::Areas), 0) << "some frames changed only a part of the screen";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// The pulsing mark is drawn over the kept pixels of what lies beneath it;
// when the figure beneath it changes, those are never put back stale.
TEST_F(PartialRedrawLookTest, ThePulsingMarkIsDrawnOverKeptPixelsKeptAnewWhenWhatLiesBeneathChanges) {
    OpenHome(3, 0);
    PlayerData::Instance().xiuwei = Player::UpgradeNeedXiuwei();
    Home().UpdateView();
    RunCompared(40, "the mark pulsing");
    check.ResetCounts();
    RunCompared(30, "the mark pulsing on");
    // Leaves room for up to five frames that do not use the kept pixels.
    EXPECT_GE(check.KeptUsed(), 25) << "of 30 frames";

    auto* figure = SceneObject("Cultivator").GetBehaviourInChildren<engine::SpriteRenderer>(engine::Inactive::Exclude);
    ASSERT_NE(figure, nullptr);
    // Changes only the colour, so the kept pixels go stale although nothing has moved.
    figure->SetColor({0.7f, 0.8f, 0.9f, 1});
    // Reset after the colour change, so that a keep made earlier cannot satisfy the check for a
    // new one.
    check.ResetCounts();
    RunCompared(30, "the figure beneath changed");
    EXPECT_GE(check.KeptMade(), 1);
    EXPECT_GE(check.KeptUsed(), 20) << "of 30 frames";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

} // namespace
