#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "tests/game/tribulation/tribulation_fixture.h"
#include "tests/support/look_test.h"
#include "tests/support/redraw_check.h"

namespace {

// The tribulation as the player sees it, saved for a person to judge: the
// window's rows in the colours that tell met from unmet, the counter with
// its red number, a strike in flight (the bolt, the damage number, the
// shaking camera) and both result boxes.
class TribulationLookTest : public testsupport::LookTest<tribulationtest::TribulationFlowTest> {
protected:
    engine::RectF Rect(UIBase& page, const char* name) { return ScreenRect(Widget(page, name)); }
    static bool IsGold(engine::Color c) { return c.r > 0.8f && c.g > 0.65f && c.b < 0.75f && c.r > c.b + 0.2f; }
    static bool IsLight(engine::Color c) { return Brightness(c) > 0.7f; }
    // Near-white: the core of a bolt.
    static bool IsGlare(engine::Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }
    // A box of the canvas (reference units, centre origin, Y up) in screen pixels.
    engine::RectF CanvasBox(engine::Vec2 centre, engine::Vec2 size) const { return View().ToScreen(centre, size); }

    // The result box is inside the screen, its texts inside it and drawn.
    void ExpectResultBox(const SDL_Surface& shot) {
        PageMessage& box = *GameEntry::UI().GetPanel<PageMessage>(false);
        const engine::RectF panel = Rect(box, "SingleMessageBox");
        EXPECT_TRUE(Inside(panel, View().Bounds()));
        for (const char* part : {"Tex_SingleMessage", "Btn_Ok"}) {
            EXPECT_TRUE(Inside(Rect(box, part), panel)) << part;
        }
        EXPECT_GT(Count(shot, Rect(box, "Tex_Title"), IsLight), 150) << "the title is drawn";
        EXPECT_GT(Count(shot, Rect(box, "Tex_SingleMessage"), IsLight), 150) << "the message is drawn";
    }
};

TEST_F(TribulationLookTest, TheWindowTheCounterAStrikeAndTheFailureBox) {
    EnterGame(10, 82); // 59 and 82 met, 106 not
    ASSERT_TRUE(Click("Btn_Break"));
    PageDujieWindow& window = *GameEntry::UI().GetPanel<PageDujieWindow>(false);
    const SDL_Surface& windowShot = Shoot("dujie_window.png");
    const engine::RectF panel = Rect(window, "Window");
    EXPECT_TRUE(Inside(panel, View().Bounds()));
    std::vector<engine::RectF> parts;
    for (const char* part : {"Tex_Intro", "Row30", "Row50", "Row90", "Btn_Cancel", "Btn_Start"}) {
        SCOPED_TRACE(part);
        const engine::RectF box = Rect(window, part);
        EXPECT_TRUE(Inside(box, panel)) << "inside the window";
        for (const engine::RectF& other : parts) {
            EXPECT_TRUE(box.Intersect(other).Empty()) << "clear of the window's other parts";
        }
        parts.push_back(box);
    }
    for (const char* met : {"Tex_30", "Tex_50"}) {
        EXPECT_GT(Count(windowShot, Rect(window, met), IsGreen), 150) << met << " is green";
        EXPECT_LT(Count(windowShot, Rect(window, met), IsRed), 10) << met;
    }
    EXPECT_GT(Count(windowShot, Rect(window, "Tex_90"), IsRed), 150) << "the unmet row is red";
    EXPECT_LT(Count(windowShot, Rect(window, "Tex_90"), IsGreen), 10);

    ASSERT_TRUE(StartFromTheWindow());
    RunSeconds(0.7); // zoomed in, not yet fading
    const SDL_Surface& counterShot = Shoot("dujie_counter.png");
    const engine::RectF counter = Rect(Screen(), "Tex_RemainThunderNumber");
    EXPECT_TRUE(Inside(counter, View().Bounds()));
    EXPECT_GT(Count(counterShot, counter, IsRed), 150) << "the strike's number in red";
    EXPECT_GT(Count(counterShot, counter, IsGold), 600) << "the rest of the counter in gold";
    const engine::RectF boltPath = CanvasBox({0, 600}, {400, 500});
    EXPECT_LT(Count(counterShot, boltPath, IsGlare), 20) << "no bolt before the hit";

    // The hit lands 2 s after the counter showed; the damage shows 0.1 s later.
    RunSeconds(2.15 - 0.7 - 2.0 / 30);
    const SDL_Surface& strikeShot = Shoot("dujie_strike.png");
    EXPECT_GT(Count(strikeShot, boltPath, IsGlare), 120) << "the bolt is drawn";
    EXPECT_GT(Count(strikeShot, Rect(Screen(), "Tex_Damage"), IsRed), 100) << "the damage number is drawn";
    engine::Camera* camera = Screen().ShakenCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetObject().Name(), "UICamera") << "the camera of the first scene, which lasts the run";
    EXPECT_EQ(engine::Camera::Main(Scenes()), camera) << "it is the camera that draws the tribulation";
    float largest = 0;
    for (int frame = 0; frame < 27; ++frame) {
        RunFrames(1);
        largest = std::max(largest, std::abs(camera->ShakeOffset().y));
        EXPECT_EQ(camera->ShakeOffset().x, 0);
    }
    EXPECT_GT(largest, 5.0f) << "the view shakes vertically";

    ASSERT_TRUE(RunUntilCounter(CounterOf(2)));
    Widget(Screen(), "Sli_Xiuwei").GetBehaviour<engine::Slider>()->SetValue(1e-6f);
    RunSeconds(2.2);
    ASSERT_EQ(BoxText("Tex_Title"), "渡劫失败");
    ExpectResultBox(Shoot("dujie_failed.png"));
}

// A strike (the bolt, the shaking camera, the damage rising) redrawn only
// where it changed looks as redrawn whole.
TEST_F(TribulationLookTest, AStrikeRedrawnWhereItChangedLooksAsAWholeRedraw) {
    EnterGame(10, 82);
    ASSERT_TRUE(StartFromTheWindow());
    testsupport::RedrawCheck check;
    for (int frame = 0; frame < 90; ++frame) {
        RunFrames(1);
        const testsupport::RedrawCheck::Difference d = check.DrawAndCompare(*runtime);
        ASSERT_LE(d.largestStep, testsupport::RedrawCheck::MaxChannelStep)
            << "frame " << frame << ": " << d.offPixels << " pixels";
    }
}

TEST_F(TribulationLookTest, TheSuccessBox) {
    EnterGame(10, 20);
    GameEntry::Procedure().GetProcedure<ProcedureGame>()->m_isStartDujie = true;
    RunSeconds(51);
    ASSERT_EQ(BoxText("Tex_Title"), "渡劫成功");
    ExpectResultBox(Shoot("dujie_passed.png"));
}

} // namespace
