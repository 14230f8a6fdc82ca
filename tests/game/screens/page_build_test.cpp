/*
 * Opens the build page and compares its rows with the building table, the player's level and
 * points, and the level of each building. The tests first set the PlayerData and BuildData
 * singletons, which the page shares with them, then open the page and read its widgets by name. An
 * upgrade is pressed in two ways: through the simulated pointer where the lock mask matters, or
 * straight on the button where the cost rule is the subject. State set after an opening shows in
 * the rows once the page is opened again or an upgrade succeeds.
 */
#include "game/screens/page_build.h"

#include <limits>
#include <string>

#include "engine/input/headless_input.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tree.h"
#include "game/state/build_data.h"
#include "game/state/build_rules.h"
#include "game_services/config/tables.h"
#include "tests/game/screens/build_rigui_fixture.h"

namespace {

using screentest::BuildRiguiTest;

// Row indices follow Items(), where index 0 is the fixed row that stands outside List/Content. The
// tests also use a row's index as its building number, so row 2 goes with buildMap.Item(2).
class PageBuildTest : public BuildRiguiTest {
protected:
    const cfg::TBBuild& Buildings() { return GameEntry::Data().TableMaps()->TBBuild; }
    BuildUpgradeItem& Row(PageBuild& page, std::size_t i) { return *page.Items().at(i).Get(); }
    std::string RowText(PageBuild& page, std::size_t i, const std::string& widget) {
        return Row(page, i).GetObject().Find(widget)->GetBehaviour<engine::Text>()->GetText();
    }
    bool Locked(PageBuild& page, std::size_t i) { return Row(page, i).GetObject().Find("Img_Mask")->ActiveSelf(); }
    // A press and release at the centre of the row's upgrade button, through
    // the pointer and the raycast as a finger would.
    void TapUpgrade(PageBuild& page, std::size_t i) {
        engine::SceneObject& button = *Row(page, i).GetObject().Find("Btn_Upgrade");
        const engine::Viewport viewport = runtime->GetService<engine::Screen>().GetViewport();
        auto& input = runtime->GetService<engine::HeadlessInput>();
        input.QueueTapAtScreen(engine::UiTree::NodeOf(button, viewport)->ScreenRect(viewport).Centre());
        // The tap is only queued above. Frames must run until the press and the release have been
        // consumed, and one more runs before the caller reads the result.
        while (!input.Idle()) {
            RunFrames(1);
        }
        RunFrames(1);
    }
    // Calls the button directly, with no pointer or raycast, so the mask cannot take the press. A
    // test can reach the cost check this way whatever the row's lock state.
    void ClickUpgrade(PageBuild& page, std::size_t i) {
        Row(page, i).GetObject().Find("Btn_Upgrade")->GetBehaviour<engine::Button>()->Click();
    }
};

TEST_F(PageBuildTest, OneRowPerBuildingMadeOnceTheFixedRowFirst) {
    PageBuild& page = OpenBuild();
    const auto& table = Buildings().DataList();
    ASSERT_EQ(page.Items().size(), table.size());
    EXPECT_EQ(page.Items().front().Get()->GetObject().Name(), "BuildUpgradeItemXinfa");
    engine::SceneObject* content = page.GetObject().Find("Window/List/Content");
    // The fixed row is not a child of Content, so Content holds one child fewer than the table and
    // row i is child i - 1.
    ASSERT_EQ(content->ChildCount(), table.size() - 1);
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Addresses are compared, not values: the row must refer to the table's own entry.
        EXPECT_EQ(Row(page, i).BuildItemData(), &table[i]) << i;
        EXPECT_EQ(RowText(page, i, "Tex_Name"), table[i].Name) << i;
        if (i > 0) {
            EXPECT_EQ(content->Child(i - 1), &Row(page, i).GetObject()) << "list order " << i;
        }
    }
    GameEntry::UI().CloseUI<PageBuild>();
    // page and content are read again after this opening, which relies on closing to keep the page
    // and its rows alive.
    OpenBuild();
    EXPECT_EQ(page.Items().size(), table.size());
    EXPECT_EQ(content->ChildCount(), table.size() - 1) << "a second opening makes no rows";
}

// The expected costs fit a base times (level + 1) squared. Building 0 has base 10, so level 1
// gives 10 × 4 = 40 and level 2 gives 10 × 9 = 90. Building 1 at level 0 costs its plain base of
// 100.
TEST_F(PageBuildTest, RowsShowRealmCostYieldAndLevel) {
    BuildData::Instance().buildMap.Item(2).level = 9;
    PageBuild& page = OpenBuild();
    EXPECT_EQ(RowText(page, 0, "Tex_NeedRealy"), "需要境界：练气期");
    EXPECT_EQ(RowText(page, 0, "Tex_NeedXiuwei"), "耗费修为：40") << "building 0 starts at level 1";
    EXPECT_EQ(RowText(page, 0, "Tex_IncreaseXiuwei"), "升级后每秒修为：2");
    EXPECT_EQ(RowText(page, 0, "Tex_Number"), "数量\n1");
    EXPECT_EQ(RowText(page, 1, "Tex_NeedRealy"), "需要境界：筑基期");
    EXPECT_EQ(RowText(page, 1, "Tex_NeedXiuwei"), "耗费修为：100");
    EXPECT_EQ(RowText(page, 1, "Tex_Number"), "数量\n0");
    EXPECT_EQ(RowText(page, 2, "Tex_NeedXiuwei"), "耗费修为：120,000") << "1,200 × 100 at level 9";
    EXPECT_EQ(RowText(page, 2, "Tex_IncreaseXiuwei"), "升级后每秒修为：160");
    EXPECT_EQ(RowText(page, 2, "Tex_Number"), "数量\n9");
}

