/*
 * Puts the preference store through saving, reopening, failing and being killed, with real SQLite
 * files in a temporary directory. Setters only change what the store holds in memory; Save writes
 * the pending changes, and a reopened store shows what reached the file. Several tests go behind
 * the store's back with a plain SQLite connection, a file layer that refuses writes, or a forked
 * child process. One process may hold the file at a time, so a parent waits for its child to end
 * before it expects to open the store.
 */
#include <csignal>
#include <cstring>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/log.h"
#include "engine/prefs/preference_store.h"
#include "tests/support/faulty_vfs.h"
#include "tests/support/small_tmpfs.h"
#include "tests/support/temp_dir.h"

using engine::PreferenceStore;

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    std::filesystem::path File() const { return dir.Path() / "prefs.sqlite3"; }
};

TEST_F(PreferenceStoreTest, ValuesSurviveASaveAndReopen) {
    // Quotes, backslashes and a piece of SQL are in the text to show that it comes back unchanged
    // and is not run as a statement.
    const std::string json = R"({"0":{"level":5},"10":{"level":1}, "q": "it's \"quoted\"; DROP TABLE prefs;--"})";
    {
        PreferenceStore store(File());
        store.SetInt("level", 17);
        // 2 to the power 24, which a float holds exactly, so the comparison below needs no
        // tolerance.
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
        // These two changes are dropped with the store: closing it does not save.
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
    // An int is not converted either: the stored 4 gives the default 2.5, not 4.0.
    EXPECT_EQ(store.GetFloat("i", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("missing", "dflt"), "dflt");
    // i has not been saved yet, so the deletion must also stop its pending value from reaching the
    // file.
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
    // BEGIN IMMEDIATE takes the write lock at once, without a write of its own, and holds it until
    // the ROLLBACK below.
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
    // The fixed seed repeats the same numbers of saves on each run; the exact moment of the kill
    // still varies.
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
            // Counting on from the saved value makes values rise from round to round, which the
            // lastSeen check needs. The loop has no end: the child leaves by the kill or by _exit,
            // and so never runs on into the parent's code.
            for (int value = store.GetInt("k0") + 1;; ++value) {
                for (int k = 0; k < keys; ++k) {
                    store.SetInt("k" + std::to_string(k), value);
                }
                // The length follows from the value, so a payload of another save is noticed:
                // value 4003 goes with 3 characters.
                store.SetString("payload", std::string(static_cast<std::size_t>(value % 4000), 'x'));
                store.Save();
                // Sent after Save has returned, so a tick read by the parent stands for a finished
                // call.
                char tick = 1;
                if (write(pipeFds[1], &tick, 1) != 1) {
                    _exit(1);
                }
            }
        }
        // With this end open in the parent, read would block for good if the child died early;
        // closed, it returns 0 and ends the loop.
        close(pipeFds[1]);
        // Let it finish a random number of saves, then kill it mid-work.
        int saves = std::uniform_int_distribution<int>(1, 20)(random);
        char tick;
        for (int i = 0; i < saves && read(pipeFds[0], &tick, 1) == 1; ++i) {
        }
        kill(child, SIGKILL);
        int status = 0;
        // The child may still be ending when kill returns. Waiting makes sure that it and its hold
        // on the file are gone before the store is opened.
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

// Rows as another program or a damaged file may hold them: only a value of
// the kind its type names is that kind; every other row is damaged, never a
// default in disguise.
TEST_F(PreferenceStoreTest, RowsAreReadOnlyAsTheKindTheyHold) {
    // Creates the file and its prefs table for the plain inserts below, then closes the store at
    // the end of the statement.
    PreferenceStore(File()).Save();
    struct Case {
        const char* type;
        const char* value;
        engine::StoredKind kind;
    };
    // Type 0 is an int, 1 a float and 2 a string. A whole number under type 1 still counts as a
    // float, but a number in quotes is text and does not count as one. The last rows hold a blob,
    // a null, an unknown type and a type that is itself text.
    const Case cases[] = {
        {"0", "7", engine::StoredKind::Int},          {"1", "2.5", engine::StoredKind::Float},
        {"1", "3", engine::StoredKind::Float},        {"2", "'text'", engine::StoredKind::String},
        {"0", "'7'", engine::StoredKind::Damaged},    {"0", "7.5", engine::StoredKind::Damaged},
        {"1", "'2.5'", engine::StoredKind::Damaged},  {"2", "X'00'", engine::StoredKind::Damaged},
        {"2", "NULL", engine::StoredKind::Damaged},   {"5", "7", engine::StoredKind::Damaged},
        {"'zero'", "7", engine::StoredKind::Damaged},
    };
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string sql =
            "INSERT INTO prefs VALUES ('k" + std::to_string(i) + "', " + cases[i].type + ", " + cases[i].value + ")";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    sqlite3_close(db);
    PreferenceStore store(File());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string key = "k" + std::to_string(i);
        EXPECT_EQ(store.KindOf(key), cases[i].kind) << cases[i].type << " " << cases[i].value;
        // A damaged row still exists as a key; only its value is withheld, and the getters return
        // the caller's default.
        EXPECT_TRUE(store.HasKey(key));
        if (cases[i].kind == engine::StoredKind::Damaged) {
            EXPECT_EQ(store.GetInt(key, -1), -1);
            EXPECT_EQ(store.GetFloat(key, -1), -1);
            EXPECT_EQ(store.GetString(key, "d"), "d");
        }
    }
    EXPECT_EQ(store.KindOf("missing"), engine::StoredKind::Absent);
    // A damaged row is replaced by the next write of its key.
    store.SetInt("k4", 8);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(File()).GetInt("k4"), 8);
}

