/*
 * Runs TapTapLoginHelper against a scripted SDK object and checks the events, log lines and SDK
 * calls that result. A test fills an AccountScript, Install makes an SDK with that script the
 * current one, and after Init and LoginAsync the test pumps SDK answers and main-loop frames in
 * turn. The fixture subscribes one SignInProbe to the sign-in events, and the probe records what
 * arrived. Install has to come before Init, and a test that installs several scripts must clear
 * the old records itself, since probe and log last for the whole test.
 */
#include "platform_services/account/tap_tap_login_helper.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/settings/settings_error.h"
#include "platform_services/account/anti_addiction_failed_args.h"
#include "platform_services/account/anti_addiction_success_args.h"
#include "platform_services/account/tap_tap_login_cancel_args.h"
#include "platform_services/account/tap_tap_login_failed_args.h"
#include "platform_services/account/tap_tap_login_success_args.h"
#include "sdk/taptap/tap_tap_sdk.h"
#include "tests/platform_services/platform_test.h"

namespace {

using namespace std::chrono_literals;
using core::EventHandler;
using sdk::AccountScript;
using sdk::taptap::TapTapSdk;

// Hears the five sign-in events; each entry notes the log line written
// just before it, and the thread it ran on.
struct SignInProbe {
    // Must be set before the first event arrives, because Note reads through it; the fixture does
    // so before it subscribes.
    engine::LogCapture* log = nullptr;
    // The three lists grow together, so the same index describes one event. Clearing only some of
    // them breaks that match, which is harmless just where the uncleared list is not read.
    std::vector<std::string> seen;
    std::vector<std::string> lineBefore;
    std::vector<std::thread::id> threads;

    void Note(const char* name) {
        seen.emplace_back(name);
        auto entries = log->Entries();
        // With nothing logged yet, an empty text is recorded, since back() on an empty vector is
        // undefined.
        lineBefore.push_back(entries.empty() ? "" : entries.back().text);
        threads.push_back(std::this_thread::get_id());
    }
    void OnAntiAddictionSuccess(void*, AntiAddictionSuccessArgs&) { Note("AntiAddictionSuccess"); }
    void OnAntiAddictionFailed(void*, AntiAddictionFailedArgs&) { Note("AntiAddictionFailed"); }
    void OnLoginSuccess(void*, TapTapLoginSuccessArgs&) { Note("LoginSuccess"); }
    void OnLoginFailed(void*, TapTapLoginFailedArgs&) { Note("LoginFailed"); }
    void OnLoginCancel(void*, TapTapLoginCancelArgs&) { Note("LoginCancel"); }
};

// A coroutine's parameters live in its frame; a lambda's captures would not.
engine::Task<> AwaitSignIn(std::optional<std::optional<sdk::taptap::TapProfile>>& result) {
    // The outer optional is filled only when LoginAsync returns. Empty outside means unfinished or
    // thrown; filled outside but empty inside means the sign-in ended without a profile.
    result = co_await TapTapLoginHelper::LoginAsync();
}

class TapTapLoginHelperTest : public testsupport::PlatformTest {
protected:
    TapTapLoginHelperTest() {
        probe.log = &log;
        // The handlers hold the address of probe, so it has to stay in place while subscribed; as
        // a fixture member it does.
        events->Subscribe(AntiAddictionSuccessArgs::EventId(),
                          EventHandler::Bind<&SignInProbe::OnAntiAddictionSuccess>(&probe));
        events->Subscribe(AntiAddictionFailedArgs::EventId(),
                          EventHandler::Bind<&SignInProbe::OnAntiAddictionFailed>(&probe));
        events->Subscribe(TapTapLoginSuccessArgs::EventId(), EventHandler::Bind<&SignInProbe::OnLoginSuccess>(&probe));
        events->Subscribe(TapTapLoginFailedArgs::EventId(), EventHandler::Bind<&SignInProbe::OnLoginFailed>(&probe));
        events->Subscribe(TapTapLoginCancelArgs::EventId(), EventHandler::Bind<&SignInProbe::OnLoginCancel>(&probe));
    }
    // The current SDK is shared by the whole process, so it is cleared to keep this test's script
    // from reaching the next one.
    ~TapTapLoginHelperTest() override { TapTapSdk::SetCurrent(nullptr); }

