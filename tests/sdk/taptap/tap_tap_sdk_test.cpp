#include "sdk/taptap/tap_tap_sdk.h"

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/common/manual_clock.h"
#include "sdk/taptap/tap_error.h"

namespace {

using namespace std::chrono_literals;
using namespace sdk::taptap;
using sdk::AccountScript;
using sdk::Delivery;
using sdk::ManualClock;

class TapTapSdkTest : public ::testing::Test {
protected:
    std::unique_ptr<TapTapSdk> Make(AccountScript script) {
        script.delay = 300ms;
        return std::make_unique<TapTapSdk>(std::move(script), Delivery::Synchronous, clock);
    }
    void Elapse(std::chrono::milliseconds by, TapTapSdk& tap) {
        clock->Advance(by);
        tap.RunDue();
    }
    static TapConfig Config() { return {"client-1", "token-must-stay-hidden", "https://account.test", Region::CN}; }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
};

TEST_F(TapTapSdkTest, AnswersAfterTheDelayAndFailsBeforeSetUp) {
    auto tap = Make({});
    std::optional<Answer<std::optional<TapUser>>> answer;
    tap->Account().GetCurrentUser([&](auto a) { answer = a; });
    Elapse(300ms, *tap);
    ASSERT_TRUE(answer.has_value());
    ASSERT_FALSE(answer->Ok());
    EXPECT_EQ(answer->failure->kind, FailureKind::Other);
    EXPECT_NE(answer->failure->message.find("not initialised"), std::string::npos);

    tap->Account().Init(Config());
    answer.reset();
    tap->Account().GetCurrentUser([&](auto a) { answer = a; });
    Elapse(299ms, *tap);
    EXPECT_FALSE(answer.has_value());
    Elapse(1ms, *tap);
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->Ok());
    EXPECT_FALSE(answer->value.has_value());
    EXPECT_EQ(answer->arrival, clock->Now());
}

TEST_F(TapTapSdkTest, StoredUserOutcomes) {
    struct Case {
        sdk::StoredUserOutcome outcome;
        bool ok;
        bool present;
    };
    for (Case c : {Case{sdk::StoredUserOutcome::Absent, true, false}, Case{sdk::StoredUserOutcome::Present, true, true},
                   Case{sdk::StoredUserOutcome::Error, false, false}}) {
        AccountScript script;
        script.storedUser = c.outcome;
        script.openId = "open-7";
        auto tap = Make(script);
        tap->Account().Init(Config());
        std::optional<Answer<std::optional<TapUser>>> answer;
        tap->Account().GetCurrentUser([&](auto a) { answer = a; });
        Elapse(300ms, *tap);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->Ok(), c.ok);
        EXPECT_EQ(answer->value.has_value(), c.present);
        if (c.present) {
            EXPECT_EQ(answer->value->openId, "open-7");
        }
    }
}

TEST_F(TapTapSdkTest, LoginOutcomesAndTheSessionTheyLeave) {
    struct Case {
        sdk::LoginOutcome outcome;
        std::optional<FailureKind> failure;
        bool signedIn;
    };
    for (Case c : {Case{sdk::LoginOutcome::Success, std::nullopt, true},
                   Case{sdk::LoginOutcome::SdkError, FailureKind::Sdk, false},
                   Case{sdk::LoginOutcome::OtherError, FailureKind::Other, false}}) {
        AccountScript script;
        script.login = c.outcome;
        script.loginCode = 80081;
        script.loginMessage = "cancelled";
        auto tap = Make(script);
        tap->Account().Init(Config());
        std::optional<Answer<TapUser>> answer;
        tap->Account().Login({"public_profile"}, [&](auto a) { answer = a; });
        EXPECT_FALSE(tap->Account().IsSignedIn()) << "signed in before the answer";
        Elapse(300ms, *tap);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->failure.has_value(), c.failure.has_value());
        if (c.failure) {
            EXPECT_EQ(answer->failure->kind, *c.failure);
            EXPECT_EQ(answer->failure->message, "cancelled");
            EXPECT_EQ(answer->failure->code, *c.failure == FailureKind::Sdk ? 80081 : 0);
        }
        EXPECT_EQ(tap->Account().IsSignedIn(), c.signedIn);
        tap->Account().Logout();
        Elapse(300ms, *tap);
        EXPECT_FALSE(tap->Account().IsSignedIn());
    }
}

