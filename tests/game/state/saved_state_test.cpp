/*
 * Checks how the game's state travels between its singletons and the preference store, for good,
 * odd and damaged contents. A test plants values through Store() or as raw SQLite rows, then
 * SavedState::Load either fills PlayerData, ChallengeData, BuildData and RiguiData or throws a
 * SavedStateError that names the key. Save works only after a successful Load, so the usual order
 * is reset, plant, load, change, save. The singletons outlive a test, which is why cases reset
 * them before loading. The fixture's clock decides both the stamp of a save and whether a stored
 * adverts count belongs to today.
 */
#include <sqlite3.h>

#include "engine/prefs/preferences.h"
#include "game/state/build_data.h"
#include "game/state/challenge_data.h"
#include "game/state/player_data.h"
#include "game/state/rigui_data.h"
#include "game/state/saved_state.h"
#include "game/state/saved_state_error.h"
#include "tests/support/game_fixture.h"

namespace {

// Starts each test with nothing loaded and a clock that reads the member now, so a test moves time
// by assigning to it.
class SavedStateTest : public testsupport::GameTest {
protected:
    SavedStateTest() {
        SavedState::ResetForTests();
        // The lambda keeps a pointer to the fixture and reads now at each call. The destructor has
        // to remove it, or a later clock reading would go through a destroyed object.
        LocalDateTime::SetClockForTests([this] { return now; });
    }
    ~SavedStateTest() override {
        LocalDateTime::SetClockForTests(nullptr);
        SavedState::ResetForTests();
    }

    // One stored row as SQL literals: the type column and the value.
    struct Row {
        // WriteRows puts quotes around the key only. The type and value are pasted into the SQL as
        // they are, so text has to bring its own quotes ('7'), and NULL, a blob or a number out of
        // range can be planted too.
        const char* key;
        const char* type; // 0 int, 1 float, 2 string, as the store writes them
        const char* value;
    };