    // Answers at once, as the test pumps them.
    std::shared_ptr<TapTapSdk> Install(AccountScript script, sdk::Delivery delivery = sdk::Delivery::Synchronous) {
        // With no delay, answers are due without moving the clock, so Pump only has to call
        // RunDue. This also overrides any delay a test put in its script.
        script.delay = 0ms;
        for (sdk::KitAnswer& answer : script.kit) {
            answer.delay = 0ms;
        }
        // The script is moved into the SDK object here, so a test has to finish filling it before
        // it calls Install.
        tap = std::make_shared<TapTapSdk>(std::move(script), delivery, clock);
        TapTapSdk::SetCurrent(tap);
        return tap;
    }
    // RunDue delivers the SDK's answers and the frame lets the main loop act on them. One answer
    // can lead to the next SDK call, as login leads to the profile and the profile to the kit's
    // start, so the pair is repeated.
    void Pump() {
        for (int i = 0; i < 8; ++i) {
            tap->RunDue();
            RunFrames(1);
        }
    }
    // Keeps only error lines, in order, so that tests can compare the full list without the
    // information lines getting in the way.
    std::vector<std::string> Errors() const {
        std::vector<std::string> lines;
        for (const engine::LogEntry& entry : log.Entries()) {
            if (entry.level == engine::LogLevel::Error) {
                lines.push_back(entry.text);
            }
        }
        return lines;
    }