TEST_F(TapTapSdkTest, ProfileOutcomes) {
    struct Case {
        sdk::ProfileOutcome outcome;
        bool ok;
        const char* openId;
    };
    for (Case c : {Case{sdk::ProfileOutcome::Ok, true, "open-9"}, Case{sdk::ProfileOutcome::EmptyOpenId, true, ""},
                   Case{sdk::ProfileOutcome::Error, false, ""}}) {
        AccountScript script;
        script.storedUser = sdk::StoredUserOutcome::Present;
        script.openId = "open-9";
        script.profile = c.outcome;
        auto tap = Make(script);
        tap->Account().Init(Config());
        std::optional<Answer<TapProfile>> answer;
        tap->Account().FetchProfile([&](auto a) { answer = a; });
        Elapse(300ms, *tap);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->Ok(), c.ok);
        EXPECT_EQ(answer->value.openId, c.openId);
    }
}

TEST_F(TapTapSdkTest, KitResultsFollowTheScript) {
    AccountScript script;
    script.kit = {{1050, "early", 100ms, sdk::KitTrigger::Init},
                  {500, std::nullopt, 200ms, sdk::KitTrigger::Startup},
                  {500, "again", 200ms, sdk::KitTrigger::Startup},
                  {1030, "later", 1000ms, sdk::KitTrigger::Startup}};
    auto tap = Make(script);
    std::vector<std::pair<int, std::optional<std::string>>> results;
    EXPECT_THROW(tap->Kit().Startup("open", TapUserFlag::No), std::logic_error);
    tap->Kit().Init({"client-1", SwitchAccountButton::Hidden},
                    [&](const KitResult& r) { results.emplace_back(r.code, r.message); });
    Elapse(100ms, *tap);
    ASSERT_EQ(results.size(), 1u) << "a result before start-up";
    tap->Kit().Startup("open", TapUserFlag::No);
    Elapse(200ms, *tap);
    EXPECT_EQ(results, (std::vector<std::pair<int, std::optional<std::string>>>{
                           {1050, "early"}, {500, std::nullopt}, {500, "again"}}));
    tap->Kit().Exit();
    Elapse(1000ms, *tap);
    EXPECT_EQ(results.size(), 3u) << "exit drops the results on their way";
}

TEST_F(TapTapSdkTest, AKitWithoutResultsAndAStartThatFails) {
    AccountScript script;
    script.kit.clear();
    script.startup = sdk::StartupOutcome::Error;
    script.startupError = "kit offline";
    auto tap = Make(script);
    int results = 0;
    tap->Kit().Init({"client-1", SwitchAccountButton::Hidden}, [&](const KitResult&) { ++results; });
    try {
        tap->Kit().Startup("open", TapUserFlag::No);
        FAIL() << "no error";
    } catch (const TapError& e) {
        EXPECT_EQ(e.Message(), "kit offline");
    }
    Elapse(10000ms, *tap);
    EXPECT_EQ(results, 0);
}

TEST_F(TapTapSdkTest, RecordsCallsWithoutTheToken) {
    auto tap = Make({});
    tap->Account().Init(Config());
    tap->Kit().Init({"client-1", SwitchAccountButton::Hidden}, nullptr);
    tap->Kit().SetGameId("client-1");
    tap->Account().Login({"public_profile"}, nullptr);
    tap->Kit().Startup("open-1", TapUserFlag::No);
    EXPECT_EQ(tap->Calls(), (std::vector<std::string>{"Init clientId=client-1 serverUrl=https://account.test region=CN",
                                                      "AntiAddiction.Init gameId=client-1 switchAccount=hidden",
                                                      "AntiAddiction.SetGameId client-1", "Login public_profile",
                                                      "AntiAddiction.Startup open-1 tapUser=false"}));
    EXPECT_EQ(tap->Account().Config()->clientToken, "token-must-stay-hidden");
}

TEST_F(TapTapSdkTest, WorkerDeliveryAnswersOnAnotherThread) {
    AccountScript script;
    script.delay = 0ms;
    TapTapSdk tap(script, Delivery::WorkerThread, clock);
    tap.Account().Init(Config());
    std::thread::id answeredOn;
    tap.Account().GetCurrentUser([&](auto) { answeredOn = std::this_thread::get_id(); });
    tap.WaitIdle();
    EXPECT_NE(answeredOn, std::thread::id());
    EXPECT_NE(answeredOn, std::this_thread::get_id());
}

} // namespace
