/*
 * Boots the game's launch scene inside a test and gives the test means to watch and steer it.
 * Start points the process-wide settings at a data directory and profile and then loads the scene;
 * frames run by the test move the flow on, while Procedure, BoxText and Click read the state and
 * press buttons. Since those settings outlive a test, the destructor puts them back, and Restart
 * must come before another Start in the same test.
 */
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/assets/asset_package_system.h"
#include "engine/prefs/preferences.h"
#include "engine/scene_loader.h"
#include "engine/settings/settings_assets.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/procedure_component.h"
#include "framework/type_names.h"
#include "framework/ui/ui_component.h"
#include "game/flow/fatal_error.h"
#include "game/game_types.h"
#include "game/screens/page_message.h"
#include "game/state/saved_state.h"
#include "game_services/game_entry.h"
#include "platform_services/adverts/topon_ad_helper.h"
#include "platform_services/loop_clock_services.h"
#include "sdk/common/profiles.h"
#include "sdk/taptap/tap_tap_sdk.h"
#include "sdk/topon/topon_sdk.h"
#include "tests/support/framework_fixture.h"
#include "tests/support/shipped_package.h"
#include "tests/support/temp_dir.h"

namespace flowtest {

using TamsuFramework::Runtime::Component::UIComponent;
using testsupport::ShippedAssets;

// The real first scene and flow, the stand-ins answering by the loop's clock.
class FlowTest : public testsupport::FrameworkTest {
protected:
    // Over the shipped package unless a test gives a package of its own.
    void Start(const char* profile, const std::filesystem::path& assets = ShippedAssets()) {
        engine::Preferences::SetDataDirectory(dataDir.Path());
        engine::SettingsAssets::SetRoot(assets);
        sdk::Profiles::SetActive(sdk::Profiles::Load(profile));
        RegisterGameTypes();
        UIComponent::ResetForTests();
        SavedState::ResetForTests();
        ResetFatalErrorForTests();
        ToponAdHelper::ResetForTests();
        runtime->GetService<engine::AssetPackageSystem>().SetPackageRoot(assets);
        InstallLoopClockServices(*runtime);
        // Comes last: the scene's behaviours need the types registered and the profile, asset
        // roots and services in place.
        engine::SceneLoader::LoadFile(Scenes(), assets / "scenes" / "Launch.json", engine::SceneLoadMode::Single);
    }
    ~FlowTest() override {
        // The runtime goes first, while the SDKs and data directory it ran with are still set. The
        // directory itself is a member, so it outlives this body.
        runtime.reset();
        sdk::taptap::TapTapSdk::SetCurrent(nullptr);
        sdk::topon::ToponSdk::SetCurrent(nullptr);
        sdk::Profiles::SetActive(sdk::Profiles::BuiltIn("accept"));
        UIComponent::ResetForTests();
        GameEntry::ResetForTests();
        engine::Preferences::SetDataDirectory({});
    }

    // A fresh engine and framework for the next case of a table.
    void Restart() {
        // The new engine is built before the assignment destroys the old one. The data directory
        // is kept, so files saved by one case are still there for the next.
        runtime = std::make_unique<engine::Runtime>();
        GameEntry::ResetForTests();
        core::CoreEntry::Shutdown();
        TamsuFramework::Runtime::GameEntry::ResetForTests();
        // Cleared last, so lines logged while the old engine went down don't count for the next
        // case.
        log.Clear();
    }

    std::string Procedure() {
        ProcedureState* current = GameEntry::Procedure().CurrentProcedure();
        // typeid of the dereferenced pointer gives the running procedure's own type, not the base.
        return current != nullptr ? TamsuFramework::ShortTypeName(typeid(*current)) : "";
    }
    // Returns "" for a missing or hidden box and also for a widget that isn't there, so a test
    // expecting "" can't tell these apart.
    std::string BoxText(const char* widget) {
        PageMessage* page = GameEntry::UI().GetPanel<PageMessage>(false);
        if (page == nullptr || !page->GetObject().ActiveSelf()) {
            return "";
        }
        // Depth first. A std::function, because the lambda has to call itself by name.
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

    // Clicks the first active button of that name; false when there is none.
    bool Click(const char* name) {
        for (engine::Button* button : Scenes().FindAll<engine::Button>(engine::Inactive::Exclude)) {
            if (button->GetObject().Name() == name) {
                button->Click();
                return true;
            }
        }
        return false;
    }

    testsupport::TempDir dataDir;
};

} // namespace flowtest
