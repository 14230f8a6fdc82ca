/*
 * Runs the launch from the first scene to its end under different sign-in outcomes: accepted,
 * failed, cancelled, refused, never answered, or stopped earlier by a bad procedure list. Each
 * test picks a profile through Start, lets time pass, and then checks the current procedure, the
 * box, the log and the quit or fatal state together. Anything that must be in place beforehand,
 * such as a damaged save, is written before Start, and changes to the scene are made before the
 * first frame.
 */
#include <cstdlib>
#include <fstream>

#include "engine/assets/asset_package_system.h"
#include "engine/prefs/preferences.h"
#include "engine/scene_loader.h"
#include "engine/settings/settings_assets.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/event_component.h"
#include "framework/procedure_component.h"
#include "framework/type_names.h"
#include "framework/ui/ui_component.h"
#include "game/flow/fatal_error.h"
#include "game/game_types.h"
#include "game/screens/page_message.h"
#include "game/state/player_data.h"
#include "game/state/saved_state.h"
#include "game_services/game_entry.h"
#include "platform_services/account/anti_addiction_success_args.h"
#include "platform_services/adverts/topon_ad_helper.h"
#include "platform_services/loop_clock_services.h"
#include "sdk/common/profiles.h"
#include "sdk/taptap/tap_tap_sdk.h"
#include "sdk/topon/topon_sdk.h"
#include "engine/frame/headless_backend.h"
#include "engine/render/viewport.h"
#include "engine/ui/text.h"
#include "framework/procedure_types.h"
#include "game/flow/procedure_login.h"
#include "tests/support/artifact_dir.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/support/framework_fixture.h"
#include "tests/support/shipped_package.h"
#include "tests/support/temp_dir.h"

using TamsuFramework::Runtime::Component::UIComponent;

namespace {

using testsupport::ShippedAssets;

using SignInFlowTest = flowtest::FlowTest;

TEST_F(SignInFlowTest, FailuresShowTheirBoxLogTheirLineAndQuitOnConfirmation) {
    struct Case {
        const char* profile;
        const char* title;
        const char* text;
        const char* line;
    };
    // Title, text and log line are separate strings that don't follow from each other: in the
    // first row the box writes 登录 and the log 登陆, so one can't be used to check the other.
    for (Case c :
         {Case{"fail", "登录失败", "登录失败!", "登陆失败!"}, Case{"cancel", "登陆取消", "登陆被取消!", "登陆取消!"},
          Case{"refuse", "认证失败", "实名认证失败!", "实名认证失败!"}}) {
        SCOPED_TRACE(c.profile);
        // Each case needs its own engine, since the quit requested at the end of one would
        // otherwise still be set when the next checks that none is.
        Restart();
        Start(c.profile);
        RunSeconds(5);
        EXPECT_EQ(Procedure(), "ProcedureLogin");
        EXPECT_EQ(BoxText("Tex_Title"), c.title);
        EXPECT_EQ(BoxText("Tex_SingleMessage"), c.text);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.line));
        EXPECT_FALSE(SavedState::IsLoaded());
        // The box alone must not end the run; the quit waits for the button.
        EXPECT_FALSE(runtime->GetApplication().IsQuitRequested());
        ASSERT_TRUE(Scenes().FindObject("Btn_Ok") != nullptr);
        engine::Button* ok = Scenes().FindObject("Btn_Ok")->GetBehaviour<engine::Button>();
        ASSERT_NE(ok, nullptr);
        ok->Click();
        EXPECT_TRUE(runtime->GetApplication().IsQuitRequested());
    }
}

