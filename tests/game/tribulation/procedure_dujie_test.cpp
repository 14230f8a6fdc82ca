/*
 * Plays the tribulation through the running game: the fixture enters with a level and points,
 * clicks the window's buttons or sets the start flag, then runs frames and reads the widgets, the
 * message box, PlayerData and the stored values. A tribulation is ten strikes five seconds apart.
 * It ends in success when the last strike leaves the bar above empty, or in failure as soon as a
 * strike empties it. The record changes and is saved when the box opens, and confirming the box
 * leads back to the main game.
 */
#include "game/tribulation/procedure_dujie.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/render/camera.h"
#include "tests/game/tribulation/tribulation_fixture.h"

namespace {

using tribulationtest::Frame;
using tribulationtest::NeedAtLevel10;
using tribulationtest::TribulationFlowTest;

TEST_F(TribulationFlowTest, TheWindowRowsTellWhichBandThePointsReachAsOfTheOpening) {
    EnterGame(20, 0);
    struct Case {
        int level;
        std::int64_t points;
        bool met[3];
    };
    // Level 20 needs 2,296 (thresholds 1,148 / 1,607 / 2,066); level 60 at
    // 55 % of its need reaches the first row only.
    for (const Case& c : {Case{20, 1148, {true, false, false}}, Case{20, 1606, {true, false, false}},
                          Case{20, 1607, {true, true, false}}, Case{20, 2065, {true, true, false}},
                          Case{20, 2066, {true, true, true}}, Case{60, 0, {true, false, false}}}) {
        SetPoints(c.level, c.points);
        if (c.level == 60) {
            // Set after SetPoints because the need is that of the current level. 55 % lies between
            // the first threshold at half and the second at 0.7.
            PlayerData::Instance().xiuwei = GameModel::UpgradeNeedXiuwei() * 55 / 100;
        }
        SCOPED_TRACE("level " + std::to_string(c.level) + ", points " + std::to_string(PlayerData::Instance().xiuwei));
        ASSERT_TRUE(Click("Btn_Break"));
        PageDujieWindow* window = GameEntry::UI().GetPanel<PageDujieWindow>(false);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->GetObject().ActiveSelf());
        // The names are not the rates: in this order the rows stand for 0.5, 0.7 and 0.9 of the
        // need.
        const char* rows[] = {"Tex_30", "Tex_50", "Tex_90"};
        PlayerData::Instance().xiuwei += 1'000'000; // gained while open: the rows stay
        for (int row = 0; row < 3; ++row) {
            const engine::Text* text = Widget(*window, rows[row]).GetBehaviour<engine::Text>();
            EXPECT_EQ(text->GetText(), c.met[row] ? "(已满足)" : "(未满足)") << rows[row];
            EXPECT_EQ(text->GetColor(), c.met[row] ? (engine::Color{0, 1, 0, 1}) : (engine::Color{1, 0, 0, 1}))
                << rows[row];
        }
        // The window has to be closed between cases, since the rows are worked out when it opens.
        ASSERT_TRUE(Click("Btn_Cancel"));
        EXPECT_FALSE(window->GetObject().ActiveSelf());
    }
}

TEST_F(TribulationFlowTest, StartRefusesBelowHalfAndASecondPressChangesNothing) {
    EnterGame(10, NeedAtLevel10);
    ASSERT_TRUE(Click("Btn_Break"));
    PlayerData::Instance().xiuwei = 58; // spent while the window was open: t(0.5) is 59
    ASSERT_TRUE(Click("Btn_Start"));
    EXPECT_EQ(Toast(), "修为不足50%，无法渡劫!");
    RunSeconds(1);
    EXPECT_EQ(Procedure(), "ProcedureGame");

    // Start looks at the points of the moment, not those of the opening: 58 was refused above, and
    // 59, exactly half of 118, is let through by the same open window.
    PlayerData::Instance().xiuwei = 59;
    ASSERT_TRUE(Click("Btn_Start"));
    // Pressed again before any frame has run, when the first press has not yet changed the
    // procedure. The single log line below shows that it did not draw a second total.
    ASSERT_TRUE(Click("Btn_Start"));
    ASSERT_TRUE(RunUntilCounter(CounterOf(1)));
    EXPECT_EQ(Procedure(), "ProcedureDujie");
    EXPECT_EQ(LinesStartingWith("雷劫总量:"), 1u) << "one tribulation drawn";
}