    // Replaces the store's rows with these, written behind the store's back
    // as a damaged or foreign file would hold them; the next read opens the
    // file afresh.
    void WriteRows(const std::vector<Row>& rows) {
        // The SQL below fills prefs but never creates it, so the store is opened once beforehand.
        // It is then closed, so that the raw connection does not work on the file beside an open
        // store.
        Store();
        runtime->GetService<engine::Preferences>().Close();
        sqlite3* db = nullptr;
        // A failed ASSERT leaves only this helper, not the test that called it; it also obliges
        // the helper to return void.
        ASSERT_EQ(sqlite3_open((dataDir.Path() / engine::Preferences::FileName).c_str(), &db), SQLITE_OK);
        std::string sql = "DELETE FROM prefs;";
        for (const Row& row : rows) {
            sql += std::string("INSERT INTO prefs VALUES ('") + row.key + "', " + row.type + ", " + row.value + ");";
        }
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // Counts through a connection of its own, so it sees what reached the file and not what the
    // store still holds in memory. The caller closes Preferences first.
    std::size_t RowCount() {
        sqlite3* db = nullptr;
        sqlite3_open((dataDir.Path() / engine::Preferences::FileName).c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &stmt, nullptr);
        sqlite3_step(stmt);
        const auto count = static_cast<std::size_t>(sqlite3_column_int(stmt, 0));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return count;
    }

    // Noon leaves room on both sides of midnight: the adverts cases need an earlier time today and
    // one yesterday, and steps of a few seconds stay within the day.
    LocalDateTime now = *LocalDateTime::FromFields(2026, 12, 31, 12, 0, 0);
};

TEST_F(SavedStateTest, AnEmptyStoreGivesAFirstRun) {
    SavedState::Load();
    EXPECT_TRUE(SavedState::IsLoaded());
    EXPECT_EQ(PlayerData::Instance().level, 1);
    EXPECT_EQ(PlayerData::Instance().xiuwei, 0);
    EXPECT_EQ(ChallengeData::Instance().TierNumber, 1);
    EXPECT_EQ(RiguiData::Instance().quickIdleTime, TimeSpan::FromHours(3));
    EXPECT_EQ(RiguiData::Instance().remainIdleTime, TimeSpan());
    EXPECT_EQ(RiguiData::Instance().lastQuitTime, now);
    EXPECT_EQ(RiguiData::Instance().remainAdNumber, 20);
    const BuildMap& map = BuildData::Instance().buildMap;
    // With no stored buildings the map gets one entry per row of the build table, the first at
    // level 1 and the second at 0.
    ASSERT_EQ(map.size(), GameEntry::Data().TableMaps()->TBBuild.DataList().size());
    EXPECT_EQ(map.at(0).first, 0);
    EXPECT_EQ(map.Level(0), 1);
    EXPECT_EQ(map.Level(1), 0);

    ASSERT_TRUE(SavedState::Save());
    for (const char* key : {"BuildData", "ChallengeData", "level", "xiuwei", "quickIdleTime", "remainIdleTime",
                            "lastQuitTime", "remainAdNumber", "xiuwei64"}) {
        EXPECT_TRUE(Store().HasKey(key)) << key;
    }
    // The 26 characters stop inside the second building's "level" key. That is enough to pin the
    // compact form and the order of the entries without depending on the rest of the table.
    EXPECT_EQ(Store().GetString("BuildData").substr(0, 26), R"({"0":{"level":1},"1":{"lev)");
}

TEST_F(SavedStateTest, StoredValuesAreReadByTheirRules) {
    struct Case {
        const char* what;
        std::function<void(engine::PreferenceStore&)> store;
        std::function<void()> check;
    };
    // Levels are clamped to 1..100, so -5 gives 1 and 500 gives 100. An empty span keeps the
    // default of three hours, while "00:00:00" is a real zero. A date that does not parse becomes
    // the clock's time and does not fail the load.
    const Case cases[] = {
        {"level 0", [](auto& s) { s.SetInt("level", 0); }, [] { EXPECT_EQ(PlayerData::Instance().level, 1); }},
        {"level -5", [](auto& s) { s.SetInt("level", -5); }, [] { EXPECT_EQ(PlayerData::Instance().level, 1); }},
        {"level 500", [](auto& s) { s.SetInt("level", 500); }, [] { EXPECT_EQ(PlayerData::Instance().level, 100); }},
        {"tier 7", [](auto& s) { s.SetInt("ChallengeData", 7); },
         [] { EXPECT_EQ(ChallengeData::Instance().TierNumber, 7); }},
        {"empty quick idle", [](auto& s) { s.SetString("quickIdleTime", ""); },
         [] { EXPECT_EQ(RiguiData::Instance().quickIdleTime, TimeSpan::FromHours(3)); }},
        {"zero quick idle", [](auto& s) { s.SetString("quickIdleTime", "00:00:00"); },
         [] { EXPECT_EQ(RiguiData::Instance().quickIdleTime, TimeSpan()); }},
        {"adverts 3", [](auto& s) { s.SetInt("remainAdNumber", 3); },
         [] { EXPECT_EQ(RiguiData::Instance().remainAdNumber, 20); }},
        {"adverts 3 saved today",
         [](auto& s) {
             // A stored count holds only if lastQuitTime falls on the clock's date. Midnight today
             // keeps the 3, one second earlier gives a fresh 20, and so does a count with no date
             // at all.
             s.SetInt("remainAdNumber", 3);
             s.SetString("lastQuitTime", "2026-12-31 00:00:00");
         },
         [] { EXPECT_EQ(RiguiData::Instance().remainAdNumber, 3); }},
        {"adverts 3 saved yesterday",
         [](auto& s) {
             s.SetInt("remainAdNumber", 3);
             s.SetString("lastQuitTime", "2026-12-30 23:59:59");
         },
         [] { EXPECT_EQ(RiguiData::Instance().remainAdNumber, 20); }},
        {"adverts beyond the allowance",
         [](auto& s) {
             // Even a count from today is held within 0..20: 500 becomes 20 and, in the next case,
             // -4 becomes 0.
             s.SetInt("remainAdNumber", 500);
             s.SetString("lastQuitTime", "2026-12-31 11:00:00");
         },
         [] { EXPECT_EQ(RiguiData::Instance().remainAdNumber, 20); }},
        {"adverts below zero",
         [](auto& s) {
             s.SetInt("remainAdNumber", -4);
             s.SetString("lastQuitTime", "2026-12-31 11:00:00");
         },
         [] { EXPECT_EQ(RiguiData::Instance().remainAdNumber, 0); }},
        {"one building", [](auto& s) { s.SetString("BuildData", R"({"0":{"level":5}})"); },
         [] {
             // Stored buildings replace the default map and are not merged into it, so one entry
             // stays one entry and an absent index reads as level 0. Empty text and null likewise
             // leave an empty map.
             EXPECT_EQ(BuildData::Instance().buildMap.size(), 1u);
             EXPECT_EQ(BuildData::Instance().buildMap.Level(0), 5);
             EXPECT_EQ(BuildData::Instance().buildMap.Level(3), 0);
         }},
        {"no level member", [](auto& s) { s.SetString("BuildData", R"({"0":{}})"); },
         [] { EXPECT_EQ(BuildData::Instance().buildMap.Level(0), 0); }},
        {"empty text", [](auto& s) { s.SetString("BuildData", ""); },
         [] { EXPECT_TRUE(BuildData::Instance().buildMap.empty()); }},
        {"null", [](auto& s) { s.SetString("BuildData", "null"); },
         [] { EXPECT_TRUE(BuildData::Instance().buildMap.empty()); }},
        {"bad last quit", [](auto& s) { s.SetString("lastQuitTime", "yesterday"); },
         [this] { EXPECT_EQ(RiguiData::Instance().lastQuitTime, now); }},
    };
    for (const Case& c : cases) {
        // Both memory and store are cleared, as a value left by the previous case could otherwise
        // satisfy this one's check.
        SavedState::ResetForTests();
        Store().DeleteAll();
        c.store(Store());
        SavedState::Load();
        SCOPED_TRACE(c.what);
        c.check();
    }
}

TEST_F(SavedStateTest, ValuesRoundTripThroughTheStore) {
    struct Case {
        std::int64_t points;
        std::int64_t expected;
    };
    // A float holds whole numbers exactly up to 2^24 = 16,777,216. The next one, 16,777,217, would
    // come back as 16,777,216 and 425,000,001 as 425,000,000, so the exact results can only come
    // from xiuwei64.
    for (Case c : {Case{16'777'216, 16'777'216}, Case{16'777'217, 16'777'217}, Case{425'000'001, 425'000'001}}) {
        SavedState::ResetForTests();
        Store().DeleteAll();
        SavedState::Load();
        PlayerData::Instance().xiuwei = c.points;
        ASSERT_TRUE(SavedState::Save());
        SavedState::ResetForTests();
        SavedState::Load();
        EXPECT_EQ(PlayerData::Instance().xiuwei, c.expected);
        EXPECT_EQ(Store().GetFloat("xiuwei"), static_cast<float>(c.points)) << "the float is kept as always";
    }
    // A store written without the exact value still reads its float.
    Store().DeleteKey("xiuwei64");
    // The literal itself rounds to 16,777,216, hence the expected value. Memory still holds
    // 425,000,001 from the loop, so the load must really have taken the points from the float.
    Store().SetFloat("xiuwei", 16'777'217.0f);
    SavedState::Load();
    EXPECT_EQ(PlayerData::Instance().xiuwei, 16'777'216);
    // An exact value that disagrees with the float is not trusted.
    Store().SetString("xiuwei64", "5");
    SavedState::Load();
    EXPECT_EQ(PlayerData::Instance().xiuwei, 16'777'216);
}

TEST_F(SavedStateTest, SpansDatesAndTheMapRoundTrip) {
    SavedState::Load();
    // The reference is used again after ResetForTests, so the loop relies on a reset that refills
    // the same object and does not replace it.
    RiguiData& rigui = RiguiData::Instance();
    for (TimeSpan span :
         {TimeSpan::FromHours(3), TimeSpan::FromHours(30), TimeSpan(-5'000'000), TimeSpan(15'000'000)}) {
        rigui.remainIdleTime = span;
        rigui.quickIdleTime = span;
        // Moving the clock in each round makes a stamp left by the previous save fail the check.
        // Whole seconds are used because the stored date has no finer part.
        now = now + TimeSpan::FromSeconds(5);
        ASSERT_TRUE(SavedState::Save());
        SavedState::ResetForTests();
        SavedState::Load();
        EXPECT_EQ(RiguiData::Instance().remainIdleTime, span);
        EXPECT_EQ(RiguiData::Instance().quickIdleTime, span);
        EXPECT_EQ(RiguiData::Instance().lastQuitTime, now) << "stamped with the time of the save";
    }
    BuildMap& map = BuildData::Instance().buildMap;
    map.clear();
    // Twelve entries reach two-digit keys. Sorted as text, "10" and "11" would come before "2";
    // the save must write 10 right after 9, and the load must give the entries back in number
    // order.
    for (int k = 0; k < 12; ++k) {
        map.Item(k).level = k;
    }
    ASSERT_TRUE(SavedState::Save());
    EXPECT_EQ(Store().GetString("BuildData").find(R"("9":{"level":9},"10":{"level":10})") != std::string::npos, true)
        << Store().GetString("BuildData");
    SavedState::ResetForTests();
    SavedState::Load();
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(BuildData::Instance().buildMap.at(static_cast<std::size_t>(k)).first, k);
    }
}

TEST_F(SavedStateTest, SavingBeforeTheLoadIsRefused) {
    // The constructor only resets, so no load has happened here. A save at this point would put
    // defaults over whatever the player had stored.
    EXPECT_FALSE(SavedState::Save());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the saved state has not been loaded"));
    EXPECT_FALSE(Store().HasKey("level"));
}

// Every read key, holding a value of another kind, a row the store cannot
// read, or a number out of its range: each is damage that names its key,
// leaves the state unloaded and writes nothing back.
TEST_F(SavedStateTest, DamagedOrForeignValuesOfEveryKeyAreDamage) {
    struct Case {
        Row row;
        const char* what;
    };
    // Damage is judged by the row's type as well as its value. 4294967300 is 2^32 + 4, so keeping
    // the low 32 bits would pass it off as tier 4; 9e999 overflows to infinity; and 25 hours is
    // refused because the hours field ends at 23, a longer span needing a days part such as
    // 1.01:00:00. Tiers and building levels are not clamped the way the player's level is.
    const Case cases[] = {
        {{"level", "2", "'7'"}, "a level stored as text"},
        {{"level", "1", "7.0"}, "a level stored as a float"},
        {{"level", "0", "'abc'"}, "an int row whose value is text"},
        {{"level", "7", "1"}, "an unknown type"},
        {{"level", "'x'", "1"}, "a type that is not a number"},
        {{"xiuwei", "2", "'123456'"}, "points stored as text"},
        {{"xiuwei", "1", "-5.0"}, "negative points"},
        {{"xiuwei", "1", "9e999"}, "infinite points"},
        {{"xiuwei", "1", "NULL"}, "points that SQLite lost (NaN is stored as NULL)"},
        {{"xiuwei", "1", "1e30"}, "points beyond 64 bits"},
        {{"ChallengeData", "0", "0"}, "tier 0"},
        {{"ChallengeData", "0", "-3"}, "a negative tier"},
        {{"ChallengeData", "0", "4294967300"}, "a tier beyond 2^31 that used to wrap to 4"},
        {{"ChallengeData", "2", "'4'"}, "a tier stored as text"},
        {{"BuildData", "0", "5"}, "buildings stored as an int"},
        {{"BuildData", "2", "X'7B7D'"}, "buildings stored as a blob"},
        {{"BuildData", "2", R"('{"0":{"level":-1}}')"}, "a negative building level"},
        {{"quickIdleTime", "0", "3"}, "a span stored as an int"},
        {{"remainIdleTime", "1", "1.5"}, "a span stored as a float"},
        {{"lastQuitTime", "0", "5"}, "a date stored as an int"},
        {{"remainAdNumber", "2", "'many'"}, "an adverts count stored as text"},
        {{"BuildData", "2", "'{not json'"}, "buildings that are not JSON"},
        {{"BuildData", "2", R"('{"a":{"level":1}}')"}, "a building that is not an index"},
        {{"BuildData", "2", "'[1,2]'"}, "buildings that are not an object"},
        {{"quickIdleTime", "2", "'three hours'"}, "a span that does not parse"},
        {{"remainIdleTime", "2", "'25:00:00'"}, "a span with 25 hours"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SavedState::ResetForTests();
        std::vector<Row> rows{c.row};
        // An intact level of 42 goes in beside the damaged row, to show later that good values
        // survive a failed load. When level is the damaged key it is left out, or the key would be
        // given two rows.
        if (std::string(c.row.key) != "level") {
            rows.push_back({"level", "0", "42"});
        }
        WriteRows(rows);
        // Caught by hand because the test needs the key the error carries. An exception of another
        // type is not caught here and fails the test.
        try {
            SavedState::Load();
            ADD_FAILURE() << "loaded";
        } catch (const SavedStateError& e) {
            EXPECT_EQ(e.Key(), c.row.key) << e.what();
        }
        EXPECT_FALSE(SavedState::IsLoaded());
        EXPECT_FALSE(SavedState::Save()) << "a damaged save is never written over";
        // Looked at before Close, so a write still waiting in memory is noticed as well as one
        // that reached the file.
        EXPECT_EQ(Store().PendingCount(), 0u);
        runtime->GetService<engine::Preferences>().Close();
        EXPECT_EQ(RowCount(), rows.size()) << "nothing was written";
        if (std::string(c.row.key) != "level") {
            EXPECT_EQ(Store().GetInt("level"), 42);
        }
    }
}

// What is not damage: an exact count that survives a bad float, a bad
// exact count that the float covers, levels that clamp, the adverts count
// that is never read, and absent keys that keep their defaults.
TEST_F(SavedStateTest, ValuesThatAreNotDamageReadByTheirRules) {
    struct Case {
        std::vector<Row> rows;
        const char* what;
        std::function<void()> check;
    };
    // An intact xiuwei64 stands in for a float that is negative, of another kind or unreadable,
    // and a good float covers for a bad xiuwei64. 1099511627776 is 2^40, whose low 32 bits are 0,
    // so the level has to be clamped before it is narrowed: the other order would give 1 where 100
    // is expected.
    const Case cases[] = {
        {{{"xiuwei", "1", "-5.0"}, {"xiuwei64", "2", "'123456'"}},
         "a negative float beside intact exact points",
         [] { EXPECT_EQ(PlayerData::Instance().xiuwei, 123'456); }},
        {{{"xiuwei", "2", "'x'"}, {"xiuwei64", "2", "'123456'"}},
         "a float of another kind beside exact points",
         [] { EXPECT_EQ(PlayerData::Instance().xiuwei, 123'456); }},
        {{{"xiuwei", "1", "NULL"}, {"xiuwei64", "2", "'123456'"}},
         "an unreadable float beside exact points",
         [] { EXPECT_EQ(PlayerData::Instance().xiuwei, 123'456); }},
        {{{"xiuwei", "1", "1144.0"}, {"xiuwei64", "0", "123456"}},
         "exact points of another kind",
         [] { EXPECT_EQ(PlayerData::Instance().xiuwei, 1144); }},
        {{{"xiuwei", "1", "1144.0"}, {"xiuwei64", "2", "'-1144'"}},
         "negative exact points",
         [] { EXPECT_EQ(PlayerData::Instance().xiuwei, 1144); }},
        {{{"level", "0", "1099511627776"}},
         "a level beyond 32 bits clamps",
         [] { EXPECT_EQ(PlayerData::Instance().level, 100); }},
        {{{"level", "0", "-1099511627776"}},
         "a level far below 1 clamps",
         [] { EXPECT_EQ(PlayerData::Instance().level, 1); }},
        {{{"ChallengeData", "0", "2147483647"}},
         "the highest tier",
         [] { EXPECT_EQ(ChallengeData::Instance().TierNumber, 2'147'483'647); }},
        {{{"remainAdNumber", "0", "1099511627776"}},
         "an adverts count of no known day",
         [] { EXPECT_EQ(RiguiData::Instance().remainAdNumber, 20); }},
        {{},
         "absent keys keep their defaults",
         [] {
             // These defaults are the same as those of a first run, because WriteRows with no rows
             // leaves an empty table.
             EXPECT_EQ(PlayerData::Instance().level, 1);
             EXPECT_EQ(PlayerData::Instance().xiuwei, 0);
             EXPECT_EQ(ChallengeData::Instance().TierNumber, 1);
             EXPECT_EQ(BuildData::Instance().buildMap.Level(0), 1);
             EXPECT_EQ(RiguiData::Instance().quickIdleTime, TimeSpan::FromHours(3));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SavedState::ResetForTests();
        WriteRows(c.rows);
        // No try block here: a SavedStateError would fail the test, which is how these rows are
        // shown not to be damage.
        SavedState::Load();
        c.check();
    }
}

} // namespace
