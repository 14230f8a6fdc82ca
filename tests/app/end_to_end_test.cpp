#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/preference_store.h"
#include "game/state/local_date_time.h"
#include "game/state/time_span.h"
#include "tests/support/run_command.h"
#include "tests/support/small_tmpfs.h"
#include "tests/support/temp_dir.h"

namespace {

struct RunResult {
    int status = -1;
    nlohmann::json summary;
    std::string out;
};

// Runs the game headless with a script; the summary is its stdout's last line.
class EndToEndTest : public ::testing::Test {
protected:
    RunResult Play(const std::string& script, const std::string& profile = "accept", int frames = 20000) {
        const auto scriptFile = dir.Path() / ("script" + std::to_string(++runs) + ".txt");
        std::ofstream(scriptFile) << script;
        // frames < 0: no limit, the script alone ends the run.
        const std::string command = std::string(XIUXIAN_EXE) + " --headless" +
                                    (frames >= 0 ? " --frames " + std::to_string(frames) : std::string()) +
                                    " --data-dir " + (dir.Path() / "data").string() + " --assets " +
                                    XIUXIAN_ASSETS_DIR + " --sdk-profile " + profile + " --script " +
                                    scriptFile.string() + " --screenshot-dir " + shots.string() + extraFlags + " 2>" +
                                    (dir.Path() / "log.txt").string();
        RunResult result;
        const testsupport::CommandOutcome ran = testsupport::RunCommand(command);
        if (ran.status < 0) {
            return result;
        }
        result.out = ran.output;
        result.status = ran.status;
        const auto lastLine = result.out.find_last_of('{');
        if (lastLine != std::string::npos) {
            result.summary =
                nlohmann::json::parse(result.out.substr(result.out.rfind("{\"procedure\"")), nullptr, false);
        }
        return result;
    }