TEST_F(TribulationFlowTest, TenStrikesOnTheTimelineThenTheLevelRisesAndIsSaved) {
    // Below every band the strikes are all 0: the tribulation passes.
    EnterGame(10, 20);
    // Setting the flag goes past the window's own check, which would refuse 20 points out of 118.
    GameEntry::Procedure().GetProcedure<ProcedureGame>()->m_isStartDujie = true;
    ASSERT_TRUE(RunUntilCounter(CounterOf(1)));
    const double t0 = Now();
    std::vector<double> counters{t0};
    std::vector<std::string> damages;
    double box = -1;
    std::string last = Counter();
    std::string lastDamage;
    // The limit is just past the expected end at 50.2 s, so a box that never opens ends the loop
    // with box at -1 and fails the check below.
    while (Now() < t0 + 52 && box < 0) {
        // One frame at a time, so that each change is stamped to within a frame.
        RunFrames(1);
        if (Counter() != last) {
            last = Counter();
            counters.push_back(Now());
            EXPECT_EQ(last, CounterOf(static_cast<int>(counters.size()))) << "at " << Now() - t0;
        }
        const std::string damage = Widget(Screen(), "Tex_Damage").GetBehaviour<engine::Text>()->GetText();
        // Only changes are recorded. Ten strikes writing the same -0 therefore leave one entry,
        // and the log count below shows that all ten landed.
        if (damage != lastDamage && !damage.empty()) {
            damages.push_back(damage);
        }
        lastDamage = damage;
        if (BoxText("Tex_Title") == "渡劫成功") {
            box = Now();
        }
    }
    ASSERT_EQ(counters.size(), 10u);
    for (std::size_t k = 0; k < counters.size(); ++k) {
        // The first strike is the origin, so the tenth comes at 45 s and the box follows 5.2 s
        // later.
        EXPECT_NEAR(counters[k] - t0, 5.0 * static_cast<double>(k), Frame) << "strike " << k + 1;
    }
    EXPECT_EQ(damages, std::vector<std::string>{"-0"}) << "every strike writes -0";
    EXPECT_EQ(Lines("-0"), 10u) << "ten strikes of 0 landed";
    EXPECT_NEAR(box - t0, 50.2, Frame);
    EXPECT_EQ(BoxText("Tex_SingleMessage"), "境界提升");
    EXPECT_EQ(PlayerData::Instance().level, 11);
    EXPECT_EQ(PlayerData::Instance().xiuwei, 20) << "no points spent";
    EXPECT_EQ(Dujie().ThunderNumber, 0);
    EXPECT_EQ(StoredLevel(), 11) << "saved as the box opened";
    ConfirmAndReturn();
    EXPECT_EQ(StoredLevel(), 11);
}

TEST_F(TribulationFlowTest, AStrikeThatEmptiesTheBarEndsTheLoopAndCostsOneRequirement) {
    EnterGame(10, 200);
    std::vector<float> previousDamages;
    // The first, a middle and the last strike. The tenth matters because an emptied bar must win
    // over the success that otherwise follows it.
    for (int k : {1, 4, 10}) {
        SCOPED_TRACE("failing strike " + std::to_string(k));
        // The previous round left 82 points, so the start values are set again.
        SetPoints(10, 200);
        ASSERT_TRUE(StartFromTheWindow());
        // Every run starts the strike animation from the template's values.
        engine::SceneObject& counter = Widget(Screen(), "Tex_RemainThunderNumber");
        engine::SceneObject& damage = Widget(Screen(), "Tex_Damage");
        EXPECT_GT(counter.LocalScale(), 2.0f);
        EXPECT_FLOAT_EQ(counter.GetBehaviour<engine::CanvasGroup>()->Alpha(), 1);
        EXPECT_FALSE(damage.ActiveSelf());
        EXPECT_EQ(damage.LocalPosition(), (engine::Vec2{0, 0}));
        EXPECT_FLOAT_EQ(damage.LocalScale(), 0.6f);
        // In the first round previousDamages is empty and the check passes by itself; it starts to
        // tell something from the second.
        EXPECT_NE(Screen().ThunderDamages(), previousDamages) << "a newly drawn total";
        previousDamages = Screen().ThunderDamages();

        ASSERT_TRUE(RunUntilCounter(CounterOf(k), 60));
        // The bar is all but empty: strike k empties it.
        Widget(Screen(), "Sli_Xiuwei").GetBehaviour<engine::Slider>()->SetValue(1e-6f);
        RunSeconds(2.2);
        EXPECT_EQ(BoxText("Tex_Title"), "渡劫失败");
        EXPECT_EQ(BoxText("Tex_SingleMessage"), "失去118点修为");
        // The failing strike is not counted off: failing on strike 4 leaves 11 - 4 = 7, whereas a
        // full success ends at 0.
        EXPECT_EQ(Dujie().ThunderNumber, 11 - k);
        EXPECT_EQ(PlayerData::Instance().xiuwei, 200 - NeedAtLevel10);
        EXPECT_EQ(StoredPoints(), "82");
        // Twenty seconds would hold four more strikes, or a second loss of 118, if the loop were
        // still running.
        RunSeconds(20);
        EXPECT_EQ(Counter(), CounterOf(k)) << "no later strike";
        EXPECT_EQ(PlayerData::Instance().level, 10);
        EXPECT_EQ(PlayerData::Instance().xiuwei, 82) << "one loss only";
        ConfirmAndReturn();
    }
}

