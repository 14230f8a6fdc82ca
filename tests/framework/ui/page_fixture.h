#pragma once

#include <string>

#include "engine/assets/asset_package_system.h"
#include "engine/behaviour_types.h"
#include "engine/scene_loader.h"
#include "framework/resource/resource_component.h"
#include "framework/ui/ui_component.h"
#include "tests/engine/assets/temp_package.h"
#include "tests/support/framework_fixture.h"

namespace testsupport {

// The screen manager with its three layers over a package of the test's
// own page templates, which the test writes to `temp` first.
class PageTest : public FrameworkTest {
protected:
    PageTest() {
        TamsuFramework::Runtime::Component::UIComponent::ResetForTests();
        engine::BehaviourTypes::Register<TamsuFramework::Runtime::Component::UIComponent>("UIComponent");
    }
    ~PageTest() override { TamsuFramework::Runtime::Component::UIComponent::ResetForTests(); }

    // Writes the manifest, loads the first scene (the resource component,
    // the screen manager, the UI root and `extraObjects`, scene entries
    // each followed by a comma) and sets the package up.
    void StartUi(const nlohmann::json& manifest, const std::string& extraObjects = "") {
        using TamsuFramework::Runtime::GameEntry;
        temp.WriteManifest(manifest);
        runtime->GetService<engine::AssetPackageSystem>().SetPackageRoot(temp.folder);
        engine::SceneLoader::LoadText(Scenes(),
                                      R"({"objects": [
            {"name": "Resource", "behaviours": [{"type": "ResourceComponent", "fields": {"m_defaltPackageName": "TestPackage"}}]},
            {"name": "UI", "behaviours": [{"type": "UIComponent", "fields": {"_uiRoot": "UIRoot"}}]},)" +
                                          extraObjects + R"(
            {"name": "UIRoot", "children": [{"name": "Bottom"}, {"name": "Middle"}, {"name": "Top"}, {"name": "Design"}]}]})",
                                      "Launch", "Launch.json", engine::SceneLoadMode::Single);
        engine::Task<void> init =
            GameEntry::GetComponent<TamsuFramework::Runtime::Component::ResourceComponent>()->InitializeAssetSystem();
        RunFrames(2);
        EXPECT_TRUE(init.IsDone());
        ui = GameEntry::GetComponent<TamsuFramework::Runtime::Component::UIComponent>();
    }

    TempPackage temp;
    TamsuFramework::Runtime::Component::UIComponent* ui = nullptr;
};

} // namespace testsupport
