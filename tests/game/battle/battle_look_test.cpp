/*
 * Plays the challenge page and whole battles and judges them by sampled pixels, widget boxes and
 * drawn text. The helpers turn scene objects into points on the screen or canvas, which the
 * screenshot object then reads. The long test depends on its order: the page, a tier 2 battle up
 * to the win, then a tier 3 battle that is lost, with one brightness taken in flight and compared
 * later. The other test compares partial redraws with whole ones.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/ui_tree.h"
#include "game/screens/page_challenge.h"
#include "tests/game/battle/battle_fixture.h"
#include "tests/support/redraw_check.h"
#include "tests/support/screenshots.h"
#include "tests/support/text_lines.h"

namespace {

// The challenge screen and a battle as a player's phone shows them, judged
// by their pixels and boxes, and kept as artefacts.
class BattleLookTest : public battletest::BattleTest {
protected:
    // If the object has no box, the failure is recorded and an empty node is returned, so the test
    // goes on without dereferencing an empty optional.
    engine::UiNode Node(engine::SceneObject& object) {
        std::optional<engine::UiNode> node = engine::UiTree::NodeOf(object, shots.GetViewport());
        EXPECT_TRUE(node.has_value()) << object.Path();
        return node.value_or(engine::UiNode{});
    }
    // PixelAtScreen takes screen points, such as those from ScreenRect or WorldToScreen, while
    // PixelAt is given canvas points, such as a node's centre. Mixing them up would sample the
    // wrong place.
    engine::Color PixelOf(engine::SceneObject& widget) {
        return shots.PixelAtScreen(Node(widget).ScreenRect(shots.GetViewport()).Centre());
    }
    // A point `fraction` of the way along a bar's fill area, on its midline.
    engine::Vec2 AlongBar(engine::SceneObject& slider, float fraction) {
        // Fraction 0.5 is the bar's centre, and the fill is taken as 95% of the width. On a bar
        // 200 wide, 0.05 gives -0.45 * 200 * 0.95, or 85.5 to the left of the centre.
        const engine::UiNode node = Node(slider);
        return {node.centre.x + (fraction - 0.5f) * node.Size().x * 0.95f, node.centre.y};
    }
    // The result is dereferenced unchecked, so this may be called only while the Battle scene is
    // loaded and for paths that exist.
    engine::SceneObject& Hud(const std::string& path) { return *Scenes().FindScene("Battle")->Find("HUD/" + path); }
    // Sums three channels, so white gives 3 and a threshold of 2.2 means about 0.73 a channel.
    static float Brightness(engine::Color c) { return c.r + c.g + c.b; }

    // Initialised from the runtime, which the base class has already set up because bases are
    // constructed before members.
    testsupport::Screenshots shots{*runtime};
};

TEST_F(BattleLookTest, TheChallengeScreenABattleInFlightAndBothResultBoxes) {
    // With tier 2 current, the middle row carries the enter button and the low row the seal, which
    // is where the checks below look.
    ChallengeData::Instance().TierNumber = 2;
    PageChallenge& page = *GameEntry::UI().OpenUI<PageChallenge>(UILayerType::Middle);
    RunFrames(2);
    shots.Shoot("battle_challenge_page.png");
    engine::SceneObject& button = *page.GetObject().Find("Window/Rows/MidRow/Btn_MidEnter");
    const engine::Color enter =
        shots.PixelAtScreen(Node(button).ScreenRect(shots.GetViewport()).Centre() + engine::Vec2{-62, 0});
    EXPECT_GT(enter.r, 0.7f) << "a gold enter button on the current tier's row";
    EXPECT_LT(enter.b, 0.5f);
    const engine::Color mark = PixelOf(*page.GetObject().Find("Window/Rows/LowRow/Img_Pass"));
    EXPECT_GT(mark.r, mark.g + 0.2f) << "the red seal of the tier already won";
    // Its two characters sit inside the seal's inner frame (80 of its 128 units).
    engine::SceneObject& seal = *page.GetObject().Find("Window/Rows/LowRow/Img_Pass");
    engine::FontLibrary fonts;
    for (const testsupport::DrawnLine& line : testsupport::DrawnLines(fonts, *seal.Child(0), shots.GetViewport())) {
        EXPECT_LE(line.box.w, Node(seal).ScreenRect(shots.GetViewport()).w * 80 / 128) << line.text;
    }
    GameEntry::UI().CloseUI<PageChallenge>();

    EnterBattle(2);
    // Nothing of the HUD lies over a fighter's head.
    for (const char* part : {"PlayerBars/Tex_HpLabel", "EnemyBars/Tex_ActionLabel", "EnemyBars/Sli_Action"}) {
        const engine::UiNode node = Node(Hud(part));
        const float bottom = node.centre.y - node.Size().y / 2;
        for (BattleEntity* fighter : {static_cast<BattleEntity*>(Player()), static_cast<BattleEntity*>(Enemy())}) {
            const engine::SceneObject& body = fighter->m_Renderer->GetObject();
            const float top = body.WorldPosition().y + fighter->m_Renderer->Size().y / 2 * body.WorldScale();
            // Up to 40 units of overlap are allowed: with a sprite top at 300, the HUD part's
            // lower edge must lie above 260. A HUD height and a world height are compared
            // directly, so the check needs both to use the same units.
            EXPECT_GT(bottom, top - 40) << part << " over " << fighter->GetObject().Name();
        }
    }
    for (int i = 0; i < 5; ++i) {
        Tap();
    }
    RunFrames(2);
    shots.Shoot("battle_in_flight.png");
    // This has to stop the test on failure, because back() on an empty vector below is undefined.
    ASSERT_FALSE(Swords(0).empty()) << "swords in the air";
    const engine::Camera& camera = *engine::Camera::Main(Scenes());
    const engine::Vec2 swordAt =
        camera.WorldToScreen(Swords(0).back()->GetObject().WorldPosition(), shots.GetViewport());
    EXPECT_GT(Brightness(shots.PixelAtScreen(swordAt + engine::Vec2{20, 0})), 2.0f) << "a bright blade in flight";
    EXPECT_LT(Enemy()->Sli_Hp->Value(), 20);
    engine::SceneObject& action = Hud("EnemyBars/Sli_Action");
    const engine::Color filled = shots.PixelAt(AlongBar(action, 0.05f));
    EXPECT_GT(filled.r, 0.7f) << "the gold of the action bar";
    EXPECT_LT(Brightness(shots.PixelAt(AlongBar(action, 0.4f))), 0.6f) << "not yet filled that far";
    // Taken before any box opens, as the reference for the same point once the battle is dimmed.
    const float inFlightPlaque = Brightness(shots.PixelAt({0, 800}));

    RunSeconds(2);
    shots.Shoot("battle_bar_moving.png");
    EXPECT_GT(shots.PixelAt(AlongBar(action, 0.4f)).r, 0.7f) << "the bar has moved on";

    // One hit takes one of the enemy's 20 hit points, so 30 taps leave room for some to miss.
    TapUntilWon(30);
    RunSeconds(0.5);
    shots.Shoot("battle_won.png");
    EXPECT_EQ(BoxText("Tex_Title"), "战斗成功");
    EXPECT_GT(Brightness(shots.PixelAt({0, 0})), 2.2f) << "the parchment of the box";
    EXPECT_LT(Brightness(shots.PixelAt({0, 800})), inFlightPlaque) << "the battle is dimmed behind the box";
    // Confirming only clicks the button. The two seconds let the game leave the battle before the
    // next one is entered.
    Confirm();
    RunSeconds(2);

    EnterBattle(3);
    // No tap is made, so the enemy's bar fills and its throw decides the battle.
    RunSeconds(6);
    shots.Shoot("battle_lost.png");
    EXPECT_EQ(BoxText("Tex_Title"), "战斗失败");
    // Beside the button: the box without a text is no taller than its title and button.
    EXPECT_GT(Brightness(shots.PixelAt({-300, 0})), 2.2f) << "the parchment of the box";
}

// A battle in flight (swords, taps, bars) redrawn only where it changed
// looks as redrawn whole.
TEST_F(BattleLookTest, ABattleRedrawnWhereItChangedLooksAsAWholeRedraw) {
    EnterBattle(2);
    testsupport::RedrawCheck check;
    for (int frame = 0; frame < 90; ++frame) {
        if (frame % 10 == 0) {
            // Tap runs frames of its own that are not compared one by one, so the next comparison
            // can span several frames of changes.
            Tap();
        }
        RunFrames(1);
        const testsupport::RedrawCheck::Difference d = check.DrawAndCompare(*runtime);
        ASSERT_LE(d.largestStep, testsupport::RedrawCheck::MaxChannelStep)
            << "frame " << frame << ": " << d.offPixels << " pixels";
    }
}

} // namespace
