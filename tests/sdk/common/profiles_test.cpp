#include "sdk/common/profiles.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using sdk::Profile;
using sdk::ProfileError;
using sdk::Profiles;

TEST(ProfilesTest, BuiltInProfiles) {
    struct Case {
        const char* name;
        std::function<bool(const Profile&)> holds;
    };
    const Case cases[] = {
        {"accept",
         [](const Profile& p) {
             return p.account.storedUser == sdk::StoredUserOutcome::Absent &&
                    p.account.login == sdk::LoginOutcome::Success && p.account.kit.size() == 1 &&
                    p.account.kit[0].code == 500 && p.adverts.loads[0].outcome == sdk::LoadOutcome::Loaded &&
                    p.adverts.loads[0].delay == 1s && p.adverts.shows[0].watch == 15s &&
                    p.adverts.shows[0].ending == sdk::AdEnding::RewardThenClose && !p.adverts.freeMode;
         }},
        {"stored", [](const Profile& p) { return p.account.storedUser == sdk::StoredUserOutcome::Present; }},
        {"refuse", [](const Profile& p) { return p.account.kit.at(0).code == 1030; }},
        {"cancel",
         [](const Profile& p) {
             return p.account.login == sdk::LoginOutcome::SdkError && p.account.loginCode == 80081;
         }},
        {"fail",
         [](const Profile& p) {
             return p.account.login == sdk::LoginOutcome::SdkError && p.account.loginCode == 500 &&
                    !p.account.loginMessage.empty();
         }},
        {"slow",
         [](const Profile& p) {
             return p.account.delay == 3s && p.account.kit.at(0).delay == 3s && p.adverts.loads.at(0).delay == 3s;
         }},
        {"no-ads", [](const Profile& p) { return p.adverts.loads.at(0).outcome == sdk::LoadOutcome::Failed; }},
        {"free", [](const Profile& p) { return p.adverts.freeMode; }},
    };
    ASSERT_EQ(Profiles::BuiltInNames().size(), std::size(cases));
    for (const Case& c : cases) {
        const Profile profile = Profiles::Load(c.name);
        EXPECT_EQ(profile.name, c.name);
        EXPECT_TRUE(c.holds(profile)) << c.name;
    }
    EXPECT_EQ(Profiles::Active().name, "accept");
    Profiles::SetActive(Profiles::Load("free"));
    EXPECT_TRUE(Profiles::Active().adverts.freeMode);
    Profiles::SetActive(Profile{});
}

TEST(ProfilesTest, AJsonProfileOverridesItsBase) {
    const Profile profile = Profiles::Parse(R"({
        "base": "stored",
        "account": {"delay": 0, "kit": [
            {"code": 1050, "delay": 0.25, "after": "init"},
            {"code": 9002, "message": null},
            {"code": 9002, "message": "again"}]},
        "adverts": {"shows": [{"watch": 9.9, "ending": "close-then-reward"}],
                    "loads": [{"result": "failed", "code": "3003", "message": "timeout"}, {}]}
    })",
                                            "mine.json");
    EXPECT_EQ(profile.name, "mine.json");
    EXPECT_EQ(profile.account.storedUser, sdk::StoredUserOutcome::Present);
    EXPECT_EQ(profile.account.delay, 0s);
    ASSERT_EQ(profile.account.kit.size(), 3u);
    EXPECT_EQ(profile.account.kit[0].after, sdk::KitTrigger::Init);
    EXPECT_EQ(profile.account.kit[0].delay, 250ms);
    EXPECT_FALSE(profile.account.kit[1].message.has_value());
    EXPECT_EQ(profile.account.kit[2].message, "again");
    EXPECT_EQ(profile.adverts.shows.at(0).watch, 9900ms);
    EXPECT_EQ(profile.adverts.shows.at(0).ending, sdk::AdEnding::CloseThenReward);
    ASSERT_EQ(profile.adverts.loads.size(), 2u);
    EXPECT_EQ(profile.adverts.loads[0].code, "3003");
    EXPECT_EQ(profile.adverts.loads[1].outcome, sdk::LoadOutcome::Loaded);
    EXPECT_TRUE(Profiles::Parse(R"({"account": {"kit": []}})", "none.json").account.kit.empty());
}

TEST(ProfilesTest, MalformedProfilesNameTheFileAndTheMember) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"acount": {}})", "p.json: member 'acount' is not a known member"},
        {R"({"base": "nope"})", "p.json: member 'base' must name a built-in profile"},
        {R"({"account": {"login": "maybe"}})",
         "p.json: member 'account.login' must be one of: success, sdk-error, error"},
        {R"({"account": {"delay": -1}})", "p.json: member 'account.delay' must be a number of seconds"},
        {R"({"account": {"kit": [{"message": "x"}]}})", "p.json: member 'account.kit[0].code' is missing"},
        {R"({"account": {"kit": [{"code": 500, "dealy": 1}]}})",
         "p.json: member 'account.kit[0].dealy' is not a known"},
        {R"({"adverts": {"loads": []}})", "p.json: member 'adverts.loads' must hold at least one entry"},
        {R"({"adverts": {"shows": [{"watch": "long"}]}})", "p.json: member 'adverts.shows[0].watch' must be a number"},
        {R"({"adverts": {"free": 1}})", "p.json: member 'adverts.free' must be true or false"},
        {R"({"adverts": )", "p.json: not valid JSON"},
        {R"({"adverts": {"free": 1e400}})", "p.json: not valid JSON: [json.exception.out_of_range.406]"},
    };
    for (const Case& c : cases) {
        try {
            Profiles::Parse(c.text, "p.json");
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ProfileError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.expected, 0), 0u) << e.what();
        }
    }
}

TEST(ProfilesTest, LoadsAFileOrExplainsWhatANameMustBe) {
    const auto file = std::filesystem::temp_directory_path() / ("xx-profile-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << R"({"adverts": {"free": true}})";
    EXPECT_TRUE(Profiles::Load(file.string()).adverts.freeMode);
    std::ofstream(file) << R"({"adverts": {"free": "yes"}})";
    try {
        Profiles::Load(file.string());
        ADD_FAILURE() << "no error";
    } catch (const ProfileError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string() + ": member 'adverts.free'"), std::string::npos) << e.what();
    }
    std::filesystem::remove(file);

    try {
        Profiles::Load("acept");
        ADD_FAILURE() << "no error";
    } catch (const ProfileError& e) {
        EXPECT_NE(std::string(e.what()).find("'acept' is neither a built-in profile (accept, stored"),
                  std::string::npos)
            << e.what();
    }
}

} // namespace
