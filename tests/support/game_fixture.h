#pragma once

#include <cstdlib>
#include <memory>

#include "engine/assets/asset_package_system.h"
#include "engine/behaviour_types.h"
#include "engine/prefs/preferences.h"
#include "engine/scene_loader.h"
#include "framework/resource/resource_component.h"
#include "framework/ui/ui_component.h"
#include "game_services/data_component.h"
#include "game_services/game_entry.h"
#include "tests/support/framework_fixture.h"
#include "tests/support/shipped_package.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

// The framework components of the first scene over the shipped asset
// package, the tables loaded, the services cached and a preference store
// of the test's own in a temporary folder.
class GameTest : public FrameworkTest {
protected:
    GameTest() {
        engine::Preferences::SetDataDirectory(dataDir.Path());
        engine::BehaviourTypes::Register<TamsuFramework::Runtime::Component::DataComponent>("DataComponent");
        runtime->GetService<engine::AssetPackageSystem>().SetPackageRoot(ShippedAssets());
        engine::SceneLoader::LoadText(Scenes(), R"({"objects": [{"name": "Framework", "children": [
            {"name": "Base", "behaviours": [{"type": "BaseComponent"}]},
            {"name": "Event", "behaviours": [{"type": "EventComponent"}]},
            {"name": "Resource", "behaviours": [{"type": "ResourceComponent"}]},
            {"name": "Data", "behaviours": [{"type": "DataComponent"}]}]}]})",
                                      "Launch", "Launch.json", engine::SceneLoadMode::Single);
        GameEntry::InitializeComponent();
        engine::Task<void> init = GameEntry::Res().InitializeAssetSystem();
        RunFrames(1);
        engine::Task<void> read = GameEntry::Data().ReadData();
        for (int i = 0; i < 20 && !read.IsDone(); ++i) {
            RunFrames(1);
        }
        read.Result();
    }
    ~GameTest() override {
        GameEntry::ResetForTests();
        engine::Preferences::SetDataDirectory({});
    }

    // The UI root with its layers and the screen manager, as the first
    // scene has them; the services are cached again with it.
    void LoadUiRoot() {
        engine::BehaviourTypes::Register<TamsuFramework::Runtime::Component::UIComponent>("UIComponent");
        engine::SceneLoader::LoadText(Scenes(), R"({"objects": [
            {"name": "UI", "behaviours": [{"type": "UIComponent", "fields": {"_uiRoot": "UIRoot"}}]},
            {"name": "UIRoot", "behaviours": [{"type": "Canvas"}],
             "children": [{"name": "Bottom"}, {"name": "Middle"}, {"name": "Top"}, {"name": "Design"}]}]})",
                                      "UI", "UI.json", engine::SceneLoadMode::Additive);
        RunFrames(1);
        GameEntry::InitializeComponent();
    }

    // A store opened afresh on the test's file, as the next run would.
    engine::PreferenceStore& Store() { return runtime->GetService<engine::Preferences>().Store(); }

    TempDir dataDir;
};

} // namespace testsupport