TEST_F(PreferenceStoreTest, AnIntBeyond32BitsReadsAsTheDefaultNotWrapped) {
    PreferenceStore(File()).Save();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    // big is 2 to the power 32 plus 4, and low is one below the smallest 32-bit int, which would
    // wrap to 2147483647.
    sqlite3_exec(db, "INSERT INTO prefs VALUES ('big', 0, 4294967300), ('low', 0, -2147483649)", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
    PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("big", -1), -1) << "4294967300 used to read as 4";
    EXPECT_EQ(store.GetInt64("big"), 4294967300);
    EXPECT_EQ(store.GetInt("low", 9), 9);
    EXPECT_EQ(store.GetInt64("low"), -2147483649);
}

// Saves that the file layer refuses, as a full disk or a read-only medium
// refuses them: the reason is kept, the changes stay pending, and the next
// save after the fault writes all of them.
TEST_F(PreferenceStoreTest, AFailedSaveTellsWhyAndKeepsEveryChangeForTheNext) {
    testsupport::FaultyVfs vfs;
    struct Case {
        int code;
        engine::SaveFailureKind kind;
    };
    for (Case c : {Case{SQLITE_FULL, engine::SaveFailureKind::DiskFull},
                   Case{SQLITE_READONLY, engine::SaveFailureKind::ReadOnly},
                   Case{SQLITE_IOERR_WRITE, engine::SaveFailureKind::InputOutput},
                   Case{SQLITE_PERM, engine::SaveFailureKind::ReadOnly}}) {
        SCOPED_TRACE(c.code);
        // The log files go too, so that each code starts without data from the one before. In the
        // first round there is nothing to remove, which is not an error.
        std::filesystem::remove(File());
        std::filesystem::remove(File().string() + "-wal");
        std::filesystem::remove(File().string() + "-shm");
        {
            PreferenceStore store(File());
            store.SetInt("a", 1);
            ASSERT_TRUE(store.Save());
            // The fault is set for the file layer, not for one store, and lasts until
            // FailWrites(0).
            testsupport::FaultyVfs::FailWrites(c.code);
            engine::LogCapture log;
            for (int round = 2; round <= 4; ++round) {
                store.SetInt("a", round);
                store.SetString("s" + std::to_string(round), "x");
                EXPECT_FALSE(store.Save());
                EXPECT_EQ(store.LastSaveFailure().kind, c.kind) << store.LastSaveFailure().detail;
                EXPECT_NE(store.LastSaveFailure().detail.find(File().string()), std::string::npos);
            }
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
            // a was set three times but counts once; with s2, s3 and s4 that makes 4.
            EXPECT_EQ(store.PendingCount(), 4u);
            testsupport::FaultyVfs::FailWrites(0);
            ASSERT_TRUE(store.Save());
            EXPECT_EQ(store.LastSaveFailure().kind, engine::SaveFailureKind::None);
            // Another reader of the file in between changes nothing.
            EXPECT_EQ(PreferenceStore(File()).GetInt("a"), 4);
            testsupport::FaultyVfs::FailWrites(c.code);
            store.SetInt("b", 1);
            EXPECT_FALSE(store.Save()) << "a fault after a good save fails again";
            testsupport::FaultyVfs::FailWrites(0);
            ASSERT_TRUE(store.Save());
        }
        PreferenceStore reopened(File());
        EXPECT_EQ(reopened.GetInt("a"), 4);
        for (const char* key : {"s2", "s3", "s4"}) {
            EXPECT_TRUE(reopened.HasKey(key)) << key;
        }
    }
}

