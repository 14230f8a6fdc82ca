/*
 * Draws the building and idle-time pages into pictures and checks them by geometry and by counting
 * pixels. Each test sets the player's data first, opens the page, takes a shot, and then asks
 * where the parts lie and how many pixels of a given colour fall inside them. The thresholds are
 * loose lower or upper bounds, so small changes in the art or font pass while a missing or covered
 * part doesn't. Shots are also saved under their file names, and each test ends by requiring a log
 * without errors.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/frame/headless_backend.h"
#include "engine/render/screen.h"
#include "engine/render/viewport.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/ui_tree.h"
#include "game/state/build_data.h"
#include "tests/game/screens/build_rigui_fixture.h"
#include "tests/support/look_test.h"

namespace {

using screentest::BuildRiguiTest;
using screentest::UIComponent;

// The building and idle-time screens over the home backdrop, drawn as the
// player sees them and saved for a person to judge: what matters is on
// screen, inside its panel, clear of its neighbours and drawn in the colours
// that carry its meaning (the lock, the rich-text times, the advert icon).
class BuildRiguiLookTest : public testsupport::LookTest<BuildRiguiTest> {
protected:
    BuildRiguiLookTest() {
        // Placed on the bottom layer, so the pages opened later are drawn over it.
        engine::SceneObject* backdrop = UIComponent::_BottomOri.Get()->CreateChild("Backdrop");
        // Anchors at opposite corners stretch the image over its whole parent.
        backdrop->AddBehaviour<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
        engine::Image* image = backdrop->AddBehaviour<engine::Image>();
        image->SetSpriteAddress("ui_bg_home");
        // Keeps the backdrop from taking pointer input meant for the pages.
        image->SetRaycastTarget(false);
    }
    using LookTest::ScreenRect;
    // A function of this name hides the base's overload, which this one calls; the using line
    // above keeps both reachable.
    engine::RectF ScreenRect(UIBase& page, const std::string& path) const { return ScreenRect(Part(page, path)); }
    // The parts of one row lie inside it and clear of each other.
    void ExpectRowLaidOut(BuildUpgradeItem& row) {
        const engine::RectF box = ScreenRect(row.GetObject());
        std::vector<engine::RectF> parts;
        for (const char* path : {"Img_Logo", "Tex_Name", "Tex_NeedRealy", "Tex_NeedXiuwei", "Tex_IncreaseXiuwei",
                                 "Tex_Number", "Btn_Upgrade"}) {
            SCOPED_TRACE(path);
            const engine::RectF part = ScreenRect(*row.GetObject().Find(path));
            EXPECT_TRUE(Inside(part, box)) << "inside its row";
            // Each part is compared with those before it, so every pair is checked once: 7 parts
            // give 21 pairs. The trace names the later part of the pair.
            for (const engine::RectF& other : parts) {
                EXPECT_TRUE(part.Intersect(other).Empty()) << "clear of the row's other parts";
            }
            parts.push_back(part);
        }
    }
};

TEST_F(BuildRiguiLookTest, BuildingRowsLockedUnlockedAndScrolled) {
    PlayerData::Instance().level = 12; // building 1 open, building 2 locked
    // Gives the open row a level of its own to show.
    BuildData::Instance().buildMap.Item(1).level = 3;
    PageBuild& page = OpenBuild();
    RunFrames(3); // the logos arrive
    const SDL_Surface& shot = Shoot("build_page.png");

    const engine::RectF window = ScreenRect(page, "Window");
    EXPECT_TRUE(Inside(window, View().Bounds()));
    BuildUpgradeItem& open = *page.Items().at(1).Get();
    BuildUpgradeItem& locked = *page.Items().at(2).Get();
    for (BuildUpgradeItem* row : {page.Items().at(0).Get(), &open, &locked}) {
        SCOPED_TRACE(row->GetObject().Name());
        ExpectRowLaidOut(*row);
        EXPECT_GT(Count(shot, ScreenRect(*row->GetObject().Find("Tex_NeedXiuwei")), IsInk), 40) << "the cost is drawn";
        const engine::RectF logo = ScreenRect(*row->GetObject().Find("Img_Logo"));
        // The three colours are added up, so a logo may be painted in any mix of them.
        EXPECT_GT(Count(shot, logo, IsDark) + Count(shot, logo, IsRed) + Count(shot, logo, IsJade), 200)
            << "the logo is painted";
    }
    // The open row shows its jade button; the locked one the dark mask over it.
    const engine::RectF openButton = ScreenRect(*open.GetObject().Find("Btn_Upgrade"));
    const engine::RectF lockedButton = ScreenRect(*locked.GetObject().Find("Btn_Upgrade"));
    // The open button's area is the yardstick for both buttons. At 200 by 50 it would be 10,000:
    // the open one then needs over 4,000 jade pixels, the locked one under 500 jade and over 5,000
    // dark.
    const float area = openButton.w * openButton.h;
    EXPECT_GT(static_cast<float>(Count(shot, openButton, IsJade)), 0.4f * area);
    EXPECT_LT(static_cast<float>(Count(shot, lockedButton, IsJade)), 0.05f * area);
    EXPECT_GT(static_cast<float>(Count(shot, lockedButton, IsDark)), 0.5f * area);
    const engine::RectF mask = ScreenRect(*locked.GetObject().Find("Img_Mask"));
    EXPECT_TRUE(Inside(lockedButton, mask));
    // Nothing of the button shows through the mask: without the button the
    // mask looks the same, pixel for pixel.
    std::vector<engine::Color> covered;
    // Count serves as a plain walk over the pixels here: the predicate stores each colour and its
    // false result is of no interest. The colours are copied before the button is hidden and the
    // next shot taken, so the comparison doesn't depend on the first picture staying unchanged.
    Count(shot, mask, [&covered](engine::Color c) {
        covered.push_back(c);
        return false;
    });
    engine::SceneObject& lockedUpgrade = *locked.GetObject().Find("Btn_Upgrade");
    lockedUpgrade.SetActive(false);
    const SDL_Surface& bare = Shoot("build_page_locked_bare.png");
    std::size_t at = 0;
    // Walks the same rectangle in the same order, so the running index pairs each pixel with its
    // earlier colour. The checked at() throws if this walk were longer than the first.
    const int showing = Count(bare, mask, [&covered, &at](engine::Color c) {
        const engine::Color before = covered.at(at++);
        // The largest channel difference decides. With 8-bit channels, 2 steps are 0.0078 and pass
        // as rounding, 3 steps are 0.0118 and count as showing through.
        return std::max({std::abs(c.r - before.r), std::abs(c.g - before.g), std::abs(c.b - before.b)}) > 0.01f;
    });
    EXPECT_EQ(showing, 0) << "pixels of the locked button show through its mask";
    // Put back so that the scrolled shot shows the page as the player has it.
    lockedUpgrade.SetActive(true);

    // Scrolled to the end, the last building shows whole inside the list.
    engine::ScrollList& list = *Part(page, "Window/List").GetBehaviour<engine::ScrollList>();
    // Without room to scroll, the checks after it would say nothing about scrolling.
    EXPECT_GT(list.MaxScroll(), 0) << "the list is longer than its window";
    list.ScrollToBottom();
    const SDL_Surface& scrolled = Shoot("build_page_scrolled.png");
    const engine::RectF view = ScreenRect(page, "Window/List");
    BuildUpgradeItem& last = *page.Items().back().Get();
    EXPECT_TRUE(Inside(ScreenRect(last.GetObject()), view)) << "the last row is in view";
    // The counterpart of the check above: a list that merely grew to show all its rows would pass
    // that one but fail here.
    EXPECT_FALSE(Inside(ScreenRect(open.GetObject()), view)) << "the first rows went up";
    EXPECT_GT(Count(scrolled, ScreenRect(*last.GetObject().Find("Tex_Name")), IsInk), 40);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(BuildRiguiLookTest, IdleTimeScreenAndBothRewardBoxes) {
    // Set before the page opens, so the buttons clicked below give their reward without a video to
    // wait for.
    SetUpAdvert(Advert::Free);
    RiguiData::Instance().remainIdleTime = TimeSpan::FromHours(26) + TimeSpan::FromMinutes(30);
    PageRigui& page = OpenRigui();
    const SDL_Surface& shot = Shoot("rigui_page.png");
    EXPECT_TRUE(Inside(ScreenRect(page, "Window"), View().Bounds()));
    // The colour tags are rendered: the times are green and blue, not markup.
    EXPECT_GT(Count(shot, ScreenRect(page, "Window/Info/Tex_RemainTime"), IsGreen), 150);
    EXPECT_GT(Count(shot, ScreenRect(page, "Window/Info/Tex_QuickIdleTime"), IsBlue), 150);
    // The counter line carries no blue, which shows that the blue found above belongs to its own
    // line.
    EXPECT_EQ(Count(shot, ScreenRect(page, "Window/Info/Tex_AdNumber"), IsBlue), 0);
    for (const char* card : {"Window/QuickIdleCard", "Window/IncreaseIdleTimeCard"}) {
        SCOPED_TRACE(card);
        // Derives the button from the card: "Window/QuickIdleCard" contains "Quick" and becomes
        // "Window/QuickIdleCard/Btn_QuickIdle"; the other card takes the second name.
        const std::string button =
            std::string(card) +
            (std::string(card).find("Quick") != std::string::npos ? "/Btn_QuickIdle" : "/Btn_IncreaseIdleTime");
        EXPECT_TRUE(Inside(ScreenRect(page, button), ScreenRect(page, card)));
        const engine::RectF icon = ScreenRect(page, button + "/Img_Video");
        EXPECT_TRUE(Inside(icon, ScreenRect(page, button)));
        EXPECT_GT(Count(shot, icon, IsRed), 100) << "the advert icon is drawn";
    }
    EXPECT_TRUE(
        ScreenRect(page, "Window/QuickIdleCard").Intersect(ScreenRect(page, "Window/IncreaseIdleTimeCard")).Empty());

    struct Case {
        const char* button;
        const char* file;
        const char* title;
    };
    for (Case c : {Case{"Btn_QuickIdle", "rigui_box_quick_idle.png", "时光跃迁"},
                   Case{"Btn_IncreaseIdleTime", "rigui_box_idle_time.png", "挂机时长"}}) {
        SCOPED_TRACE(c.file);
        const std::string card =
            std::string(c.button) == "Btn_QuickIdle" ? "Window/QuickIdleCard/" : "Window/IncreaseIdleTimeCard/";
        ButtonOf(page, card + c.button).Click();
        // ResultBox joins title and text with a bar, so only the title's length in bytes is
        // compared, 12 for four Chinese characters in UTF-8. With no box it gives "", which fails
        // here and stops the test before the null page is used.
        ASSERT_EQ(ResultBox().substr(0, std::string(c.title).size()), c.title);
        const SDL_Surface& box = Shoot(c.file);
        PageMessage& message = *GameEntry::UI().GetPanel<PageMessage>(false);
        // A later sibling is drawn over an earlier one, so the higher index means in front.
        EXPECT_GT(message.GetObject().SiblingIndex(), page.GetObject().SiblingIndex()) << "the box is in front";
        const engine::RectF panel = ScreenRect(message, "SingleMessageBox/Img_Bg");
        EXPECT_TRUE(Inside(panel, View().Bounds()));
        const engine::RectF text = ScreenRect(message, "SingleMessageBox/Tex_SingleMessage");
        EXPECT_TRUE(Inside(text, panel));
        EXPECT_GT(Count(box, text, IsInk), 200) << "the result is written";
        // Closes this box, so that the next case reads the one opened by its own click.
        ConfirmResultBox();
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// A save at the limits (the last realm, building levels in the thousands,
// costs in the tens of billions, days of idle time): every text still fits
// its place, which every shot checks.
TEST_F(BuildRiguiLookTest, BuildingAndIdleTimeScreensAtTheLimits) {
    PlayerData::Instance().level = PlayerData::MaxLevel - 1;
    PlayerData::Instance().xiuwei = 9'000'000'000'000'000;
    for (int building = 0; building < 10; ++building) {
        // Building 0 gets 9999; the others fall from 900 for building 1 to 100 for building 9, so
        // rows with three and four digits appear in one list.
        BuildData::Instance().buildMap.Item(building).level = building == 0 ? 9999 : 1000 - building * 100;
    }
    OpenBuild();
    RunFrames(3);
    Shoot("build_page_limits.png");
    // Closed first, so the next shot holds the idle-time page alone.
    GameEntry::UI().CloseUI<PageBuild>();

    SetUpAdvert(Advert::Free);
    // One minute short of 1000 hours, the widest value with three-digit hours; the quick time
    // below does the same for two digits.
    RiguiData::Instance().remainIdleTime = TimeSpan::FromHours(999) + TimeSpan::FromMinutes(59);
    RiguiData::Instance().quickIdleTime = TimeSpan::FromHours(99) + TimeSpan::FromMinutes(59);
    OpenRigui();
    Shoot("rigui_page_limits.png");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

} // namespace