    std::string Log() const {
        std::ifstream in(dir.Path() / "log.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    testsupport::TempDir dir;
    // More flags for the next runs, each with its leading space.
    std::string extraFlags;
    std::filesystem::path shots = std::filesystem::path(XIUXIAN_ARTIFACTS_DIR);
    int runs = 0;
};

TEST_F(EndToEndTest, TapsAreKeptAcrossARestartAndTheOfflineRewardIsPaidOnce) {
    std::string taps;
    for (int i = 0; i < 20; ++i) {
        taps += "tap Cultivator\n";
    }
    RunResult first = Play("wait 3\nscreenshot e2e_home\n" + taps + "screenshot e2e_after_taps\nwait 60\nquit\n");
    ASSERT_EQ(first.status, 0) << Log();
    ASSERT_TRUE(first.summary.is_object()) << first.out;
    EXPECT_EQ(first.summary["procedure"], "ProcedureGame");
    EXPECT_EQ(first.summary["level"], 1);
    EXPECT_EQ(first.summary["xiuwei"], 20) << "20 taps with building 0 at level 1";
    EXPECT_EQ(first.summary["pages"].back(), "PagePopMessage");

    // The next start comes three hours after the last save.
    {
        engine::PreferenceStore store(dir.Path() / "data" / "prefs.sqlite3");
        auto last = LocalDateTime::Parse(store.GetString("lastQuitTime"));
        ASSERT_TRUE(last.has_value());
        store.SetString("lastQuitTime", (*last + TimeSpan::FromHours(-3) + TimeSpan::FromMinutes(-1)).ToString());
        ASSERT_TRUE(store.Save());
    }
    RunResult second = Play("wait 3\nscreenshot e2e_offline_box\nclick OfflineMessageBox/Btn_Get\nwait 6\nquit\n");
    ASSERT_EQ(second.status, 0) << Log();
    const std::int64_t hourOfIdleIncome = 60 * 60; // L0 = 1, G0 = 1
    // The claim button lies over the figure: the press began on the box,
    // so its release pays no tap even though the box has closed by then.
    EXPECT_EQ(second.summary["xiuwei"], 20 + 3 * hourOfIdleIncome) << Log();

    RunResult third = Play("wait 3\nquit\n");
    ASSERT_EQ(third.status, 0) << Log();
    EXPECT_EQ(third.summary["xiuwei"], second.summary["xiuwei"]) << "nothing lost, nothing paid twice";
    EXPECT_EQ(third.summary["buildings"], second.summary["buildings"]);
    EXPECT_EQ(third.summary["remainIdleTime"], second.summary["remainIdleTime"]);
}

TEST_F(EndToEndTest, ARefusedCheckShowsTheRefusalBoxAndConfirmingQuits) {
    RunResult run = Play("wait 3\nscreenshot e2e_refused\nclick SingleMessageBox/Btn_Ok\nwait 1\n", "refuse");
    EXPECT_EQ(run.status, 1) << "a refused sign-in is a run that failed\n" << Log();
    EXPECT_EQ(run.summary["loaded"], false);
    EXPECT_FALSE(run.summary.contains("xiuwei")) << "no defaults shown as saved values";
    EXPECT_EQ(run.summary["procedure"], "ProcedureLogin");
    EXPECT_NE(Log().find("实名认证失败!"), std::string::npos);
    EXPECT_EQ(Log().find("no active widget"), std::string::npos) << "the confirmation was clicked";
}

TEST_F(EndToEndTest, ABadScriptNamesItsLine) {
    RunResult run = Play("wait 1\njump 3\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(Log().find("line 2: unknown action 'jump'"), std::string::npos) << Log();
}

// A second game on the same data folder: it says the game is already
// running, exits 1 and writes nothing while the first one holds the store.
TEST_F(EndToEndTest, ASecondGameOnTheSameDataFolderStopsWithoutWriting) {
    ASSERT_EQ(Play("wait 3\nquit\n").status, 0) << Log();
    engine::PreferenceStore first(dir.Path() / "data" / "prefs.sqlite3");
    const std::string lastSave = first.GetString("lastQuitTime");
    RunResult second = Play("wait 3\nscreenshot e2e_already_running\nclick SingleMessageBox/Btn_Ok\n");
    EXPECT_EQ(second.status, 1) << Log();
    EXPECT_NE(Log().find("游戏已在运行"), std::string::npos) << Log();
    EXPECT_EQ(second.summary["loaded"], false);
    first.SetInt("probe", 1);
    ASSERT_TRUE(first.Save()) << "the first game still owns its store";
    EXPECT_EQ(engine::PreferenceStore(dir.Path() / "data" / "prefs.sqlite3").GetString("lastQuitTime"), lastSave);
}

TEST_F(EndToEndTest, AnUnreadableStoreIsShownInPlainWordsAndTheDetailIsLogged) {
    std::filesystem::create_directories(dir.Path() / "data");
    std::ofstream(dir.Path() / "data" / "prefs.sqlite3")
        << "this is not a database, but it is long enough to look like a header of some kind....";
    RunResult run = Play("wait 3\nscreenshot e2e_unreadable_store\nclick SingleMessageBox/Btn_Ok\n");
    EXPECT_EQ(run.status, 1) << Log();
    EXPECT_NE(Log().find("存档无法读取: 存档文件无法打开，游戏将退出以免覆盖存档。"), std::string::npos) << Log();
    EXPECT_NE(Log().find("file is not a database"), std::string::npos) << "the detail goes to the log";
}

// What a script cannot do fails the run after its summary; a script
// without `quit` ends at its last line.
TEST_F(EndToEndTest, ScriptsEndAtTheirLastLineAndFailOnActionsThatCannotBeDone) {
    struct Case {
        const char* script;
        int status;
        const char* logged;
    };
    for (Case c :
         {Case{"wait 3\nclick Btn_Nothing\n", 1, "line 2: nothing named 'Btn_Nothing' to click"},
          Case{"wait 3\ntap Nothing\n", 1, "line 2: nothing named 'Nothing' to tap"}, Case{"wait 3\n", 0, ""}}) {
        SCOPED_TRACE(c.script);
        RunResult run = Play(c.script, "accept", -1);
        EXPECT_EQ(run.status, c.status) << Log();
        ASSERT_TRUE(run.summary.is_object()) << "the summary comes first\n" << run.out;
        EXPECT_EQ(run.summary["procedure"], "ProcedureGame");
        EXPECT_EQ(run.summary["loaded"], true);
        EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
    }
}

TEST_F(EndToEndTest, AnUpgradeOnTheBuildingScreenIsKeptAcrossARestart) {
    {
        std::filesystem::create_directories(dir.Path() / "data");
        engine::PreferenceStore store(dir.Path() / "data" / "prefs.sqlite3");
        store.SetFloat("xiuwei", 100);
        ASSERT_TRUE(store.Save());
    }
    RunResult first = Play("wait 3\nclick Btn_Build\nwait 1\nscreenshot e2e_build\nclick Btn_Upgrade\nwait 1\n"
                           "screenshot e2e_build_upgraded\nclick Btn_Back\nwait 1\nquit\n");
    ASSERT_EQ(first.status, 0) << Log();
    EXPECT_EQ(first.summary["buildings"]["0"], 2) << Log();
    EXPECT_EQ(first.summary["xiuwei"], 100 - 40) << "building 0 from level 1 costs 10 × 2²";
    EXPECT_EQ(first.summary["pages"].front(), "PageMain") << "the back button left the home screen";

    RunResult second = Play("wait 3\nquit\n");
    ASSERT_EQ(second.status, 0) << Log();
    EXPECT_EQ(second.summary["buildings"]["0"], 2);
    EXPECT_EQ(second.summary["xiuwei"], 60);
}

// Every building open and affordable: a tap on an upgrade button shows in
// the summary which row lay under it, so the rows' places after a wheel or
// a drag are read from outside.
TEST_F(EndToEndTest, TheBuildingListScrollsByWheelAndByDragWithoutPressingARow) {
    {
        std::filesystem::create_directories(dir.Path() / "data");
        engine::PreferenceStore store(dir.Path() / "data" / "prefs.sqlite3");
        store.SetInt("level", 95);
        store.SetFloat("xiuwei", 1e9f);
        ASSERT_TRUE(store.Save());
    }
    // The levels after some actions on the building screen (the saves carry over from run to run).
    const auto buildingsAfter = [this](const std::string& actions) {
        RunResult run = Play("wait 3\nclick Btn_Build\nwait 1\n" + actions + "wait 1\nquit\n");
        EXPECT_EQ(run.status, 0) << Log();
        return run.summary["buildings"];
    };
    // The list's rows are 248 apart; the second row's button is centred at
    // (334, -8) before any scroll, and three wheel steps move the content
    // 240 up, which brings the third row's button under that point.
    const nlohmann::json byWheel =
        buildingsAfter("tap 334 -8\nwheel -200 -300 -3\nwait 1\nscreenshot e2e_build_wheeled\ntap 334 -8\n");
    EXPECT_EQ(byWheel["2"], 1) << "the tap before the wheel: " << byWheel.dump();
    EXPECT_EQ(byWheel["3"], 1) << "the wheel over a row's background moved the list: " << byWheel.dump();
    EXPECT_EQ(byWheel["4"], 0) << byWheel.dump();

    // A drag that starts on the fourth row's upgrade button and goes far up
    // ends the list at its last row, whose button then sits at (334, -804).
    const nlohmann::json byDrag =
        buildingsAfter("drag 334 -504 334 700\nwait 1\nscreenshot e2e_build_dragged\ntap 334 -804\n");
    EXPECT_EQ(byDrag["4"], 0) << "the drag pressed no upgrade button: " << byDrag.dump();
    EXPECT_EQ(byDrag["9"], 1) << "the drag brought the last row into view: " << byDrag.dump();
}

TEST_F(EndToEndTest, FreeIdleTimeAndItsAdvertAreKeptAcrossARestart) {
    const auto seconds = [](const nlohmann::json& span) {
        return TimeSpan::Parse(span.get<std::string>()).value().TotalSeconds();
    };
    RunResult first = Play("wait 3\nclick Btn_Train\nwait 1\nscreenshot e2e_rigui\nclick Btn_IncreaseIdleTime\nwait 1\n"
                           "screenshot e2e_rigui_box\nclick SingleMessageBox/Btn_Ok\nwait 1\nquit\n",
                           "free");
    ASSERT_EQ(first.status, 0) << Log();
    const double bank = seconds(first.summary["remainIdleTime"]);
    // The bank pays out one second a second from the reward on.
    EXPECT_LE(bank, 4 * 3600.0) << first.summary.dump();
    EXPECT_GE(bank, 4 * 3600.0 - 5) << first.summary.dump();
    EXPECT_EQ(first.summary["remainAdNumber"], 19);
    EXPECT_EQ(first.summary["quickIdleTime"], "03:00:00");

    RunResult second = Play("wait 3\nquit\n", "free");
    ASSERT_EQ(second.status, 0) << Log();
    const double kept = seconds(second.summary["remainIdleTime"]);
    EXPECT_LE(kept, bank);
    EXPECT_GE(kept, bank - 5) << "the bank is kept, less the seconds this run paid";
    // The allowance is a day's: only a run on the next calendar day starts afresh.
    const bool sameDay = first.summary["lastQuitTime"].get<std::string>().substr(0, 10) ==
                         second.summary["lastQuitTime"].get<std::string>().substr(0, 10);
    EXPECT_EQ(second.summary["remainAdNumber"], sameDay ? 19 : 20);
}

// A real full disk: the data folder on a 64 KiB tmpfs, where the machine
// lets us mount one. Play goes on while the saves fail, the player is told
// once, the save at quit that fails is told and the run exits 1; what the
// last good save held is what the next start finds.
TEST_F(EndToEndTest, AFullDiskIsToldOnceAndTheFailedQuitSaveEndsTheRunWithStatusOne) {
    testsupport::SmallTmpfs disk(dir.Path() / "data", "64k");
    if (!disk.Mounted()) {
        GTEST_SKIP() << disk.Why();
    }
    std::string script = "wait 3\n";
    for (int i = 0; i < 20; ++i) {
        script += "tap Cultivator\n";
    }
    script += "wait 40\nquit\n";
    // Each run fills the disk further; one of the first few finds it full.
    std::int64_t lastGood = 0;
    RunResult full;
    for (int run = 0; run < 4 && full.status != 1; ++run) {
        RunResult result = Play(script);
        ASSERT_TRUE(result.summary.is_object()) << Log();
        ASSERT_EQ(result.summary["loaded"], true) << Log();
        if (result.status == 0) {
            lastGood = result.summary["xiuwei"].get<std::int64_t>();
        }
        full = result;
    }
    ASSERT_EQ(full.status, 1) << "the disk never filled\n" << Log();
    const std::string log = Log();
    std::size_t toasts = 0;
    for (std::size_t at = log.find("存档失败：磁盘空间不足"); at != std::string::npos;
         at = log.find("存档失败：磁盘空间不足", at + 1)) {
        ++toasts;
    }
    EXPECT_EQ(toasts, 1u) << "once per failing streak\n" << log;
    EXPECT_NE(log.find("xiuxian: 存档失败: 磁盘空间不足，最近的进度没有保存。"), std::string::npos) << log;
    EXPECT_EQ(log.find("存档失败：database"), std::string::npos) << "no SQLite words for the player";

    ASSERT_TRUE(disk.Resize("4m")) << std::strerror(errno);
    RunResult next = Play("wait 3\nquit\n");
    EXPECT_EQ(next.status, 0) << Log();
    EXPECT_EQ(next.summary["xiuwei"], lastGood) << "the last good save is what the next start finds";
}

TEST_F(EndToEndTest, AChallengeWonIsPaidOnceALossChangesNothingAndACrashAfterTheWinKeepsIt) {
    auto taps = [](int count) {
        std::string lines;
        for (int i = 0; i < count; ++i) {
            lines += "tap 0 700\n"; // over the battle's title: a tap anywhere throws
        }
        return lines;
    };
    const std::int64_t tier1Reward = 100, tier2Reward = 300; // tbchallenge

    RunResult won = Play("wait 3\nclick Btn_Challenge\nwait 1\nscreenshot e2e_challenge\nclick Btn_LowEnter\nwait 1\n" +
                         taps(14) + "wait 1\nscreenshot e2e_battle_won\nclick SingleMessageBox/Btn_Ok\nwait 2\n");
    ASSERT_EQ(won.status, 0) << Log();
    EXPECT_EQ(won.summary["procedure"], "ProcedureGame");
    EXPECT_EQ(won.summary["tier"], 2);
    EXPECT_EQ(won.summary["xiuwei"], tier1Reward);
    EXPECT_NE(Log().find("战斗结束: 战斗成功"), std::string::npos);

    RunResult lost =
        Play("wait 3\nclick Btn_Challenge\nwait 1\nclick Btn_MidEnter\nwait 7\nscreenshot e2e_battle_lost\n");
    ASSERT_EQ(lost.status, 0) << Log();
    EXPECT_EQ(lost.summary["procedure"], "ProcedureBattle") << "the loss box waits for its confirmation";
    EXPECT_NE(Log().find("战斗结束: 战斗失败"), std::string::npos);
    EXPECT_EQ(lost.summary["tier"], 2);
    EXPECT_EQ(lost.summary["xiuwei"], won.summary["xiuwei"]);

    RunResult killed = Play("wait 3\nclick Btn_Challenge\nwait 1\nclick Btn_MidEnter\nwait 1\n" + taps(26) +
                            "wait 1\nclick SingleMessageBox/Btn_Ok\nkill\n");
    EXPECT_NE(killed.status, 0);
    EXPECT_FALSE(killed.summary.is_object()) << "a crash prints no summary";
    EXPECT_NE(Log().find("战斗结束: 战斗成功"), std::string::npos);
    RunResult restart = Play("wait 3\n");
    ASSERT_EQ(restart.status, 0) << Log();
    EXPECT_EQ(restart.summary["tier"], 3);
    EXPECT_EQ(restart.summary["xiuwei"], tier1Reward + tier2Reward);
}

// The thunder tribulation from a store at level 10 holding 82 points (the
// 50 % and 70 % rows met, the 90 % row not): ten strikes either pass (level
// 11, the points kept) or empty the bar (level 10, one requirement of 118
// lost, down to 0). Seeds are tried until both outcomes were seen; a kill
// right after confirming the box keeps what the box said.
TEST_F(EndToEndTest, ATribulationRaisesTheLevelOrCostsARequirementAndAKillAfterConfirmingKeepsIt) {
    auto prepare = [this] {
        std::filesystem::create_directories(dir.Path() / "data");
        engine::PreferenceStore store(dir.Path() / "data" / "prefs.sqlite3");
        store.SetInt("level", 10);
        store.SetFloat("xiuwei", 82);
        store.SetString("xiuwei64", "82");
        ASSERT_TRUE(store.Save());
    };
    const std::string road = "wait 3\nclick Btn_Break\nwait 1\nscreenshot e2e_dujie_window\nclick Btn_Start\n"
                             "wait 2.2\nscreenshot e2e_dujie_strike\nwait 53\nscreenshot e2e_dujie_result\n"
                             "click Btn_Ok\n";
    int passedSeed = 0;
    bool failed = false;
    for (int seed = 1; seed <= 16 && (passedSeed == 0 || !failed); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        prepare();
        extraFlags = " --seed " + std::to_string(seed);
        RunResult run = Play(road + "wait 3\n");
        ASSERT_EQ(run.status, 0) << Log();
        EXPECT_EQ(run.summary["procedure"], "ProcedureGame");
        EXPECT_EQ(run.summary["pages"].front(), "PageMain") << "back on the home screen";
        const bool passed = run.summary["level"] == 11;
        if (passed) {
            EXPECT_EQ(run.summary["xiuwei"], 82) << "a passed tribulation spends nothing";
            passedSeed = passedSeed == 0 ? seed : passedSeed;
        } else {
            EXPECT_EQ(run.summary["level"], 10);
            EXPECT_EQ(run.summary["xiuwei"], 0) << "118 lost from 82 leaves 0";
            failed = true;
        }
        // Keep one result box of each kind.
        std::filesystem::rename(shots / "e2e_dujie_result.png",
                                shots / (passed ? "e2e_dujie_passed.png" : "e2e_dujie_failed.png"));
    }
    ASSERT_NE(passedSeed, 0) << "no seed passed";
    EXPECT_TRUE(failed) << "no seed failed";

    prepare();
    extraFlags = " --seed " + std::to_string(passedSeed);
    RunResult killed = Play(road + "kill\n");
    EXPECT_NE(killed.status, 0);
    EXPECT_FALSE(killed.summary.is_object()) << "a crash prints no summary";
    extraFlags.clear();
    RunResult restart = Play("wait 3\n");
    ASSERT_EQ(restart.status, 0) << Log();
    EXPECT_EQ(restart.summary["level"], 11) << "the passed tribulation was kept";
    EXPECT_EQ(restart.summary["xiuwei"], 82);
}

} // namespace
