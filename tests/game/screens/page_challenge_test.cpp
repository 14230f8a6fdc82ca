/*
 * Checks the challenge page: which three tiers its rows show, which buttons and marks go with
 * them, and what its buttons do. Each opening first stores the tier in the ChallengeData
 * singleton, then opens the home screen and the page over it, and the test reads the widgets by
 * name. Reward texts are built from ChallengeRules, so they check that a row shows the right tier
 * and not the amounts themselves. Battle requests are observed through the event component.
 */
#include "game/screens/page_challenge.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree.h"
#include "engine/ui/vertical_layout.h"
#include "framework/event_component.h"
#include "game/battle/battle_events.h"
#include "game/state/challenge_data.h"
#include "game/state/challenge_rules.h"
#include "tests/game/screens/home_fixture.h"

namespace {

// The challenge screen over the home screen, opened at a given tier.
class PageChallengeTest : public hometest::HomeScreenTest {
protected:
    PageChallenge& OpenAt(int tier) {
        // The tier must be stored before OpenUI, because the rows are filled for the tier found at
        // opening.
        ChallengeData::Instance().TierNumber = tier;
        OpenHome(1, 0);
        return *GameEntry::UI().OpenUI<PageChallenge>(UILayerType::Middle);
    }
    // Searches the page's descendants depth first and returns the first one with the name. Hidden
    // objects must be found too, since the tests ask whether such rows are active. A missing name
    // throws, which ends the test with a clear message.
    engine::SceneObject& Widget(PageChallenge& page, const std::string& name) {
        engine::SceneObject* found = nullptr;
        // A std::function, because the lambda has to call itself. Once found is set, the loop
        // condition ends the search at every depth.
        std::function<void(engine::SceneObject&)> walk = [&](engine::SceneObject& o) {
            for (std::size_t i = 0; i < o.ChildCount() && found == nullptr; ++i) {
                if (o.Child(i)->Name() == name) {
                    found = o.Child(i);
                } else {
                    walk(*o.Child(i));
                }
            }
        };
        walk(page.GetObject());
        if (found == nullptr) {
            throw std::runtime_error("PageChallenge has no '" + name + "'");
        }
        return *found;
    }
    std::string Text(PageChallenge& page, const std::string& name) {
        return Widget(page, name).GetBehaviour<engine::Text>()->GetText();
    }
    // The tier must have a reward, as the optional is read without a check.
    static std::string RewardLine(int tier) {
        return "感悟" + std::to_string(*ChallengeRules::Reward(tier)) + "点修为";
    }
};

TEST_F(PageChallengeTest, RowsFollowTheTier) {
    struct Case {
        int tier;
        int top, mid, low;
        bool midEnter, pass, lowEnter;
    };
    // From tier 2 on, the current tier is in the middle row: tier 7 shows 8, 7, 6. Tier 1 has no
    // tier before it, so it sits in the low row under 2 and 3. Tiers 1 and 2 therefore show the
    // same numbers and differ in the enter button and the pass mark.
    for (Case c : {Case{1, 3, 2, 1, false, false, true}, Case{2, 3, 2, 1, true, true, false},
                   Case{7, 8, 7, 6, true, true, false}}) {
        SCOPED_TRACE(c.tier);
        PageChallenge& page = OpenAt(c.tier);
        EXPECT_EQ(Text(page, "Tex_TopTitle"), "第" + std::to_string(c.top) + "关");
        EXPECT_EQ(Text(page, "Tex_MidTitle"), "第" + std::to_string(c.mid) + "关");
        EXPECT_EQ(Text(page, "Tex_LowTitle"), "第" + std::to_string(c.low) + "关");
        EXPECT_EQ(Text(page, "Tex_TopReward"), RewardLine(c.top));
        EXPECT_EQ(Text(page, "Tex_MidReward"), RewardLine(c.mid));
        EXPECT_EQ(Text(page, "Tex_LowReward"), RewardLine(c.low));
        EXPECT_EQ(Widget(page, "Btn_MidEnter").ActiveSelf(), c.midEnter);
        EXPECT_EQ(Widget(page, "Tex_MidLocked").ActiveSelf(), !c.midEnter) << "a row not open yet says so";
        EXPECT_EQ(Widget(page, "Img_Pass").ActiveSelf(), c.pass);
        EXPECT_EQ(Widget(page, "Btn_LowEnter").ActiveSelf(), c.lowEnter);
        GameEntry::UI().CloseUI<PageChallenge>();
    }
}

TEST_F(PageChallengeTest, RowsOfTiersTheTableLacksAreHidden) {
    // The row count serves as the highest tier, which holds while tiers are numbered from 1
    // without gaps.
    const int last = static_cast<int>(GameEntry::Data().TableMaps()->TBChallenge.DataList().size());
    struct Case {
        int tier;
        bool top, mid, low;
    };
    // With the current tier in the middle, last + 1 would show last + 2, last + 1 and last, so
    // just the low row remains. Tier 0 fits the layout of tier 1 instead: 2, 1 and 0, with the low
    // row hidden.
    for (Case c : {Case{last - 1, true, true, true}, Case{last, false, true, true}, Case{last + 1, false, false, true},
                   Case{last + 2, false, false, false}, Case{0, true, true, false}}) {
        SCOPED_TRACE(c.tier);
        PageChallenge& page = OpenAt(c.tier);
        EXPECT_EQ(Widget(page, "TopRow").ActiveSelf(), c.top);
        EXPECT_EQ(Widget(page, "MidRow").ActiveSelf(), c.mid);
        EXPECT_EQ(Widget(page, "LowRow").ActiveSelf(), c.low);
        // The rows shown close up in the middle of their column: no empty slot.
        RunFrames(1);
        const engine::Viewport view = engine::Viewport::Fit(1080, 1920);
        // Starting values beyond any real position, so the first row found replaces both. Y grows
        // upwards, hence max for the top edge.
        float top = -1e9f;
        float bottom = 1e9f;
        float heights = 0;
        int shown = 0;
        for (const char* row : {"TopRow", "MidRow", "LowRow"}) {
            if (std::optional<engine::UiNode> node = engine::UiTree::NodeOf(Widget(page, row), view)) {
                top = std::max(top, node->centre.y + node->Size().y / 2);
                bottom = std::min(bottom, node->centre.y - node->Size().y / 2);
                heights += node->Size().y;
                ++shown;
            }
        }
        // At last + 2 no row is shown and the starting values are still in place, so there is
        // nothing to measure.
        if (shown > 0) {
            const float spacing = Widget(page, "Rows").GetBehaviour<engine::VerticalLayout>()->Spacing();
            // Two rows have one gap between them and three have two. A slot kept for a hidden row
            // would make the span longer than this sum.
            EXPECT_NEAR(top - bottom, heights + static_cast<float>(shown - 1) * spacing, 1);
            EXPECT_NEAR((top + bottom) / 2, engine::UiTree::NodeOf(Widget(page, "Rows"), view)->centre.y, 1);
        }
        GameEntry::UI().CloseUI<PageChallenge>();
    }
    // A tier outside the table is an expected state, so hiding its rows must log no error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(PageChallengeTest, BothEnterButtonsAskForTheBattleAndBackCloses) {
    int asked = 0;
    struct Counter {
        int* count;
        void OnEnter(void*, EnterBattleArgs&) { ++*count; }
    } counter{&asked};
    // counter lives on the stack, so it must be unsubscribed before the test ends. The later
    // Unsubscribe builds an equal handler from the same method and object.
    GameEntry::Event().Subscribe(EnterBattleArgs::EventId(), core::EventHandler::Bind<&Counter::OnEnter>(&counter));
    // Tier 1 is entered from the low row and later tiers from the middle one, so the two pairs
    // cover both buttons.
    for (auto [tier, button] : {std::pair{1, "Btn_LowEnter"}, std::pair{4, "Btn_MidEnter"}}) {
        PageChallenge& page = OpenAt(tier);
        Widget(page, button).GetBehaviour<engine::Button>()->Click();
        EXPECT_EQ(ChallengeData::Instance().TierNumber, tier) << "the page fights the current tier";
    }
    // No frame runs after the last click, so the request must be delivered during the click
    // itself.
    EXPECT_EQ(asked, 2);
    GameEntry::Event().Unsubscribe(EnterBattleArgs::EventId(), core::EventHandler::Bind<&Counter::OnEnter>(&counter));

    // The page from the last pass of the loop is still open, so it is fetched here and not opened
    // again.
    PageChallenge& page = *GameEntry::UI().GetPanel<PageChallenge>(false);
    Widget(page, "Btn_Back").GetBehaviour<engine::Button>()->Click();
    EXPECT_FALSE(page.GetObject().ActiveSelf());
}

} // namespace
