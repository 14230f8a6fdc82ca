/*
 * Checks that the open home screen follows the player's points and level through events, without
 * waiting for a frame. The tests change the data through the game's own calls or by pressing
 * buttons on the message page, then compare the label with the stored value. The listener count
 * shows when the page is subscribed. The advert service and its helper are shared state, so the
 * fixture resets them before and after a test.
 */
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/event_component.h"
#include "game/screens/page_message.h"
#include "game/state/game_model.h"
#include "game/state/local_date_time.h"
#include "game/state/rigui_data.h"
#include "platform_services/adverts/topon_ad_helper.h"
#include "sdk/common/manual_clock.h"
#include "sdk/topon/topon_sdk.h"
#include "tests/game/screens/home_fixture.h"

namespace {

using hometest::HomeScreenTest;
using namespace std::chrono_literals;

// The home screen without the figure's scene, so nothing but the test
// changes the points.
class HomeRefreshTest : public HomeScreenTest {
protected:
    HomeRefreshTest() : HomeScreenTest(false) { ToponAdHelper::ResetForTests(); }
    // This body runs before the members are destroyed and before the base fixture's clean-up, so
    // the current SDK is cleared while m_adverts still holds it.
    ~HomeRefreshTest() override {
        ToponAdHelper::ResetForTests();
        sdk::topon::ToponSdk::SetCurrent(nullptr);
    }

    // Adverts in the service's free mode: every request pays at once.
    void FreeAdverts() {
        sdk::AdvertScript script;
        script.freeMode = true;
        // Synchronous delivery lets an answer arrive inside the request. The SDK is made current
        // before the helper is initialised.
        m_adverts = std::make_shared<sdk::topon::ToponSdk>(script, sdk::Delivery::Synchronous,
                                                           std::make_shared<sdk::ManualClock>());
        sdk::topon::ToponSdk::SetCurrent(m_adverts);
        ToponAdHelper::InitAdvertising();
    }
    PageMessage& OfflineBox(int hoursAway) {
        // The time away is set before the box is shown: with 2 hours, the last quit lies two hours
        // before now.
        RiguiData::Instance().lastQuitTime = LocalDateTime::Now() + TimeSpan::FromHours(-hoursAway);
        PageMessage& page = *GameEntry::UI().OpenUI<PageMessage>(UILayerType::Middle);
        page.ShowOfflineMessageBox();
        return page;
    }
    static void ClickIn(PageMessage& page, const std::string& path) {
        page.GetObject().Find(path)->GetBehaviour<engine::Button>()->Click();
    }
    std::string Shown() { return TextOf("TopPanel/Tex_Xiuwei"); }
    // The label as it should read, built from the stored points: 124 gives "修为:124".
    static std::string PointsText() { return "修为:" + std::to_string(PlayerData::Instance().xiuwei); }
    // Counts the subscribers of the points event across the whole event component, so the expected
    // 1 holds only while the home screen is the sole listener.
    int Listeners() { return GameEntry::Event().Count(XiuweiChangedArgs::EventId()); }

private:
    std::shared_ptr<sdk::topon::ToponSdk> m_adverts;
};

// Each change of the points shows on the open home screen at once, in the
// frame it happens, whoever makes it.
TEST_F(HomeRefreshTest, AnOpenHomeScreenShowsEveryChangeOfThePointsAtOnce) {
    // Needed before the claims below: the loop runs no frames, so a reward that comes through an
    // advert has to be paid inside the click.
    FreeAdverts();
    OpenHome(5, 100);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The rows run in order on one running total: 100 becomes 103 after the tap and 123 after the
    // building. Each is therefore compared with the value just before it, not with a fixed number.
    const std::vector<Case> cases = {
        {"a tap", [] { Player::AddXiuwei(3); }},
        {"a building's accrual", [] { GameModel::AddXiuwei(20, XiuweiCause::Building); }},
        {"an idle second",
         [] {
             // Gives the tick one second of idle time to work with.
             RiguiData::Instance().remainIdleTime = TimeSpan::FromSeconds(1);
             GameModel::TickIdle();
         }},
        {"a spending", [] { Player::SubtractXiuwei(7); }},
        {"a tribulation's loss", [] { GameModel::LoseXiuwei(9, XiuweiCause::Tribulation); }},
        {"a won battle", [] { GameModel::AddXiuwei(50, XiuweiCause::Battle); }},
        {"the single offline claim", [this] { ClickIn(OfflineBox(2), "OfflineMessageBox/Btn_Get"); }},
        {"the double offline claim", [this] { ClickIn(OfflineBox(3), "OfflineMessageBox/Btn_DoubleGet"); }},
        {"the compensation",
         [] {
             PageMessage& page = *GameEntry::UI().OpenUI<PageMessage>(UILayerType::Middle);
             page.ShowDujieFailedMessageBox();
             ClickIn(page, "DujieFailedMessageBox/Btn_Compensated");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int64_t before = PlayerData::Instance().xiuwei;
        c.change();
        // Without this, a row that changed nothing would pass, because the old label would still
        // match the old points.
        ASSERT_NE(PlayerData::Instance().xiuwei, before) << "the case changes the points";
        EXPECT_EQ(Shown(), PointsText()) << "shown without a frame in between";
    }
}

TEST_F(HomeRefreshTest, ATapRisesAndOtherGainsDoNot) {
    PageMain& home = OpenHome(5, 100);
    // Also the index at which a new last child appears: with 8 children before the tap, the popped
    // text is Child(8).
    const std::size_t children = home.GetObject().ChildCount();
    GameModel::AddXiuwei(20, XiuweiCause::Building);
    EXPECT_EQ(home.GetObject().ChildCount(), children) << "only a tap pops a text";
    Player::AddXiuwei(4);
    ASSERT_EQ(home.GetObject().ChildCount(), children + 1);
    EXPECT_EQ(home.GetObject().Child(children)->GetBehaviour<engine::Text>()->GetText(), "修为+4");
    // 100 + 20 from the building + 4 from the tap.
    EXPECT_EQ(Shown(), "修为:124");
}

TEST_F(HomeRefreshTest, LevelsShowAtOnceToo) {
    // Level 9 is one step below the change: the raise to 10 must alter both the rank text and the
    // caption of the break button.
    OpenHome(9, 0);
    GameModel::RaiseLevel();
    EXPECT_EQ(TextOf("TopPanel/Plaque/Tex_XiuweiNick"), "练气10阶");
    EXPECT_EQ(TextOf("Btn_Break/Text"), "渡劫");
}

TEST_F(HomeRefreshTest, TheHomeScreenListensOnlyWhileOpen) {
    OpenHome(5, 100);
    OpenHome(5, 100);
    EXPECT_EQ(Listeners(), 1) << "opening an open page keeps one subscription";
    GameEntry::UI().CloseAllUI();
    EXPECT_EQ(Listeners(), 0);
    GameModel::AddXiuwei(11, XiuweiCause::Battle);
    // The closed page's object can still be read, and its label keeps the old 100 although the
    // points are now 111.
    EXPECT_EQ(Shown(), "修为:100") << "a hidden page is not refreshed";
    GameEntry::UI().OpenUI<PageMain>(UILayerType::Middle);
    EXPECT_EQ(Shown(), "修为:111") << "and catches up when it opens";
    EXPECT_EQ(Listeners(), 1);
    GameEntry::UI().DestoryPanel<PageMain>();
    EXPECT_EQ(Listeners(), 0) << "a destroyed page leaves nothing subscribed";
    // No check follows: the event is raised once more after the page is destroyed, and the test
    // only has to get through it.
    GameModel::AddXiuwei(1, XiuweiCause::Battle);
}

} // namespace
