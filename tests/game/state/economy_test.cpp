/*
 * Drives the idle economy mostly through a live figure: a test sets the shared singleton records,
 * spawns the figure in a small scene, runs simulated time or calls its pointer handlers, then
 * compares the points held with the build table. The fixture resets the saved state before and
 * after each test so that one cannot leak into the next. Building levels and banked time have to
 * be set before the figure is spawned, because waking it can already pay.
 */
#include "engine/prefs/preferences.h"
#include "engine/scene_loader.h"
#include "game/game_types.h"
#include "game/state/build_data.h"
#include "game/state/player.h"
#include "game/state/player_data.h"
#include "game/state/pointer_click.h"
#include "game/state/rigui_data.h"
#include "game/state/saved_state.h"
#include "game_services/config/tables.h"
#include "tests/support/game_fixture.h"

namespace {

class EconomyTest : public testsupport::GameTest {
protected:
    // The order matters: loading fills the records, and the lines after it overwrite them with
    // building 0 at level 1 and no idle time banked, so income comes only from what a test sets
    // up.
    EconomyTest() {
        RegisterGameTypes();
        SavedState::ResetForTests();
        SavedState::Load();
        BuildData::Instance().buildMap.clear();
        BuildData::Instance().buildMap.Item(0).level = 1;
        RiguiData::Instance().remainIdleTime = TimeSpan();
    }
    ~EconomyTest() override { SavedState::ResetForTests(); }

    // Loading the scene already wakes the Player, so points can arrive before any frame runs.
    Player* SpawnFigure() {
        engine::Scene& scene = engine::SceneLoader::LoadText(Scenes(), R"({"objects": [{"name": "Cultivator",
            "behaviours": [{"type": "Player"}, {"type": "Collider2D", "fields": {"radius": 200}},
                           {"type": "PointerClick", "fields": {"m_player": "Cultivator"}}]}]})",
                                                             "Game", "Game.json", engine::SceneLoadMode::Additive);
        return scene.Find("Cultivator")->GetBehaviour<Player>();
    }
    std::int64_t Points() const { return PlayerData::Instance().xiuwei; }
    // Points for a single level of the building; payouts multiply this by the level held.
    std::int64_t Yield(int building) const { return GameEntry::Data().TableMaps()->TBBuild.Get(building).GetXiuwei; }
};

TEST_F(EconomyTest, RequirementFollowsTheSinglePrecisionPower) {
    struct Case {
        int level;
        std::int64_t need;
    };
    // 1.5 is raised to level - 1, cut to a whole number, and 80 is added: level 10 gives 38.44, so
    // 38 + 80 = 118. Level 50 pins the float rounding: the power comes out as 425,080,992, while
    // the exact value is about 425,081,000.
    for (Case c : {Case{1, 81}, Case{2, 81}, Case{10, 118}, Case{17, 736}, Case{20, 2296}, Case{50, 425'081'072},
                   Case{90, 4'700'261'884'887'120}, Case{100, 271'040'783'161'753'680}}) {
        PlayerData::Instance().level = c.level;
        EXPECT_EQ(Player::UpgradeNeedXiuwei(), c.need) << "level " << c.level;
    }
    PlayerData::Instance().level = 39;
    EXPECT_EQ(Player::UpgradeNeedXiuwei(), static_cast<std::int64_t>(std::pow(1.5f, 38.0f)) + 80);
}

TEST_F(EconomyTest, IdleIncomeAndSubtraction) {
    BuildData::Instance().buildMap.Item(0).level = 3;
    const std::int64_t g0 = Yield(0);
    // 60 minutes of 60 seconds at level 3, since building 0 is the only entry in the map.
    EXPECT_EQ(GameEntry::GetBuildRewardXiuweiByMinute(60), 60 * 3 * g0 * 60);
    EXPECT_EQ(GameEntry::GetBuildRewardXiuweiByMinute(0), 0);
    PlayerData::Instance().xiuwei = 10;
    Player::SubtractXiuwei(11);
    EXPECT_EQ(Points(), 10) << "more than held changes nothing";
    Player::SubtractXiuwei(10);
    EXPECT_EQ(Points(), 0);
}