    SignInProbe probe;
    std::shared_ptr<TapTapSdk> tap;
};

// Codes 500 and 1050 are accepted and the other listed ones refused, with 0 and -1 among them. A
// missing message and an empty one both leave nothing after "error Message: ".
TEST_F(TapTapLoginHelperTest, KitCodesAcceptOrRefuseAfterTheCodeLine) {
    struct Case {
        int code;
        std::optional<std::string> message;
        const char* event;
        const char* line;
    };
    const Case cases[] = {
        {500, "ok", "AntiAddictionSuccess", "code: 500 error Message: ok"},
        {1050, "time limit", "AntiAddictionSuccess", "code: 1050 error Message: time limit"},
        {1000, "exited", "AntiAddictionFailed", "code: 1000 error Message: exited"},
        {1001, "switch", "AntiAddictionFailed", "code: 1001 error Message: switch"},
        {1030, "period", "AntiAddictionFailed", "code: 1030 error Message: period"},
        {9002, "real name", "AntiAddictionFailed", "code: 9002 error Message: real name"},
        {0, std::nullopt, "AntiAddictionFailed", "code: 0 error Message: "},
        {-1, "", "AntiAddictionFailed", "code: -1 error Message: "},
    };
    for (const Case& c : cases) {
        AccountScript script;
        // Sent right after set-up: a result before any start-up is handled too.
        script.kit = {{c.code, c.message, 0ms, sdk::KitTrigger::Init}};
        Install(script);
        // The probe outlives each case, and the checks below compare whole lists, so entries of
        // the previous case would make them fail.
        probe.seen.clear();
        probe.lineBefore.clear();
        TapTapLoginHelper::Init();
        // This frame runs before any RunDue, so no event may have been seen yet; Pump then
        // delivers the result.
        RunFrames(1);
        EXPECT_TRUE(probe.seen.empty()) << "fired on the SDK's call, not on the main loop";
        Pump();
        EXPECT_EQ(probe.seen, std::vector<std::string>{c.event}) << c.code;
        // For code 1030 with "period", the last line in the log when the handler runs must be
        // "code: 1030 error Message: period". The list has one entry, so a second event would fail
        // the check as well.
        EXPECT_EQ(probe.lineBefore, std::vector<std::string>{c.line}) << c.code;
    }
}

TEST_F(TapTapLoginHelperTest, RepeatedKitResultsEachFire) {
    AccountScript script;
    // A stored user skips the login step and its LoginSuccess event, so the list below holds kit
    // results alone. Code 500 comes twice and must fire both times.
    script.storedUser = sdk::StoredUserOutcome::Present;
    script.kit = {{500, "a"}, {1030, "b"}, {500, "c"}};
    Install(script);
    TapTapLoginHelper::Init();
    TapTapLoginHelper::LoginAsync().Forget();
    Pump();
    EXPECT_EQ(probe.seen,
              (std::vector<std::string>{"AntiAddictionSuccess", "AntiAddictionFailed", "AntiAddictionSuccess"}));
}

TEST_F(TapTapLoginHelperTest, SignInPaths) {
    // One scripted sign-in: the exact events and error lines in order, then which SDK calls must
    // have been made. The events list must not be empty, because its last entry decides whether a
    // profile is expected.
    struct Case {
        const char* name;
        std::function<void(AccountScript&)> script;
        std::vector<std::string> events;
        std::vector<std::string> errors;
        bool loginCalled;
        bool profileFetched;
        bool checkStarted;
    };
    const Case cases[] = {
        {"stored user",
         [](AccountScript& s) { s.storedUser = sdk::StoredUserOutcome::Present; },
         {"AntiAddictionSuccess"},
         {},
         false,
         true,
         true},
        {"fresh sign-in", [](AccountScript&) {}, {"LoginSuccess", "AntiAddictionSuccess"}, {}, true, true, true},
        {"cancelled",
         [](AccountScript& s) {
             s.login = sdk::LoginOutcome::SdkError;
             // This code ends in LoginCancel, while 500 in the next case ends in LoginFailed,
             // though both come as SDK errors. Both also log the code line first, which an error
             // of another kind does not.
             s.loginCode = 80081;
             s.loginMessage = "cancel";
         },
         {"LoginCancel"},
         {"encounter exception:80081 message:cancel", "登录取消"},
         true,
         false,
         false},
        {"another SDK code",
         [](AccountScript& s) {
             s.login = sdk::LoginOutcome::SdkError;
             // Here 500 is a login error and means failure; as a kit result the same number means
             // acceptance.
             s.loginCode = 500;
             s.loginMessage = "server error";
         },
         {"LoginFailed"},
         {"encounter exception:500 message:server error", "登录失败:server error"},
         true,
         false,
         false},
        {"not an SDK error",
         [](AccountScript& s) {
             s.login = sdk::LoginOutcome::OtherError;
             s.loginMessage = "network down";
         },
         {"LoginFailed"},
         {"登录失败:network down"},
         true,
         false,
         false},
        {"stored user unreadable",
         [](AccountScript& s) {
             // An unreadable stored user ends the sign-in. It does not fall back to a fresh login,
             // so loginCalled is false.
             s.storedUser = sdk::StoredUserOutcome::Error;
             s.storedUserError = "session broken";
         },
         {"LoginFailed"},
         {"登录失败:session broken"},
         false,
         false,
         false},
        {"profile fails",
         [](AccountScript& s) {
             // LoginSuccess fires before the profile is fetched, so a failure from here on is
             // reported after a success. Listeners must not take LoginSuccess as the end of the
             // sign-in.
             s.profile = sdk::ProfileOutcome::Error;
             s.profileError = "no profile";
         },
         {"LoginSuccess", "LoginFailed"},
         {"登录失败:no profile"},
         true,
         true,
         false},
        {"profile without open id",
         [](AccountScript& s) { s.profile = sdk::ProfileOutcome::EmptyOpenId; },
         {"LoginSuccess", "LoginFailed"},
         {"登录失败:the profile has no open id"},
         true,
         true,
         false},
        {"check start fails",
         [](AccountScript& s) {
             // The start call is made and recorded before it fails, so checkStarted is true
             // although the sign-in fails.
             s.startup = sdk::StartupOutcome::Error;
             s.startupError = "kit offline";
         },
         {"LoginSuccess", "LoginFailed"},
         {"登录失败:kit offline"},
         true,
         true,
         true},
    };
    for (const Case& c : cases) {
        AccountScript script;
        // Set before the case's own changes, so a case could still replace it. The start call and
        // the returned profile are both checked against this id.
        script.openId = "open-42";
        c.script(script);
        Install(script);
        probe.seen.clear();
        log.Clear();
        TapTapLoginHelper::Init();
        // Drops the calls made by Init, so the list read later belongs to the sign-in alone.
        tap->ClearCalls();
        // Declared before the task because the coroutine keeps a reference to it and writes to it
        // when it ends.
        std::optional<std::optional<sdk::taptap::TapProfile>> result;
        auto task = AwaitSignIn(result);
        Pump();
        ASSERT_TRUE(task.IsDone()) << c.name;
        ASSERT_TRUE(result.has_value()) << c.name;
        // AntiAddictionSuccess as the last event is the one ending that hands back a profile;
        // LoginSuccess alone is not enough.
        const bool signedIn = c.events.back() == "AntiAddictionSuccess";
        EXPECT_EQ(result->has_value(), signedIn) << c.name;
        if (signedIn) {
            EXPECT_EQ((*result)->openId, "open-42");
        }
        EXPECT_EQ(probe.seen, c.events) << c.name;
        EXPECT_EQ(Errors(), c.errors) << c.name;
        const auto calls = tap->Calls();
        // Compares whole recorded lines, so the arguments in the text are checked along with the
        // name of the call.
        auto called = [&](const std::string& line) {
            return std::find(calls.begin(), calls.end(), line) != calls.end();
        };
        EXPECT_TRUE(called("GetCurrentUser")) << c.name;
        EXPECT_EQ(called("Login public_profile"), c.loginCalled) << c.name;
        EXPECT_EQ(called("FetchProfile"), c.profileFetched) << c.name;
        // The line contains the open id, so this also shows that the id from the fetched profile
        // reached the kit.
        EXPECT_EQ(called("AntiAddiction.Startup open-42 tapUser=false"), c.checkStarted) << c.name;
    }
}

// An exception from a subscriber comes back into the sign-in and is treated like any other
// failure: the error is logged, LoginFailed follows, and the age check does not report.
TEST_F(TapTapLoginHelperTest, AFailingSuccessSubscriberFailsTheSignIn) {
    struct Thrower {
        void OnLoginSuccess(void*, TapTapLoginSuccessArgs&) { throw std::runtime_error("handler broke"); }
    } thrower;
    events->Subscribe(TapTapLoginSuccessArgs::EventId(), EventHandler::Bind<&Thrower::OnLoginSuccess>(&thrower));
    Install({});
    TapTapLoginHelper::Init();
    TapTapLoginHelper::LoginAsync().Forget();
    Pump();
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"LoginSuccess", "LoginFailed"}));
    EXPECT_EQ(Errors(), std::vector<std::string>{"登录失败:handler broke"});
    // The handler points at a local object while the event component belongs to the fixture, so it
    // must go before the test returns. The checks above use EXPECT, which carries on after a
    // failure, so this line is still reached.
    events->Unsubscribe(TapTapLoginSuccessArgs::EventId(), EventHandler::Bind<&Thrower::OnLoginSuccess>(&thrower));
}