// A real full disk: a 64 KiB tmpfs, where the machine lets us mount one.
TEST_F(PreferenceStoreTest, AFullDiskFailsTheSaveAsDiskFullAndKeepsTheLastSave) {
    const std::filesystem::path mountPoint = dir.Path() / "small";
    testsupport::SmallTmpfs disk(mountPoint, "64k");
    if (!disk.Mounted()) {
        GTEST_SKIP() << disk.Why();
    }
    const auto file = mountPoint / "prefs.sqlite3";
    int saved = 0;
    {
        PreferenceStore store(file);
        store.SetInt("saved", 0);
        ASSERT_TRUE(store.Save());
        for (int round = 1; round <= 64; ++round) {
            store.SetInt("saved", round);
            // A new key in each round makes the file grow; rewriting one key could fit for ever.
            store.SetString("payload" + std::to_string(round), std::string(4096, 'x'));
            if (!store.Save()) {
                break;
            }
            // Reached only after a good save, so saved names the last round that must be in the
            // file.
            saved = round;
        }
        EXPECT_LT(saved, 64) << "64 KiB cannot hold 256 KiB";
        EXPECT_EQ(store.LastSaveFailure().kind, engine::SaveFailureKind::DiskFull) << store.LastSaveFailure().detail;
        EXPECT_GT(store.PendingCount(), 0u);
    }
    EXPECT_EQ(PreferenceStore(file).GetInt("saved", -1), saved) << "the last good save is whole";
}

// One running game per data folder: a second process cannot open the store
// while the first holds it, and can once the first has died, however it died.
TEST_F(PreferenceStoreTest, ASecondProcessCannotOpenTheStoreUntilTheFirstEnds) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        PreferenceStore store(File());
        char tick = 1;
        if (write(ready[1], &tick, 1) != 1) {
            _exit(1);
        }
        // Keeps the store open until the signal comes. SIGKILL runs no destructor, so the lock has
        // to go with the process itself.
        pause();
        _exit(0);
    }
    close(ready[1]);
    char tick = 0;
    // The tick comes after the child's store is open, so from here on the lock is surely held.
    ASSERT_EQ(read(ready[0], &tick, 1), 1);
    close(ready[0]);
    EXPECT_THROW(PreferenceStore{File()}, engine::PreferenceLockedError);
    try {
        PreferenceStore store(File());
    } catch (const engine::PreferenceLockedError& e) {
        EXPECT_NE(std::string(e.what()).find(File().string()), std::string::npos) << e.what();
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    PreferenceStore store(File());
    // Within one process the lock is shared by every store on the file.
    PreferenceStore second(File());
    EXPECT_TRUE(second.Save());
}

} // namespace