TEST_F(EconomyTest, ABankOfTwoAndAHalfSecondsPaysThreeTicks) {
    BuildData::Instance().buildMap.Item(0).level = 3;
    // 2.5 seconds in ticks of 100 ns. A payout needs only a positive bank but takes a full second:
    // 2.5, 1.5, 0.5, then -0.5, which ends it after three payouts. The overdraft is kept, not
    // clamped to 0.
    RiguiData::Instance().remainIdleTime = TimeSpan(25'000'000);
    SpawnFigure();
    RunSeconds(5.5);
    EXPECT_EQ(Points(), 3 * 3 * Yield(0));
    EXPECT_EQ(RiguiData::Instance().remainIdleTime, TimeSpan(-5'000'000));
}

TEST_F(EconomyTest, BuildingsPayInMapOrderOneAThirtiethApart) {
    BuildMap& map = BuildData::Instance().buildMap;
    // Building 2 is entered before building 1, so order of entry, not number, decides who pays
    // first. Building 0 is in the map too, but takes no part in this rotation.
    map.Item(2).level = 5;
    map.Item(1).level = 2;
    map.Item(7).level = 0;
    map.Item(42).level = 3; // no such row: skipped, reported once
    SpawnFigure();
    EXPECT_EQ(Points(), 5 * Yield(2)) << "the first building pays when the figure wakes";
    std::vector<std::int64_t> gains;
    // Sampling after every single frame keeps payouts apart; a longer step could merge several
    // into one gain.
    for (int frame = 0; frame < 40; ++frame) {
        const std::int64_t before = Points();
        RunFrames(1);
        if (Points() != before) {
            gains.push_back(Points() - before);
        }
    }
    ASSERT_GE(gains.size(), 6u);
    for (std::size_t i = 0; i < gains.size(); ++i) {
        // Building 2 has already paid at waking, so even gains belong to building 1 and odd ones
        // to building 2.
        EXPECT_EQ(gains[i], i % 2 == 0 ? 2 * Yield(1) : 5 * Yield(2)) << "gain " << i;
    }
    int reports = 0;
    for (const auto& entry : log.Entries()) {
        reports += entry.text.find("building 42 has no row") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(reports, 1) << "reported once, and the others keep paying";
}

TEST_F(EconomyTest, TheFirstSaveComesFiveSecondsAfterTheFigureWakes) {
    SpawnFigure();
    RunSeconds(4.9);
    EXPECT_FALSE(Store().HasKey("level"));
    RunSeconds(0.2);
    EXPECT_TRUE(Store().HasKey("level"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "定期保存数据"));
}

TEST_F(EconomyTest, TapsPayTheMeditationLevelButNotOverTheUi) {
    BuildData::Instance().buildMap.Item(0).level = 3;
    Player* figure = SpawnFigure();
    auto* click = figure->GetObject().GetBehaviour<PointerClick>();
    // No frame runs in this test, so taps are the only source of points; one pays building 0's
    // level, here 3.
    click->OnPointerPressDown({270, 480});
    click->OnPointerPressUp({270, 480});
    EXPECT_EQ(Points(), 3);

    // A full-screen widget that takes raycasts covers the figure.
    engine::SceneLoader::LoadText(Scenes(), R"({"objects": [{"name": "Cover", "behaviours": [
        {"type": "Canvas"}], "children": [{"name": "Panel", "behaviours": [
        {"type": "RectTransform", "fields": {"anchor": "stretch"}}, {"type": "Image", "fields": {"color": "#000000"}}]}]}]})",
                                  "Cover", "Cover.json", engine::SceneLoadMode::Additive);
    click->OnPointerPressDown({270, 480});
    click->OnPointerPressUp({270, 480});
    EXPECT_EQ(Points(), 3) << "a release over the UI pays nothing";

    // A press on a box that closes before the release (the offline
    // reward's claim over the figure): the release on the figure pays nothing.
    click->OnPointerPressDown({270, 480});
    Scenes().FindObject("Cover")->SetActive(false);
    click->OnPointerPressUp({270, 480});
    EXPECT_EQ(Points(), 3) << "the press belonged to the box";
    click->OnPointerPressDown({270, 480});
    click->OnPointerPressUp({270, 480});
    EXPECT_EQ(Points(), 6) << "the next press on the figure pays";
}

TEST_F(EconomyTest, QuittingSavesOnceTheStateIsLoaded) {
    SpawnFigure();
    RunFrames(2);
    // Only the save at shutdown can write this value, as two frames end well before the first
    // periodic save.
    PlayerData::Instance().xiuwei = 4242;
    runtime->Shutdown();
    // A second store opened on the same file shows that the value reached the disk and not just
    // memory.
    EXPECT_EQ(engine::PreferenceStore(dataDir.Path() / engine::Preferences::FileName).GetString("xiuwei64"), "4242");
}

} // namespace
