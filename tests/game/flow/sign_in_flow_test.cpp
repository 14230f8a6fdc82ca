#include <cstdlib>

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
#include "tests/support/framework_fixture.h"
#include "tests/support/shipped_package.h"
#include "tests/support/temp_dir.h"

using TamsuFramework::Runtime::Component::UIComponent;

namespace {

using testsupport::ShippedAssets;

// The real first scene and flow, the stand-ins answering by the loop's clock.
class SignInFlowTest : public testsupport::FrameworkTest {
protected:
    void Start(const char* profile) {
        engine::Preferences::SetDataDirectory(dataDir.Path());
        engine::SettingsAssets::SetRoot(ShippedAssets());
        sdk::Profiles::SetActive(sdk::Profiles::Load(profile));
        RegisterGameTypes();
        UIComponent::ResetForTests();
        SavedState::ResetForTests();
        ResetFatalErrorForTests();
        ToponAdHelper::ResetForTests();
        runtime->GetService<engine::AssetPackageSystem>().SetPackageRoot(ShippedAssets());
        InstallLoopClockServices(*runtime);
        engine::SceneLoader::LoadFile(Scenes(), ShippedAssets() / "scenes" / "Launch.json",
                                      engine::SceneLoadMode::Single);
    }
    ~SignInFlowTest() override {
        runtime.reset();
        sdk::taptap::TapTapSdk::SetCurrent(nullptr);
        sdk::topon::ToponSdk::SetCurrent(nullptr);
        sdk::Profiles::SetActive(sdk::Profiles::BuiltIn("accept"));
        UIComponent::ResetForTests();
        GameEntry::ResetForTests();
        engine::Preferences::SetDataDirectory({});
    }

    std::string Procedure() {
        ProcedureState* current = GameEntry::Procedure().CurrentProcedure();
        return current != nullptr ? TamsuFramework::ShortTypeName(typeid(*current)) : "";
    }
    std::string BoxText(const char* widget) {
        PageMessage* page = GameEntry::UI().GetPanel<PageMessage>(false);
        if (page == nullptr || !page->GetObject().ActiveSelf()) {
            return "";
        }
        std::function<engine::Text*(engine::SceneObject&)> find = [&](engine::SceneObject& o) -> engine::Text* {
            if (o.Name() == widget) {
                return o.GetBehaviour<engine::Text>();
            }
            for (std::size_t i = 0; i < o.ChildCount(); ++i) {
                if (engine::Text* t = find(*o.Child(i))) {
                    return t;
                }
            }
            return nullptr;
        };
        engine::Text* text = find(page->GetObject());
        return text != nullptr ? text->GetText() : "";
    }

    testsupport::TempDir dataDir;
};

TEST_F(SignInFlowTest, FailuresShowTheirBoxLogTheirLineAndQuitOnConfirmation) {
    struct Case {
        const char* profile;
        const char* title;
        const char* text;
        const char* line;
    };
    for (Case c :
         {Case{"fail", "登录失败", "登录失败!", "登陆失败!"}, Case{"cancel", "登陆取消", "登陆被取消!", "登陆取消!"},
          Case{"refuse", "认证失败", "实名认证失败!", "实名认证失败!"}}) {
        SCOPED_TRACE(c.profile);
        runtime = std::make_unique<engine::Runtime>();
        GameEntry::ResetForTests();
        core::CoreEntry::Shutdown();
        TamsuFramework::Runtime::GameEntry::ResetForTests();
        log.Clear();
        Start(c.profile);
        RunSeconds(5);
        EXPECT_EQ(Procedure(), "ProcedureLogin");
        EXPECT_EQ(BoxText("Tex_Title"), c.title);
        EXPECT_EQ(BoxText("Tex_SingleMessage"), c.text);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.line));
        EXPECT_FALSE(SavedState::IsLoaded());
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
    auto at = [&](const std::string& text) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].text.find(text) != std::string::npos) {
                return static_cast<long>(i);
            }
        }
        return -1L;
    };
    EXPECT_GE(at("实名认证成功!"), 0);
    EXPECT_LT(at("实名认证成功!"), at("进入 Game流程")) << "logged before the main game is entered";

    // A repeated acceptance after the game was reached loads nothing again.
    PlayerData::Instance().xiuwei = 777;
    GameEntry::Event().FireNow(nullptr, AntiAddictionSuccessArgs::Create());
    RunFrames(2);
    EXPECT_EQ(PlayerData::Instance().xiuwei, 777);
    EXPECT_EQ(Procedure(), "ProcedureGame");
}

TEST_F(SignInFlowTest, ADamagedSaveIsNamedAndNothingIsWrittenOverIt) {
    {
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
    runtime.reset();
    engine::PreferenceStore store(dataDir.Path() / engine::Preferences::FileName);
    EXPECT_EQ(store.GetString("BuildData"), "{broken");
    EXPECT_EQ(store.GetInt("level"), 33);
}

} // namespace
