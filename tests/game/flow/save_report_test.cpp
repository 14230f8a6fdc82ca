/*
 * Makes saving fail on demand and checks what the player is told and what reaches the disk. Faults
 * are switched on for the whole file layer, a save or a shutdown is run, and the result is read
 * from three places: the failing flag, the log with the toast page, and a second store opened on
 * the same file. The failing and fatal flags are process-wide, so the fixture resets them before
 * and after each test.
 */
#include <sqlite3.h>

#include "engine/prefs/preferences.h"
#include "game/flow/fatal_error.h"
#include "game/flow/save_report.h"
#include "game/state/player.h"
#include "tests/game/screens/message_pages_fixture.h"
#include "tests/support/faulty_vfs.h"

namespace {

// The saved state loaded, the toast open, and the store reopened over a
// file layer that fails writes when the test says so.
class SaveReportTest : public screentest::MessagePagesTest {
protected:
    SaveReportTest() {
        // The vfs member already exists when this body runs, so closing the store here makes its
        // next opening go through the faulty layer.
        runtime->GetService<engine::Preferences>().Close();
        engine::BehaviourTypes::Register<Player>("Player");
        ResetSaveReportForTests();
        ResetFatalErrorForTests();
        OpenToast();
        log.Clear();
    }
    ~SaveReportTest() override {
        ResetSaveReportForTests();
        ResetFatalErrorForTests();
    }

    // Matches the full-width colon of the toast. The fatal line of a failed quit save has a plain
    // colon and a space, so it isn't counted.
    std::size_t Toasts() const {
        std::size_t count = 0;
        for (const engine::LogEntry& entry : log.Entries()) {
            count += entry.text.find("存档失败：") != std::string::npos ? 1 : 0;
        }
        return count;
    }
    std::string ToastText() {
        return TextOf(*GameEntry::UI().GetPanel<PagePopMessage>(false), "Img_Toast/Tex_Message");
    }

    testsupport::FaultyVfs vfs;
};

TEST_F(SaveReportTest, AFailingStreakIsToastedOnceAndItsChangesLandAtTheNextGoodSave) {
    struct Case {
        int code;
        const char* toast;
    };
    for (Case c : {Case{SQLITE_FULL, "存档失败：磁盘空间不足"}, Case{SQLITE_READONLY, "存档失败：存档文件不能写入"},
                   Case{SQLITE_IOERR_WRITE, "存档失败：读写存档文件出错"}}) {
        SCOPED_TRACE(c.toast);
        log.Clear();
        PlayerData::Instance().xiuwei = 100;
        // A good save of 100 first, so that the case starts with no streak open and a known value
        // on disk.
        GameEntry::SaveModelData();
        ASSERT_FALSE(SaveFailing());
        EXPECT_FALSE(SaveFailing());

        testsupport::FaultyVfs::FailWrites(c.code);
        // Three failed saves in a row raise the value to 130 in memory only, and must give a
        // single toast.
        for (int round = 1; round <= 3; ++round) {
            PlayerData::Instance().xiuwei += 10;
            GameEntry::SaveModelData();
        }
        EXPECT_TRUE(SaveFailing());
        EXPECT_EQ(Toasts(), 1u) << "once per failing streak";
        EXPECT_EQ(ToastText(), c.toast);
        for (const engine::LogEntry& entry : log.Entries()) {
            // Searched without the colon, so it covers each line about a failed save, whichever
            // form it has.
            if (entry.text.find("存档失败") != std::string::npos) {
                EXPECT_EQ(entry.text.find("disk"), std::string::npos) << "no SQLite words for the player";
            }
        }

        testsupport::FaultyVfs::FailWrites(0);
        PlayerData::Instance().xiuwei += 5;
        GameEntry::SaveModelData();
        EXPECT_FALSE(SaveFailing());
        // Read through a separate store, so the value comes from the file and not from the game's
        // memory: 100 + 3 * 10 + 5 = 135, which shows that the changes of the failed rounds were
        // kept and written.
        EXPECT_EQ(engine::PreferenceStore(dataDir.Path() / engine::Preferences::FileName).GetString("xiuwei64"), "135");

        testsupport::FaultyVfs::FailWrites(c.code);
        PlayerData::Instance().xiuwei += 1;
        GameEntry::SaveModelData();
        // The log hasn't been cleared since the case began, so the count is one toast for each of
        // its two streaks.
        EXPECT_EQ(Toasts(), 2u) << "a new streak is told again";
        testsupport::FaultyVfs::FailWrites(0);
        // Ends the second streak, so nothing is failing when the next case or the closing check
        // runs.
        GameEntry::SaveModelData();
    }
    EXPECT_FALSE(FatalErrorReported()) << "play goes on";
}

TEST_F(SaveReportTest, TheQuitSaveThatFailsIsABoxAndTheRunFails) {
    // The "Player" type in this text resolves because the fixture's constructor registered it.
    engine::SceneLoader::LoadText(Scenes(),
                                  R"({"objects": [{"name": "Cultivator", "behaviours": [{"type": "Player"}]}]})",
                                  "Game", "Game.json", engine::SceneLoadMode::Additive);
    RunFrames(2);
    GameEntry::SaveModelData();
    ASSERT_FALSE(SaveFailing());
    // Changed after the good save, so that the quit has progress to lose; the fault is on before
    // Shutdown starts.
    PlayerData::Instance().xiuwei = 4321;
    testsupport::FaultyVfs::FailWrites(SQLITE_FULL);
    runtime->Shutdown();
    EXPECT_TRUE(FatalErrorReported()) << "the run exits with status 1";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "存档失败: 磁盘空间不足，最近的进度没有保存。"));
}

TEST_F(SaveReportTest, ASuccessfulQuitSaveEndsTheRunNormally) {
    engine::SceneLoader::LoadText(Scenes(),
                                  R"({"objects": [{"name": "Cultivator", "behaviours": [{"type": "Player"}]}]})",
                                  "Game", "Game.json", engine::SceneLoadMode::Additive);
    RunFrames(2);
    PlayerData::Instance().xiuwei = 4321;
    runtime->Shutdown();
    EXPECT_FALSE(FatalErrorReported());
    // The file is opened anew after the shutdown, so 4321 can only have come from the quit save.
    EXPECT_EQ(engine::PreferenceStore(dataDir.Path() / engine::Preferences::FileName).GetString("xiuwei64"), "4321");
}

} // namespace