TEST_F(SignInFlowTest, AcceptanceLoadsThenEntersTheGameAndLaterOutcomesChangeNothing) {
    Start("accept");
    RunSeconds(5);
    EXPECT_EQ(Procedure(), "ProcedureGame");
    EXPECT_TRUE(SavedState::IsLoaded());
    const auto& entries = log.Entries();
    // Index of the first log entry containing the text, or -1 when there is none.
    auto at = [&](const std::string& text) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].text.find(text) != std::string::npos) {
                return static_cast<long>(i);
            }
        }
        return -1L;
    };
    // Needed for the order check below it: a missing line gives -1, which would count as earlier
    // than any real entry.
    EXPECT_GE(at("实名认证成功!"), 0);
    EXPECT_LT(at("实名认证成功!"), at("进入 Game流程")) << "logged before the main game is entered";

    // A repeated acceptance after the game was reached loads nothing again.
    PlayerData::Instance().xiuwei = 777;
    // 777 was set in memory only, so a second load of the saved state would replace it and show up
    // here.
    GameEntry::Event().FireNow(nullptr, AntiAddictionSuccessArgs::Create());
    RunFrames(2);
    EXPECT_EQ(PlayerData::Instance().xiuwei, 777);
    EXPECT_EQ(Procedure(), "ProcedureGame");
}

TEST_F(SignInFlowTest, ADamagedSaveIsNamedAndNothingIsWrittenOverIt) {
    {
        // Written before Start and in a block of its own, so this store is gone before the game
        // opens the same file. The healthy level beside the broken entry shows that the rest of
        // the save is left alone too.
        engine::PreferenceStore store(dataDir.Path() / engine::Preferences::FileName);
        store.SetString("BuildData", "{broken");
        store.SetInt("level", 33);
        store.Save();
    }
    Start("accept");
    RunSeconds(12);
    EXPECT_EQ(Procedure(), "ProcedureLogin");
    EXPECT_NE(BoxText("Tex_SingleMessage").find("BuildData"), std::string::npos) << BoxText("Tex_SingleMessage");
    EXPECT_TRUE(FatalErrorReported());
    // Ends the engine before the file is read, so that a save made on the way out would be caught
    // as well. The fixture's destructor resets the pointer again, which does nothing.
    runtime.reset();
    engine::PreferenceStore store(dataDir.Path() / engine::Preferences::FileName);
    EXPECT_EQ(store.GetString("BuildData"), "{broken");
    EXPECT_EQ(store.GetInt("level"), 33);
}