TEST_F(TapTapLoginHelperTest, InitSetsUpTheKitThenTheAccountEveryTime) {
    Install({});
    TapTapLoginHelper::Init();
    TapTapLoginHelper::Init();
    // The kit is set up and given its game id before the account service. Nothing is skipped the
    // second time, so two Init calls must give this list twice.
    const std::vector<std::string> once{
        "AntiAddiction.Init gameId=xiuxian-standin-client switchAccount=hidden",
        "AntiAddiction.SetGameId xiuxian-standin-client",
        "Init clientId=xiuxian-standin-client serverUrl=https://account.xiuxian.invalid region=CN"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(tap->Calls(), twice);
    // The client token does not appear in the recorded Init line, so it is compared through the
    // configuration.
    const auto config = tap->Account().Config();
    EXPECT_EQ(config->clientToken, TapTapLoginHelper::Setting().ClientToken);
    // Each Init leaves one entry, the message that the settings were loaded.
    EXPECT_EQ(log.Entries().size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "TapTapSettings加载成功!"));
    TapTapLoginHelper::Logout();
    // The last two calls show the order of signing out: first the account, then the kit.
    EXPECT_EQ(tap->Calls().back(), "AntiAddiction.Exit");
    EXPECT_EQ(tap->Calls()[tap->Calls().size() - 2], "Logout");
}

