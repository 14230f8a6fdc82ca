#include "tests/support/artifact_dir.h"
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/frame/headless_backend.h"
#include "engine/render/screen.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/ui_tree.h"
#include "game/screens/scroll_hint.h"
#include "tests/game/screens/home_fixture.h"
#include "tests/support/text_lines.h"

namespace {

constexpr int ShotWidth = 720;
constexpr int ShotHeight = 1280;

using testsupport::ArtifactDir;

// The home screen over the "Game" scene, drawn as the player sees it, and
// saved for a person to judge.
class HomeLookTest : public hometest::HomeScreenTest {
protected:
    HomeLookTest() : headless(Options()) { runtime->GetService<engine::Screen>().SetSize(ShotWidth, ShotHeight); }

    static engine::HeadlessOptions Options() {
        engine::HeadlessOptions options;
        options.width = ShotWidth;
        options.height = ShotHeight;
        return options;
    }
    void Shoot(const char* name) {
        const std::filesystem::path file = ArtifactDir() / name;
        std::filesystem::remove(file);
        ASSERT_TRUE(headless.SaveScreenshot(*runtime, file)) << file;
        EXPECT_TRUE(std::filesystem::exists(file));
        for (const std::string& fault : testsupport::ShownTextsThatDoNotFit(headless.GetRenderer().Fonts(), Scenes())) {
            ADD_FAILURE() << name << ": " << fault;
        }
    }
    // The colour at a canvas point of the last capture.
    engine::Color PixelAt(engine::Vec2 canvasPoint) {
        const engine::Vec2 screen = engine::Viewport::Fit(ShotWidth, ShotHeight).ToScreen(canvasPoint);
        return engine::HeadlessBackend::ReadPixel(headless.Surface(), static_cast<int>(screen.x),
                                                  static_cast<int>(screen.y));
    }