TEST_F(TribulationFlowTest, ACameraGoneMidShakeIsNeverTouched) {
    EnterGame(10, 20);
    GameEntry::Procedure().GetProcedure<ProcedureGame>()->m_isStartDujie = true;
    ASSERT_TRUE(RunUntilCounter(CounterOf(1)));
    engine::Camera* camera = Screen().ShakenCamera();
    ASSERT_NE(camera, nullptr);
    RunSeconds(2.4); // shaking
    camera->GetObject().Destroy();
    // 10.4 s after the first strike the third has begun, at 10 s, so the counter below reads
    // strike 3.
    RunSeconds(8); // the rest of that shake and the next strike's
    EXPECT_EQ(Screen().ShakenCamera(), nullptr);
    EXPECT_EQ(Counter(), CounterOf(3)) << "the strikes go on";
    // Brings the total to 52.4 s, past the 50.2 s at which the success box opens.
    RunSeconds(42);
    EXPECT_EQ(BoxText("Tex_Title"), "渡劫成功");
}

TEST_F(TribulationFlowTest, PointsBelowTheRequirementFallToZeroAndTheBoxStillNamesIt) {
    // 100 points lie between the 59 needed to start and the full need of 118, so the loss is
    // larger than what is there.
    EnterGame(10, 100);
    ASSERT_TRUE(StartFromTheWindow());
    Widget(Screen(), "Sli_Xiuwei").GetBehaviour<engine::Slider>()->SetValue(1e-6f);
    RunSeconds(2.2);
    EXPECT_EQ(BoxText("Tex_SingleMessage"), "失去118点修为");
    EXPECT_EQ(PlayerData::Instance().xiuwei, 0);
}

TEST_F(TribulationFlowTest, AMissingSceneOrObjectShowsABoxThatReturnsHome) {
    struct Case {
        const char* what;
        const char* text;
    };
    for (const Case& c : {Case{"scene", "找不到渡劫场景\"Dujie\"，返回主界面"},
                          Case{"object", "渡劫场景中没有\"雷劫动画\"，返回主界面"}}) {
        SCOPED_TRACE(c.what);
        Restart();
        testsupport::TempDir assets;
        // Works on a copy of the assets, so the shipped files stay as they are for the other
        // tests.
        std::filesystem::copy(testsupport::ShippedAssets(), assets.Path(), std::filesystem::copy_options::recursive);
        if (std::string(c.what) == "scene") {
            // Only the manifest entry goes; the scene file stays in the copy, so it is the lookup
            // by address that finds nothing.
            nlohmann::json manifest = nlohmann::json::parse(std::ifstream(assets.Path() / "manifest.json"));
            auto& entries = manifest["assets"];
            entries.erase(std::remove_if(entries.begin(), entries.end(),
                                         [](const nlohmann::json& e) { return e["address"] == "Dujie"; }),
                          entries.end());
            // The stream is a temporary that closes at the end of the statement, so the file is
            // complete before EnterGame reads it.
            std::ofstream(assets.Path() / "manifest.json") << manifest.dump();
        } else {
            // Still a readable scene, but without the object the tribulation looks for, which
            // leads to the second message.
            std::ofstream(assets.Path() / "scenes" / "Dujie.json") << R"({"objects": [{"name": "Background"}]})";
        }
        EnterGame(10, NeedAtLevel10, assets.Path());
        ASSERT_TRUE(Click("Btn_Break"));
        ASSERT_TRUE(Click("Btn_Start"));
        RunSeconds(2);
        EXPECT_EQ(Procedure(), "ProcedureDujie");
        EXPECT_EQ(BoxText("Tex_Title"), "无法渡劫");
        EXPECT_EQ(BoxText("Tex_SingleMessage"), c.text);
        PageDujie* screen = GameEntry::UI().GetPanel<PageDujie>(false);
        // The screen may never have been created or may just be hidden; both will do.
        EXPECT_TRUE(screen == nullptr || !screen->GetObject().ActiveSelf()) << "no tribulation behind the box";
        ConfirmAndReturn();
        EXPECT_EQ(PlayerData::Instance().level, 10);
        // A tribulation that could not start costs nothing.
        EXPECT_EQ(PlayerData::Instance().xiuwei, NeedAtLevel10);
    }
}

} // namespace