TEST_F(TapTapLoginHelperTest, NoSettingValueReachesTheLog) {
    AccountScript script;
    // A failing login makes the helper write its error lines too, so the search covers more than
    // the output of set-up.
    script.login = sdk::LoginOutcome::SdkError;
    script.loginCode = 500;
    script.loginMessage = "server error";
    Install(script);
    TapTapLoginHelper::Init();
    TapTapLoginHelper::LoginAsync().Forget();
    Pump();
    const TapTapSettings& setting = TapTapLoginHelper::Setting();
    EXPECT_TRUE(setting.ServerSecret.empty());
    for (const engine::LogEntry& entry : log.Entries()) {
        for (const std::string& value : {setting.ClientID, setting.ClientToken, setting.ServerURL}) {
            EXPECT_EQ(entry.text.find(value), std::string::npos) << entry.text;
        }
    }
}

TEST_F(TapTapLoginHelperTest, MissingOrMalformedSettingsAreRaised) {
    // Switches to assets private to this test, which hold no TapTapSettings until WriteAsset adds
    // one.
    UsePrivateAssets();
    Install({});
    try {
        TapTapLoginHelper::Init();
        FAIL() << "no error";
    } catch (const engine::SettingsAssetMissing& e) {
        EXPECT_STREQ(e.what(), "未正确加载到TapTapSettings, 请在Resources文件夹下创建TapTapSettings并配置正确的参数!");
    }
    // Settings are read before any SDK call, so a missing file cannot leave the kit set up without
    // the account service.
    EXPECT_TRUE(tap->Calls().empty()) << "neither service is set up";

    // The earlier failure is not remembered: the next Init reads the asset again and now reports
    // the absent member by name.
    WriteAsset("TapTapSettings", R"({"ClientID": "a", "ClientToken": "b"})");
    try {
        TapTapLoginHelper::Init();
        FAIL() << "no error";
    } catch (const engine::SettingsError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("TapTapSettings.json: member 'ServerURL' is missing"), std::string::npos) << message;
    }
    WriteAsset("TapTapSettings", R"({"ClientID": "a", "ClientToken": "b", "ServerURL": "c"})");
    EXPECT_NO_THROW(TapTapLoginHelper::Init()) << "ServerSecret may be left out";
}

TEST_F(TapTapLoginHelperTest, AnswersFromTheSdkThreadAreHandledOnTheMainThread) {
    // Answers now come from a worker thread, so the helper has to pass them to the main loop
    // before it fires events.
    Install({}, sdk::Delivery::WorkerThread);
    TapTapLoginHelper::Init();
    auto task = TapTapLoginHelper::LoginAsync();
    // WaitIdle lets the worker finish what it has, and the frame handles the results, which may
    // start further SDK work. The loop stops at the two expected events or after ten rounds.
    for (int i = 0; i < 10 && probe.seen.size() < 2; ++i) {
        tap->WaitIdle();
        RunFrames(1);
    }
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"LoginSuccess", "AntiAddictionSuccess"}));
    // Frames run on the test's own thread, so each handler must have noted this same id.
    for (std::thread::id id : probe.threads) {
        EXPECT_EQ(id, std::this_thread::get_id());
    }
}

} // namespace
