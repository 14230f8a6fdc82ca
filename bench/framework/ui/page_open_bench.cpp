/*
 * Times opening a UI page, once for a page that already exists and once for one built from its
 * template and destroyed each round. The fixture writes a small asset package to a temporary
 * folder, loads a scene with the resource and UI components over it, and runs frames until the UI
 * component can be used. The benchmarks then go through that component only, naming the page by
 * its C++ type.
 */
#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/assets/asset_package_system.h"
#include "engine/behaviour_types.h"
#include "engine/runtime.h"
#include "engine/scene_loader.h"
#include "engine/ui/ui_types.h"
#include "framework/framework_types.h"
#include "framework/game_entry.h"
#include "framework/resource/resource_component.h"
#include "framework/ui/ui_component.h"

namespace {

// Adds nothing to UIBase. Its name has to agree in the type registration, the template's behaviour
// and the manifest address.
class BenchPage : public UIBase {};

// A package with one page of `widgets` texts and images, the screen manager
// over it.
struct PageFixture {
    // The process id keeps benchmark processes running at the same time out of each other's
    // folder.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("xiuxian-page-bench-" + std::to_string(getpid()));
    engine::Runtime runtime;
    TamsuFramework::Runtime::Component::UIComponent* ui = nullptr;

    explicit PageFixture(int widgets) {
        // The fixture is built many times in one process, while the type registrations are made
        // once and kept.
        static bool registered = false;
        if (!registered) {
            engine::RegisterUiTypes();
            RegisterFrameworkTypes();
            engine::BehaviourTypes::Register<BenchPage>("BenchPage");
            registered = true;
        }
        nlohmann::json children = nlohmann::json::array();
        for (int i = 0; i < widgets; ++i) {
            children.push_back(
                {{"name", "Tex_" + std::to_string(i)},
                 {"position", {0, i}},
                 {"behaviours", {{{"type", "Text"}, {"fields", {{"text", "修为+" + std::to_string(i)}}}}}}});
        }
        nlohmann::json page = {
            {"name", "BenchPage"}, {"behaviours", {{{"type", "BenchPage"}}}}, {"children", children}};
        std::filesystem::create_directories(dir);
        // The temporary stream is closed at the end of the statement, so both files are complete
        // on disk before the package root is set.
        std::ofstream(dir / "BenchPage.json") << page.dump();
        std::ofstream(dir / "manifest.json") << nlohmann::json{
            {"package", "DefaultPackage"},
            {"assets",
             {{{"address", "BenchPage"},
               {"file", "BenchPage.json"},
               {"kind", "template"},
               {"tags", {"page"}}}}}}.dump();
        // These statics outlive a runtime, so they are cleared before the scene brings in new
        // components.
        TamsuFramework::Runtime::GameEntry::ResetForTests();
        TamsuFramework::Runtime::Component::UIComponent::ResetForTests();
        runtime.GetService<engine::AssetPackageSystem>().SetPackageRoot(dir);
        engine::SceneLoader::LoadText(runtime.GetScenes(), R"({"objects": [
            {"name": "Resource", "behaviours": [{"type": "ResourceComponent", "fields": {"m_ResourceMode": 1}}]},
            {"name": "UI", "behaviours": [{"type": "UIComponent", "fields": {"_uiRoot": "UIRoot"}}]},
            {"name": "UIRoot", "behaviours": [{"type": "Canvas"}], "children": [{"name": "Middle"}]}]})",
                                      "Bench", "bench", engine::SceneLoadMode::Single);
        auto* resources =
            TamsuFramework::Runtime::GameEntry::GetComponent<TamsuFramework::Runtime::Component::ResourceComponent>();
        // Kept in a local so that the returned object lives through the two frames that follow.
        auto init = resources->InitializeAssetSystem();
        runtime.RunFrame();
        runtime.RunFrame();
        ui = TamsuFramework::Runtime::GameEntry::GetComponent<TamsuFramework::Runtime::Component::UIComponent>();
    }
    // The runtime member is destroyed only after this body, so it is shut down explicitly first,
    // while the statics and the package files still exist. The folder goes last.
    ~PageFixture() {
        runtime.Shutdown();
        TamsuFramework::Runtime::Component::UIComponent::ResetForTests();
        TamsuFramework::Runtime::GameEntry::ResetForTests();
        std::filesystem::remove_all(dir);
    }
};

// Showing and hiding a page that is already registered (the common case).
void BM_OpenAndCloseRegisteredPage(benchmark::State& state) {
    PageFixture fixture(static_cast<int>(state.range(0)));
    // Creates the page outside the timing, so the loop only shows and hides it.
    fixture.ui->OpenUI<BenchPage>();
    for (auto _ : state) {
        fixture.ui->OpenUI<BenchPage>();
        fixture.ui->CloseUI<BenchPage>();
    }
}
BENCHMARK(BM_OpenAndCloseRegisteredPage)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

// Creating a page from its template and destroying it again.
void BM_CreateAndDestroyPage(benchmark::State& state) {
    PageFixture fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        fixture.ui->OpenUI<BenchPage>();
        fixture.ui->DestoryPanel<BenchPage>();
        // The frame counts towards the measured time, together with whatever the runtime does
        // after a panel is destroyed.
        fixture.runtime.RunFrame();
    }
}
BENCHMARK(BM_CreateAndDestroyPage)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace
