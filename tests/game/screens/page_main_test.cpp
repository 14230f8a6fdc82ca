/*
 * Exercises the home page: breakthroughs, the realm and points display, the realm list, the sound
 * button, taps on the figure and the buttons that open other pages. A test usually calls OpenHome
 * with a level and points, acts through Click or Tap, then checks PlayerData, the page's widgets
 * and objects of the scene behind it. PlayerData, BuildData and the UI panels outlast a single
 * opening, so tests that loop over cases reset what the next case would otherwise inherit. The
 * last fixture runs the page without the scene to check that missing objects are tolerated.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/screens/burst_effect.h"
#include "game/screens/page_build.h"
#include "game/screens/page_dujie_window.h"
#include "game/screens/page_rigui.h"
#include "game/screens/realm_item.h"
#include "game/screens/page_challenge.h"
#include "tests/game/screens/home_fixture.h"

namespace {

using hometest::HomeScreenTest;

TEST_F(HomeScreenTest, BreakthroughRules) {
    struct Case {
        const char* what;
        int level;
        std::int64_t points;
        int levelAfter;
        const char* toast;
        int tribulationRequests;
    };
    // Level 19 needs 1,557 points. Level 20 needs 2,296, and as the last stage of its realm it
    // asks for half: 1,148 is exactly half, while 1,147 falls short.
    const Case cases[] = {
        {"level 19 at its need advances without spending", 19, 1557, 20, "", 0},
        {"one point short of an ordinary breakthrough", 19, 1556, 19, "修为不足，无法突破!", 0},
        {"level 20 at half its need asks for the tribulation", 20, 1148, 20, "", 1},
        {"one point less than half", 20, 1147, 20, "修为不足50%，无法渡劫!", 0},
        {"level 100 is the cap, whatever the points", 100, 1'000'000'000'000, 100, "已达登仙期无法继续突破!", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The message page keeps its last text, so it is cleared first. Otherwise a case that
        // expects no message would read the one from the case before.
        GameEntry::UI().GetPanel<PagePopMessage>(false)->ShowMessage("");
        OpenHome(c.level, c.points);
        Click("Btn_Break");
        EXPECT_EQ(PlayerData::Instance().level, c.levelAfter);
        EXPECT_EQ(PlayerData::Instance().xiuwei, c.points) << "no breakthrough spends points";
        EXPECT_EQ(Toast(), c.toast);
        // The panel is null until the window has first been opened and merely inactive after a
        // close, so both count as not shown.
        PageDujieWindow* window = GameEntry::UI().GetPanel<PageDujieWindow>(false);
        EXPECT_EQ(window != nullptr && window->GetObject().ActiveSelf(), c.tribulationRequests == 1)
            << "the gate opens the tribulation window";
        // Closed so that a window opened by this case is not still active in the next one.
        GameEntry::UI().CloseUI<PageDujieWindow>();
    }
}

TEST_F(HomeScreenTest, ABreakthroughRefreshesAgainstTheNewNeedAndPlaysTheEffect) {
    OpenHome(19, 1557);
    engine::Text& breakText = *SceneObject("Tex_BreakSuccess").GetBehaviour<engine::Text>();
    EXPECT_EQ(breakText.Alpha(), 0) << "hidden until a breakthrough";

    Click("Btn_Break");
    // The 1,557 points are kept but are now measured against level 20's need of 2,296. That is why
    // the slider has a new maximum and the ready mark goes out, although the points are already
    // past the half that the tribulation asks for.
    EXPECT_EQ(Player::UpgradeNeedXiuwei(), 2296);
    EXPECT_EQ(Part("TopPanel/Sli_Exp").GetBehaviour<engine::Slider>()->MaxValue(), 2296.0f);
    EXPECT_EQ(TextOf("TopPanel/Plaque/Tex_XiuweiNick"), "筑基10阶");
    EXPECT_EQ(TextOf("Btn_Break/Text"), "渡劫");
    EXPECT_FALSE(Part("Img_BreakReady").ActiveSelf());
    EXPECT_TRUE(SceneObject("MagicCircleSimpleYellow").GetBehaviour<BurstEffect>()->IsPlaying());

    RunFrames(2);
    EXPECT_GT(breakText.Alpha(), 0.8f) << "the text turns opaque";
    // The text and the burst must both have ended by now, a little over two seconds after the
    // click.
    RunSeconds(2.2);
    EXPECT_EQ(breakText.Alpha(), 0) << "and fades back to the scene's alpha";
    EXPECT_FALSE(SceneObject("MagicCircleSimpleYellow").GetBehaviour<BurstEffect>()->IsPlaying());
}

TEST_F(HomeScreenTest, StageRealmAndReadiness) {
    struct Case {
        int level;
        std::int64_t points;
        const char* nick;
        const char* button;
        bool ready;
    };
    // Ten levels make a realm: level 10 is stage 10 of the first and level 11 is stage 1 of the
    // second. The ready mark needs the level's full points, 118 at level 10. With them a tenth
    // stage takes the realm's completion title, while level 9 keeps its stage number. Level 100
    // can look ready too, even though its breakthrough is refused.
    const Case cases[] = {
        {1, 0, "练气1阶", "突破", false},
        {9, 105, "练气9阶", "突破", true},
        {10, 118, "练气大圆满", "渡劫", true},
        {10, 117, "练气10阶", "渡劫", false},
        {11, 0, "筑基1阶", "突破", false},
        {100, 0, "登仙10阶", "渡劫", false},
        {100, 271'040'783'161'753'680, "登仙大圆满", "渡劫", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " / " + std::to_string(c.points));
        OpenHome(c.level, c.points);
        EXPECT_EQ(TextOf("TopPanel/Plaque/Tex_XiuweiNick"), c.nick);
        EXPECT_EQ(TextOf("Btn_Break/Text"), c.button);
        EXPECT_EQ(Part("Img_BreakReady").ActiveSelf(), c.ready);
    }
}

TEST_F(HomeScreenTest, PointsUseTheSevenDigitGeneralForm) {
    struct Case {
        std::int64_t points;
        const char* text;
    };
    // 9,999,999 still fits in seven digits and stays plain. 12,345,678 does not, so it is rounded
    // to 1.234568 with an exponent, and trailing zeros are dropped, as in 2E+07.
    for (Case c : {Case{0, "修为:0"}, Case{9'999'999, "修为:9999999"}, Case{12'345'678, "修为:1.234568E+07"},
                   Case{20'000'000, "修为:2E+07"}}) {
        OpenHome(30, c.points);
        EXPECT_EQ(TextOf("TopPanel/Tex_Xiuwei"), c.text);
        const engine::Slider& slider = *Part("TopPanel/Sli_Exp").GetBehaviour<engine::Slider>();
        EXPECT_EQ(slider.MaxValue(), 127'914.0f);
        // The slider stops at level 30's need: 20,000,000 points show as 127,914, while 0 stays 0.
        EXPECT_EQ(slider.Value(), std::min(static_cast<float>(c.points), 127'914.0f));
    }
}

TEST_F(HomeScreenTest, RealmRowsAreMadeOnceAndMarkWhatWasReached) {
    OpenHome(1, 0);
    const std::vector<engine::ObjectRef<RealmItem>>& rows = Home().RealmItems();
    ASSERT_EQ(rows.size(), 10u);
    const cfg::TBLevel& table = GameEntry::Data().TableMaps()->TBLevel;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows must refer to the table's own entries, so addresses are compared.
        EXPECT_EQ(rows[i]->RealmLevelData(), &table.DataList()[i]) << "table order";
        EXPECT_EQ(rows[i]->GetObject().Parent(), &Part("RealmPanel/Window/List/Content"));
    }
    auto marked = [](const engine::ObjectRef<RealmItem>& row) {
        return row->GetObject().Find("Tex_IsBreak")->ActiveSelf();
    };
    auto background = [](const engine::ObjectRef<RealmItem>& row) {
        return row->GetObject().Find("Img_Bg")->GetBehaviour<engine::Image>()->GetColor();
    };
    EXPECT_EQ(rows[0]->GetObject().Find("Tex_Realm")->GetBehaviour<engine::Text>()->GetText(), "练气阶");
    EXPECT_TRUE(marked(rows[0])) << "the first realm from level 1";
    EXPECT_FALSE(marked(rows[1]));
    EXPECT_EQ(background(rows[0]), (engine::Color{1, 1, 1, 1}));
    // The grey is 200 / 255 in each colour channel; a reached realm has plain white.
    EXPECT_EQ(background(rows[1]), (engine::Color{0.78431374f, 0.78431374f, 0.78431374f, 1}));

    // The level is changed behind the page's back, so the row marks are out of date until the
    // panel is opened.
    PlayerData::Instance().level = 11;
    EXPECT_FALSE(marked(rows[1])) << "rows refresh only when the panel is shown";
    EXPECT_FALSE(Part("RealmPanel").ActiveSelf());
    Click("Btn_OpenRealmPanel");
    EXPECT_TRUE(Part("RealmPanel").ActiveSelf());
    EXPECT_TRUE(marked(rows[1])) << "the second realm from level 11";
    EXPECT_FALSE(marked(rows[2]));

    Click("RealmPanel/Window/Btn_CloseRealmPanel");
    EXPECT_FALSE(Part("RealmPanel").ActiveSelf());
    GameEntry::UI().CloseUI<PageMain>();
    OpenHome(11, 0);
    // Items are fetched again from the reopened page; rows appended by a second opening would make
    // this 20.
    EXPECT_EQ(Home().RealmItems().size(), 10u) << "a second opening makes no new rows";
}

TEST_F(HomeScreenTest, SoundToggle) {
    struct Case {
        float volume;
        float after;
        const char* label;
    };
    OpenHome(1, 0);
    engine::AudioSource& music = *SceneObject("Square").GetBehaviour<engine::AudioSource>();
    EXPECT_TRUE(music.IsPlaying());
    // The volume decides the direction: 0.5 or less goes to full, anything above goes to silent.
    // 0.5 and 0.6 are the two sides of that boundary.
    for (Case c : {Case{0.5f, 1, "音效:开"}, Case{0.6f, 0, "音效:关"}, Case{0, 1, "音效:开"}, Case{1, 0, "音效:关"}}) {
        // Setting the volume here does not go through the button, so each case starts from its own
        // value and not from the last toggle.
        music.SetVolume(c.volume);
        Click("Btn_Music");
        EXPECT_EQ(music.Volume(), c.after) << c.volume;
        EXPECT_EQ(TextOf("Btn_Music/Tex_MusicOpen"), c.label) << c.volume;
        EXPECT_EQ(Part("Btn_Music/Img_MusicOff").ActiveSelf(), c.after == 0) << c.volume;
    }
}

TEST_F(HomeScreenTest, EachOpeningLabelsTheSoundOfTheSceneItFinds) {
    OpenHome(1, 0);
    Click("Btn_Music");
    EXPECT_EQ(TextOf("Btn_Music/Tex_MusicOpen"), "音效:关");
    // The page is closed before the volume changes, so the right label can only come from the next
    // opening reading the source again.
    GameEntry::UI().CloseUI<PageMain>();
    // A newly loaded scene brings its music back at full volume.
    SceneObject("Square").GetBehaviour<engine::AudioSource>()->SetVolume(1);
    OpenHome(1, 0);
    EXPECT_EQ(TextOf("Btn_Music/Tex_MusicOpen"), "音效:开");
}

TEST_F(HomeScreenTest, TapsRiseAsTextsThatGoAway) {
    OpenHome(1, 0);
    // Counted before the tap: the rising text is added as the last child, so its index equals this
    // count.
    const std::size_t children = Home().GetObject().ChildCount();
    Tap(FigurePoint());
    // Building 0 starts at level 1, and a tap pays 1 point for it.
    EXPECT_EQ(PlayerData::Instance().xiuwei, 1);
    EXPECT_EQ(TextOf("Tex_Pop"), "修为+1");
    EXPECT_FALSE(Part("Tex_Pop").ActiveSelf()) << "the model itself is never shown";
    ASSERT_EQ(Home().GetObject().ChildCount(), children + 1);
    // This reference is valid only while the text rises. The object is destroyed before the second
    // wait ends, so it must not be used after that.
    engine::SceneObject& rising = *Home().GetObject().Child(children);
    EXPECT_TRUE(rising.ActiveSelf());
    EXPECT_EQ(rising.GetBehaviour<engine::Text>()->GetText(), "修为+1");
    EXPECT_EQ(TextOf("TopPanel/Tex_Xiuwei"), "修为:1") << "and the page refreshes";
    RunSeconds(0.5);
    EXPECT_GT(rising.LocalPosition().y, Part("Tex_Pop").LocalPosition().y);
    // Together with the first wait this makes 1.2 seconds, by which time the rise must be over.
    RunSeconds(0.7);
    EXPECT_EQ(Home().GetObject().ChildCount(), children) << "destroyed when the rise ends";

    // Building 0 unbuilt: the tap pays nothing, and still says so.
    BuildData::Instance().buildMap.Item(0).level = 0;
    Tap(FigurePoint());
    EXPECT_EQ(PlayerData::Instance().xiuwei, 1);
    EXPECT_EQ(TextOf("Tex_Pop"), "修为+0");
}

TEST_F(HomeScreenTest, TheRealmPanelKeepsTapsOffTheFigure) {
    OpenHome(1, 0);
    Click("Btn_OpenRealmPanel");
    // The same tap pays a point when the panel is closed, so unchanged points mean that the panel
    // took it.
    Tap(FigurePoint());
    EXPECT_EQ(PlayerData::Instance().xiuwei, 0);
}

TEST_F(HomeScreenTest, TheBuildAndIdleTimeButtonsOpenTheirPagesInFront) {
    OpenHome(1, 0);
    Click("Btn_Build");
    PageBuild* build = GameEntry::UI().GetPanel<PageBuild>(false);
    ASSERT_NE(build, nullptr);
    EXPECT_TRUE(build->GetObject().ActiveSelf());
    // A higher sibling index is drawn later, and so in front.
    EXPECT_GT(build->GetObject().SiblingIndex(), Home().GetObject().SiblingIndex());
    Click("Btn_Train");
    PageRigui* rigui = GameEntry::UI().GetPanel<PageRigui>(false);
    ASSERT_NE(rigui, nullptr);
    EXPECT_GT(rigui->GetObject().SiblingIndex(), build->GetObject().SiblingIndex());
    // The pages cover the home screen and keep taps off the figure.
    Tap(FigurePoint());
    EXPECT_EQ(PlayerData::Instance().xiuwei, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(HomeScreenTest, TheChallengeButtonOpensTheChallengeScreen) {
    OpenHome(1, 0);
    Click("Btn_Challenge");
    auto* page = GameEntry::UI().GetPanel<PageChallenge>(false);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->GetObject().ActiveSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// Passes false to the base fixture, so the home page opens without the "Game" scene and its music
// source and burst effect.
class HomeWithoutGameSceneTest : public HomeScreenTest {
protected:
    HomeWithoutGameSceneTest() : HomeScreenTest(false) {}
};

TEST_F(HomeWithoutGameSceneTest, MissingSceneObjectsAreLoggedAndTheirPartsSkipped) {
    OpenHome(5, 85);
    EXPECT_TRUE(log.Contains("\"Square\""));
    EXPECT_TRUE(log.Contains("\"MagicCircleSimpleYellow\""));
    // With no music source there is nothing to toggle, so the label found at opening must survive
    // the click.
    const std::string label = TextOf("Btn_Music/Tex_MusicOpen");
    Click("Btn_Music");
    EXPECT_EQ(TextOf("Btn_Music/Tex_MusicOpen"), label);
    // 85 points are enough for level 5, so the breakthrough goes through and reaches the place
    // where the effect would be played.
    Click("Btn_Break");
    EXPECT_EQ(PlayerData::Instance().level, 6) << "the breakthrough itself does not depend on the effect";
    // Frames go on running after the breakthrough, so the page's updates must also cope without
    // the scene's objects.
    RunFrames(3);
}

} // namespace