// A sign-in that never answers: the title screen says it is signing in,
// after 30 s the sign-in ends as failed with its box, and an answer that
// comes later changes nothing.
TEST_F(SignInFlowTest, ASignInWithoutAnswerFailsAfterThirtySecondsAndALateAnswerIsIgnored) {
    testsupport::TempDir profiles;
    const auto silent = profiles.Path() / "silent.json";
    // The temporary stream closes at the end of this statement, so the file is complete when Start
    // loads it. The profile is given by path here, not by name.
    std::ofstream(silent) << R"({"account": {"kit": []}})";
    Start(silent.c_str());
    RunSeconds(3);
    engine::SceneObject* launchScreen = Scenes().FindObject(ProcedureLogin::LaunchScreenName);
    ASSERT_NE(launchScreen, nullptr);
    EXPECT_TRUE(launchScreen->ActiveInHierarchy());
    engine::SceneObject* status = launchScreen->Find("Tex_Status");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetBehaviour<engine::Text>()->GetText(), "登录中…");

    // What the player sees while waiting: the title art on the backdrop.
    engine::HeadlessBackend headless;
    const auto shot = testsupport::ArtifactDir() / "launch_signing_in.png";
    ASSERT_TRUE(headless.SaveScreenshot(*runtime, shot));
    const engine::Viewport viewport = engine::Viewport::Fit(headless.Width(), headless.Height());
    // Takes a point in canvas units and maps it through the same fit as the window, so the checks
    // below don't depend on the picture's size in pixels.
    auto pixel = [&](engine::Vec2 canvas) {
        const engine::Vec2 at = viewport.ToScreen(canvas);
        return engine::HeadlessBackend::ReadPixel(headless.Surface(), static_cast<int>(at.x), static_cast<int>(at.y));
    };
    const engine::Color plaque = pixel({-200, 610});
    // A margin between channels, not a fixed colour: grey or black has red equal to green and
    // fails.
    EXPECT_GT(plaque.r, plaque.g + 0.15f) << "the red title plaque";
    const engine::Color sky = pixel({0, 900});
    // An empty black window would give 0 here.
    EXPECT_GT(sky.g + sky.b, 0.15f) << "the backdrop, not an empty window";

    // Two samples 0.6 s apart have to differ; the direction of the change doesn't matter.
    const float alpha = status->GetBehaviour<engine::Text>()->DrawColor().a;
    RunSeconds(0.6);
    EXPECT_NE(status->GetBehaviour<engine::Text>()->DrawColor().a, alpha) << "the line breathes";

    // With the limit at 30 s, the time so far is 3 + 0.6 + 25 = 28.6 s, just short of it. The 3 s
    // that follow bring it to 31.6 s, past the limit.
    RunSeconds(ProcedureLogin::SignInTimeoutSeconds - 5);
    EXPECT_EQ(BoxText("Tex_Title"), "") << "still waiting before 30 s";
    RunSeconds(3);
    EXPECT_EQ(Procedure(), "ProcedureLogin");
    EXPECT_EQ(BoxText("Tex_Title"), "登录失败");
    EXPECT_EQ(BoxText("Tex_SingleMessage"), "登录失败!");
    EXPECT_TRUE(FatalErrorReported()) << "the run ends with status 1";
    // The pointer found at the start is still used here, so the title screen has to be hidden and
    // not destroyed.
    EXPECT_FALSE(status->ActiveInHierarchy()) << "no longer signing in";

    // Sent by hand in place of the sign-in service, after the failure has been settled.
    GameEntry::Event().FireNow(nullptr, AntiAddictionSuccessArgs::Create());
    RunFrames(3);
    EXPECT_FALSE(SavedState::IsLoaded()) << "the late answer is ignored";
    EXPECT_EQ(Procedure(), "ProcedureLogin");
}

TEST_F(SignInFlowTest, TheTitleScreenGivesWayToTheGame) {
    Start("accept");
    RunSeconds(5);
    ASSERT_EQ(Procedure(), "ProcedureGame");
    // The screen is still looked up by name after the game is entered: it stays in the scene,
    // inactive.
    EXPECT_FALSE(Scenes().FindObject(ProcedureLogin::LaunchScreenName)->ActiveInHierarchy());
}

// A first scene whose procedure list cannot start is a launch failure with
// its box, not a blank window.
TEST_F(SignInFlowTest, AProcedureListThatCannotStartFailsTheLaunch) {
    struct Case {
        std::vector<std::string> names;
        const char* entrance;
        const char* logged;
        const char* shown;
    };
    // Two ways to break the list: a name that matches no procedure type, and a list whose names
    // are fine but which lacks the entrance. Each gives two log lines, the framework's own and the
    // one worded for the player.
    const Case cases[] = {
        {{"ProcedureLaunch", "ProcedureLogn", "ProcedureGame"},
         "ProcedureLaunch",
         "Can not find procedure type 'ProcedureLogn'.",
         "没有名为 ProcedureLogn 的流程。"},
        {{"ProcedureLogin", "ProcedureGame"},
         "ProcedureLaunch",
         "Entrance procedure is invalid.",
         "入口流程 ProcedureLaunch 不在流程列表中。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        Restart();
        Start("accept");
        auto* procedures =
            Scenes().FindObject("Procedure")->GetBehaviour<TamsuFramework::Runtime::ProcedureComponent>();
        // Replaces the names after the scene is loaded but before a frame has run, so the
        // component starts from these.
        procedures->SetProcedureTypeNames(c.names, c.entrance);
        RunFrames(5);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("启动失败: ") + c.shown));
        EXPECT_TRUE(FatalErrorReported());
        // Requested without a click, unlike the sign-in boxes, which wait for their button.
        EXPECT_TRUE(runtime->GetApplication().IsQuitRequested());
    }
}

} // namespace
