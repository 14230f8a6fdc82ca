#include "engine/prefs/preferences.h"
#include "game/state/build_data.h"
#include "game/state/challenge_data.h"
#include "game/state/player_data.h"
#include "game/state/rigui_data.h"
#include "game/state/saved_state.h"
#include "game/state/saved_state_error.h"
#include "tests/support/game_fixture.h"

namespace {

class SavedStateTest : public testsupport::GameTest {
protected:
    SavedStateTest() {
        SavedState::ResetForTests();
        LocalDateTime::SetClockForTests([this] { return now; });
    }
    ~SavedStateTest() override {
        LocalDateTime::SetClockForTests(nullptr);
        SavedState::ResetForTests();
    }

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
    ASSERT_EQ(map.size(), GameEntry::Data().TableMaps()->TBBuild.DataList().size());
    EXPECT_EQ(map.at(0).first, 0);
    EXPECT_EQ(map.Level(0), 1);
    EXPECT_EQ(map.Level(1), 0);

    ASSERT_TRUE(SavedState::Save());
    for (const char* key : {"BuildData", "ChallengeData", "level", "xiuwei", "quickIdleTime", "remainIdleTime",
                            "lastQuitTime", "remainAdNumber", "xiuwei64"}) {
        EXPECT_TRUE(Store().HasKey(key)) << key;
    }
    EXPECT_EQ(Store().GetString("BuildData").substr(0, 26), R"({"0":{"level":1},"1":{"lev)");
}

TEST_F(SavedStateTest, StoredValuesAreReadByTheirRules) {
    struct Case {
        const char* what;
        std::function<void(engine::PreferenceStore&)> store;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"level 0", [](auto& s) { s.SetInt("level", 0); }, [] { EXPECT_EQ(PlayerData::Instance().level, 1); }},
        {"level -5", [](auto& s) { s.SetInt("level", -5); }, [] { EXPECT_EQ(PlayerData::Instance().level, 1); }},
        {"level 500", [](auto& s) { s.SetInt("level", 500); }, [] { EXPECT_EQ(PlayerData::Instance().level, 100); }},
        {"tier 0", [](auto& s) { s.SetInt("ChallengeData", 0); },
         [] { EXPECT_EQ(ChallengeData::Instance().TierNumber, 0); }},
        {"empty quick idle", [](auto& s) { s.SetString("quickIdleTime", ""); },
         [] { EXPECT_EQ(RiguiData::Instance().quickIdleTime, TimeSpan::FromHours(3)); }},
        {"zero quick idle", [](auto& s) { s.SetString("quickIdleTime", "00:00:00"); },
         [] { EXPECT_EQ(RiguiData::Instance().quickIdleTime, TimeSpan()); }},
        {"adverts 3", [](auto& s) { s.SetInt("remainAdNumber", 3); },
         [] { EXPECT_EQ(RiguiData::Instance().remainAdNumber, 20); }},
        {"adverts 3 saved today",
         [](auto& s) {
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
        SavedState::ResetForTests();
        Store().DeleteAll();
        c.store(Store());
        SavedState::Load();
        SCOPED_TRACE(c.what);
        c.check();
    }
}

TEST_F(SavedStateTest, DamagedValuesNameTheirKeyAndBlockSaving) {
    struct Case {
        const char* key;
        const char* text;
    };
    for (Case c :
         {Case{"BuildData", "{not json"}, Case{"BuildData", R"({"a":{"level":1}})"}, Case{"BuildData", R"([1,2])"},
          Case{"quickIdleTime", "three hours"}, Case{"remainIdleTime", "25:00:00"}}) {
        SavedState::ResetForTests();
        Store().DeleteAll();
        Store().SetString(c.key, c.text);
        Store().SetInt("level", 42);
        Store().Save();
        try {
            SavedState::Load();
            ADD_FAILURE() << c.key << " " << c.text;
        } catch (const SavedStateError& e) {
            EXPECT_EQ(e.Key(), c.key);
        }
        EXPECT_FALSE(SavedState::IsLoaded());
        EXPECT_FALSE(SavedState::Save()) << "a failed load is never written back";
        EXPECT_EQ(Store().GetString(c.key), c.text);
        EXPECT_EQ(Store().GetInt("level"), 42);
    }
}

TEST_F(SavedStateTest, ValuesRoundTripThroughTheStore) {
    struct Case {
        std::int64_t points;
        std::int64_t expected;
    };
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
    RiguiData& rigui = RiguiData::Instance();
    for (TimeSpan span :
         {TimeSpan::FromHours(3), TimeSpan::FromHours(30), TimeSpan(-5'000'000), TimeSpan(15'000'000)}) {
        rigui.remainIdleTime = span;
        rigui.quickIdleTime = span;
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
    EXPECT_FALSE(SavedState::Save());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the saved state has not been loaded"));
    EXPECT_FALSE(Store().HasKey("level"));
}

} // namespace