    engine::HeadlessBackend headless;
};

TEST_F(HomeLookTest, HomeScreenTapsAndRealmPanel) {
    BuildData::Instance().buildMap.Item(0).level = 3;
    OpenHome(23, 3'200);
    RunFrames(2);
    Shoot("home_screen.png");
    // The page leaves the middle clear: the figure's robe shows through it.
    const engine::Color robe = PixelAt(FigurePoint() + engine::Vec2{0, -60});
    EXPECT_GT(robe.r + robe.g + robe.b, 1.5f) << robe.r << "," << robe.g << "," << robe.b;

    for (int i = 0; i < 20; ++i) {
        Input().QueueTap(FigurePoint());
        Input().QueueIdle(8);
    }
    while (!Input().Idle()) {
        RunFrames(1);
    }
    EXPECT_EQ(PlayerData::Instance().xiuwei, 3'200 + 20 * 3);
    Shoot("home_after_taps.png");

    Click("Btn_OpenRealmPanel");
    RunFrames(2);
    Shoot("home_realm_panel.png");
    // The seal's two characters sit inside its inner frame (80 of its 128 units).
    engine::SceneObject* seal = UIBase::FindDescendant(Home().GetObject(), "Tex_IsBreak");
    ASSERT_NE(seal, nullptr);
    const engine::Viewport view = engine::Viewport::Fit(ShotWidth, ShotHeight);
    const float frame = engine::UiTree::NodeOf(*seal, view)->ScreenRect(view).w * 80 / 128;
    for (const testsupport::DrawnLine& line :
         testsupport::DrawnLines(headless.GetRenderer().Fonts(), *seal->Child(0), view)) {
        EXPECT_LE(line.box.w, frame) << line.text << " is wider than the seal's frame";
    }
    Input().QueueDrag({0, -500}, {0, 700}, 8);
    while (!Input().Idle()) {
        RunFrames(1);
    }
    RunSeconds(1);
    Shoot("home_realm_panel_scrolled.png");
    Click("RealmPanel/Window/Btn_CloseRealmPanel");

    PlayerData::Instance().xiuwei = Player::UpgradeNeedXiuwei();
    Home().UpdateView();
    RunSeconds(1.5);
    Shoot("home_ready.png");
    Click("Btn_Break");
    RunSeconds(0.45);
    Shoot("home_breakthrough.png");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(HomeLookTest, TheTribulationGateAndItsRefusal) {
    OpenHome(30, 1'000);
    Click("Btn_Break");
    RunSeconds(0.6);
    Shoot("home_tribulation_refused.png");
    EXPECT_EQ(Toast(), "修为不足50%，无法渡劫!");
}

// The realm list at rest shows whole rows only, says while there is more
// below, and closes on a tap on the shade around its window.
TEST_F(HomeLookTest, TheRealmListShowsWholeRowsSaysItScrollsAndClosesFromOutside) {
    OpenHome(23, 3'200);
    RunFrames(2);
    Click("Btn_OpenRealmPanel");
    RunFrames(2);
    const engine::Viewport viewport = runtime->GetService<engine::Screen>().GetViewport();
    auto* list = Part("RealmPanel/Window/List").GetBehaviour<engine::ScrollList>();
    auto* hint = Part("RealmPanel/Window/Img_ScrollHint").GetBehaviour<ScrollHint>();
    auto checkWholeRows = [&](const char* where) {
        const engine::UiNode window = *engine::UiTree::NodeOf(list->GetObject(), viewport);
        const float top = window.centre.y + window.Size().y / 2;
        const float bottom = window.centre.y - window.Size().y / 2;
        engine::SceneObject& content = Part("RealmPanel/Window/List/Content");
        int shown = 0;
        for (std::size_t i = 0; i < content.ChildCount(); ++i) {
            const engine::UiNode row = *engine::UiTree::NodeOf(*content.Child(i), viewport);
            const float rowTop = row.centre.y + row.Size().y / 2;
            const float rowBottom = row.centre.y - row.Size().y / 2;
            if (rowBottom >= top || rowTop <= bottom) {
                continue; // out of the window
            }
            ++shown;
            EXPECT_LE(rowTop, top + 0.5f) << where << ": row " << i << " is cut at the top";
            EXPECT_GE(rowBottom, bottom - 0.5f) << where << ": row " << i << " is cut at the bottom";
        }
        EXPECT_GE(shown, 6) << where;
    };
    ASSERT_GT(list->MaxScroll(), 0.0f) << "ten realms are more than one window";
    checkWholeRows("at the top");
    EXPECT_TRUE(hint->Showing()) << "more below";
    // The wheel turns the list where no row draws too: between the first
    // two rows, and on the window's edge beside them.
    {
        engine::SceneObject& content = Part("RealmPanel/Window/List/Content");
        const engine::UiNode first = *engine::UiTree::NodeOf(*content.Child(0), viewport);
        const engine::UiNode second = *engine::UiTree::NodeOf(*content.Child(1), viewport);
        const engine::UiNode window = *engine::UiTree::NodeOf(list->GetObject(), viewport);
        const float gapY = (first.centre.y - first.Size().y / 2 + second.centre.y + second.Size().y / 2) / 2;
        const float edgeX = window.centre.x + (window.Size().x + first.Size().x) / 4;
        for (const engine::Vec2 point : {engine::Vec2{0, gapY}, engine::Vec2{edgeX, first.centre.y}}) {
            Input().QueueWheel(point, -1);
            RunFrames(1);
            EXPECT_GT(list->ScrollOffset(), 0) << "wheel at " << point.x << ", " << point.y;
            list->ScrollToTop();
        }
    }
    list->ScrollToBottom();
    RunFrames(2);
    checkWholeRows("at the end");
    EXPECT_FALSE(hint->Showing()) << "nothing more below";

    engine::SceneObject& panel = Part("RealmPanel");
    Tap({0, 0});
    EXPECT_TRUE(panel.ActiveSelf()) << "a tap inside the window keeps it open";
    Tap({0, -900});
    EXPECT_FALSE(panel.ActiveSelf()) << "a tap outside the window closes it";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// The last realm with points past what a float shows exactly: the title,
// the points and the labels still fit their places (each shot checks it).
TEST_F(HomeLookTest, TheHomeScreenAtTheLimits) {
    OpenHome(PlayerData::MaxLevel, 9'000'000'000'000'000);
    RunFrames(2);
    Shoot("home_limits.png");
}

} // namespace
