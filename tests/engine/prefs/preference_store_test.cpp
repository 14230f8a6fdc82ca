#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/log.h"
#include "engine/prefs/preference_store.h"
#include "tests/support/temp_dir.h"

using engine::PreferenceStore;

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    std::filesystem::path File() const { return dir.Path() / "prefs.sqlite3"; }
};

TEST_F(PreferenceStoreTest, ValuesSurviveASaveAndReopen) {
    const std::string json = R"({"0":{"level":5},"10":{"level":1}, "q": "it's \"quoted\"; DROP TABLE prefs;--"})";
    {
        PreferenceStore store(File());
        store.SetInt("level", 17);
        store.SetFloat("xiuwei", 16777216.0f);
        store.SetString("BuildData", json);
        store.SetString("lastQuitTime", "2026-12-31 08:00:00");
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(store.PendingCount(), 0u);
    }
    PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("level"), 17);
    EXPECT_EQ(store.GetFloat("xiuwei"), 16777216.0f);
    EXPECT_EQ(store.GetString("BuildData"), json);
    EXPECT_TRUE(store.HasKey("lastQuitTime"));
}

TEST_F(PreferenceStoreTest, UnsavedChangesAreNotWritten) {
    {
        PreferenceStore store(File());
        store.SetInt("a", 1);
        store.Save();
        store.SetInt("a", 2);
        store.SetInt("b", 3);
    }
    PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_FALSE(store.HasKey("b"));
}

TEST_F(PreferenceStoreTest, TypesAndDefaults) {
    PreferenceStore store(File());
    store.SetString("s", "text");
    store.SetInt("i", 4);
    EXPECT_EQ(store.GetInt("s", -1), -1) << "a string is not an int";
    EXPECT_EQ(store.GetFloat("i", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("missing", "dflt"), "dflt");
    store.DeleteKey("i");
    EXPECT_FALSE(store.HasKey("i"));
    store.Save();
    PreferenceStore reopened(File());
    EXPECT_FALSE(reopened.HasKey("i"));
    EXPECT_EQ(reopened.GetString("s"), "text");
}

TEST_F(PreferenceStoreTest, AFailedSaveKeepsItsChangesPending) {
    PreferenceStore store(File(), std::chrono::milliseconds(0));
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());

    // Another writer holds the database, so this save cannot begin.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    engine::LogCapture log;
    store.SetInt("a", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "save failed at begin: database is locked"));
    EXPECT_EQ(store.PendingCount(), 1u);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(File()).GetInt("a"), 2);
}

TEST_F(PreferenceStoreTest, AFileThatIsNotADatabaseIsNamed) {
    {
        std::FILE* f = std::fopen(File().c_str(), "wb");
        std::fputs("this is not a database, but it is long enough to look like a header of some kind....", f);
        std::fclose(f);
    }
    try {
        PreferenceStore store(File());
        FAIL();
    } catch (const engine::PreferenceError& e) {
        EXPECT_NE(std::string(e.what()).find(File().string()), std::string::npos) << e.what();
    }
}

// A child process saves ten keys with one value per round, over and over;
// it is killed with SIGKILL at random points. Every reopening must see all
// ten keys from one single save.
TEST_F(PreferenceStoreTest, KillNineLeavesOneWholeSave) {
    std::mt19937 random(12345);
    constexpr int keys = 10;
    int lastSeen = -1;
    for (int round = 0; round < 60; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            PreferenceStore store(File());
            for (int value = store.GetInt("k0") + 1;; ++value) {
                for (int k = 0; k < keys; ++k) {
                    store.SetInt("k" + std::to_string(k), value);
                }
                store.SetString("payload", std::string(static_cast<std::size_t>(value % 4000), 'x'));
                store.Save();
                char tick = 1;
                if (write(pipeFds[1], &tick, 1) != 1) {
                    _exit(1);
                }
            }
        }
        close(pipeFds[1]);
        // Let it finish a random number of saves, then kill it mid-work.
        int saves = std::uniform_int_distribution<int>(1, 20)(random);
        char tick;
        for (int i = 0; i < saves && read(pipeFds[0], &tick, 1) == 1; ++i) {
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeFds[0]);

        PreferenceStore store(File());
        int value = store.GetInt("k0", -1);
        for (int k = 1; k < keys; ++k) {
            ASSERT_EQ(store.GetInt("k" + std::to_string(k), -1), value) << "round " << round << " key " << k;
        }
        ASSERT_EQ(store.GetString("payload").size(), static_cast<std::size_t>(value % 4000));
        ASSERT_GE(value, lastSeen) << "a completed save was lost";
        lastSeen = value;
    }
}

} // namespace