TEST_F(PageBuildTest, TheMaskFollowsTheRealmAndTakesTheLockedRowsPresses) {
    struct Case {
        int level;
        bool building1Locked;
    };
    // Levels 10 and 11 are the two sides of a realm boundary: building 1 needs the second realm,
    // which begins at level 11.
    for (Case c : {Case{1, true}, Case{10, true}, Case{11, false}}) {
        PlayerData::Instance().level = c.level;
        PageBuild& page = OpenBuild();
        EXPECT_FALSE(Locked(page, 0)) << "building 0 needs no realm";
        EXPECT_EQ(Locked(page, 1), c.building1Locked) << "level " << c.level;
        EXPECT_TRUE(Locked(page, 2)) << "level " << c.level;
    }

    PlayerData::Instance().level = 10;
    // 1,000 points cover building 1's cost of 100, so a lack of points cannot be what stops the
    // upgrade.
    PlayerData::Instance().xiuwei = 1'000;
    PageBuild& page = OpenBuild();
    TapUpgrade(page, 1);
    EXPECT_EQ(BuildData::Instance().buildMap.Level(1), 0) << "the mask took the press";
    EXPECT_EQ(PlayerData::Instance().xiuwei, 1'000);

    PlayerData::Instance().level = 11;
    // The page is opened again so that the mask is drawn for level 11 before the tap.
    OpenBuild();
    TapUpgrade(page, 1);
    EXPECT_EQ(BuildData::Instance().buildMap.Level(1), 1);
    EXPECT_EQ(PlayerData::Instance().xiuwei, 900);
}

TEST_F(PageBuildTest, AnUpgradeSpendsExactlyTheCostAndRefreshesEveryRow) {
    PlayerData::Instance().level = 10;
    PageBuild& page = OpenBuild();
    // One point short of the cost of 40: the click must leave both points and level as they were.
    PlayerData::Instance().xiuwei = 39;
    ClickUpgrade(page, 0);
    EXPECT_EQ(Toast(), "修为不足，无法升级!");
    EXPECT_EQ(PlayerData::Instance().xiuwei, 39);
    EXPECT_EQ(BuildData::Instance().buildMap.Level(0), 1);

    // The refresh after an upgrade rebuilds the others too: their lock
    // follows a level raised while the page was open.
    PlayerData::Instance().level = 11;
    // Exactly the cost, so the comparison must accept equality and leave 0.
    PlayerData::Instance().xiuwei = 40;
    ClickUpgrade(page, 0);
    EXPECT_EQ(PlayerData::Instance().xiuwei, 0);
    EXPECT_EQ(BuildData::Instance().buildMap.Level(0), 2);
    EXPECT_EQ(RowText(page, 0, "Tex_NeedXiuwei"), "耗费修为：90");
    EXPECT_EQ(RowText(page, 0, "Tex_Number"), "数量\n2");
    EXPECT_FALSE(Locked(page, 1));
}

TEST_F(PageBuildTest, ASaturatedCostIsShownAndNeverPaid) {
    // At this level (level + 1) squared is about 4 × 10^18, so a base of 3 or more takes the cost
    // past the largest 64-bit value, and it is held at that maximum.
    BuildData::Instance().buildMap.Item(9).level = 2'000'000'000;
    PlayerData::Instance().level = 100;
    // The player owns exactly the number shown as the cost. A plain "points >= cost" check would
    // accept it, so the refusal shows that a saturated cost is treated as unpayable.
    PlayerData::Instance().xiuwei = std::numeric_limits<std::int64_t>::max();
    PageBuild& page = OpenBuild();
    // The last row is taken to be building 9, whose level was set above. A longer table would need
    // both changed together.
    const std::size_t last = page.Items().size() - 1;
    EXPECT_EQ(RowText(page, last, "Tex_NeedXiuwei"), "耗费修为：9,223,372,036,854,775,807");
    ClickUpgrade(page, last);
    EXPECT_EQ(Toast(), "修为不足，无法升级!");
    EXPECT_EQ(BuildData::Instance().buildMap.Level(9), 2'000'000'000);
}

TEST_F(PageBuildTest, ALogoThatCannotBeLoadedIsLoggedAndTheRowStaysUsable) {
    // A row given a building whose logo address the package lacks.
    static const cfg::Build stray(1, "无名阁", 3, 5, "logo_missing", 0);
    PageBuild& page = OpenBuild();
    BuildUpgradeItem& row = Row(page, 1);
    // Rows refer to their data by address, so stray is static and outlives the page. Its id is 1,
    // so the upgrade below counts towards building 1.
    row.SetData(stray);
    RunFrames(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "logo_missing")) << "the failure names the address";
    EXPECT_EQ(RowText(page, 1, "Tex_Name"), "无名阁");
    // Exactly stray's cost at level 0, so the click must leave no points.
    PlayerData::Instance().xiuwei = 5;
    BuildData::Instance().buildMap.Item(1).level = 0;
    ClickUpgrade(page, 1);
    EXPECT_EQ(BuildData::Instance().buildMap.Level(1), 1);
    EXPECT_EQ(PlayerData::Instance().xiuwei, 0);

    // The shipped logos arrive after the rows were made.
    RunFrames(3);
    // Row 2 kept its own building, so its logo shows that an ordinary load succeeds.
    EXPECT_NE(Row(page, 2).GetObject().Find("Img_Logo")->GetBehaviour<engine::Image>()->GetSprite(), nullptr);
}

} // namespace
