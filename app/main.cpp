#include <exception>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/backend_choice.h"
#include "platform_services/loop_clock_services.h"
#include "app/options.h"
#include "app/script.h"
#include "app/summary.h"
#include "engine/assets/asset_error.h"
#include "engine/assets/asset_file.h"
#include "engine/assets/asset_package_system.h"
#include "engine/log.h"
#include "engine/prefs/preferences.h"
#include "engine/random.h"
#include "engine/frame/window_backend.h"
#include "engine/runtime.h"
#include "engine/scene_loader.h"
#include "engine/settings/settings_assets.h"
#include "game/flow/fatal_error.h"
#include "game/game_types.h"
#include "sdk/common/profiles.h"
#include "sdk/topon/ad_overlay.h"
#include "sdk/taptap/tap_tap_sdk.h"
#include "sdk/topon/topon_sdk.h"

namespace {

// The stand-ins' worker threads end before the runtime they post to, on
// every way out of Run.
struct SdkTeardown {
    SdkTeardown() = default;
    SdkTeardown(const SdkTeardown&) = delete;
    SdkTeardown& operator=(const SdkTeardown&) = delete;
    ~SdkTeardown() {
        sdk::taptap::TapTapSdk::SetCurrent(nullptr);
        sdk::topon::ToponSdk::SetCurrent(nullptr);
    }
};

// The first scene is a file of the package: a name that leads out of it
// ("../x", "/etc/x") is refused as the package's own files are.
std::filesystem::path FirstSceneFile(const AppOptions& options) {
    std::error_code error;
    const std::filesystem::path root = std::filesystem::weakly_canonical(options.assets, error);
    if (error) {
        throw engine::AssetError("--assets '" + options.assets + "' cannot be resolved: " + error.message());
    }
    try {
        return engine::ResolvePackageFile(root, "scenes/" + options.firstScene + ".json");
    } catch (const engine::AssetError& e) {
        throw engine::AssetError("--scene '" + options.firstScene + "': " + e.what());
    }
}

int Run(const AppOptions& options) {
    if (options.seed) {
        engine::Random::Seed(*options.seed);
    }
    // Everything that can be checked before a window opens is checked here,
    // so a bad flag or file fails with one line and nothing half-started.
    sdk::Profiles::SetActive(sdk::Profiles::Load(options.sdkProfile));
    std::vector<ScriptAction> script;
    if (!options.script.empty()) {
        script = LoadScript(options.script);
    }
    const std::filesystem::path scene = FirstSceneFile(options);
    if (!options.dataDir.empty()) {
        engine::Preferences::SetDataDirectory(options.dataDir);
    }
    engine::SettingsAssets::SetRoot(options.assets);
    RegisterGameTypes();

    engine::Runtime runtime(MakeBackend(options));
    SdkTeardown sdkTeardown;
    PrepareDrawing(runtime, options);
    runtime.GetService<engine::AssetPackageSystem>().SetPackageRoot(options.assets);
    if (options.headless) {
        InstallLoopClockServices(runtime);
    }
    sdk::topon::InstallAdOverlay(runtime);

    engine::SceneLoader::LoadFile(runtime.GetScenes(), scene, engine::SceneLoadMode::Single);
    if (!script.empty()) {
        RunScript(runtime, std::move(script), options.screenshotDir).Forget();
    }
    runtime.Run(options.frames);
    if (options.headless) {
        std::cout << RunSummaryJson(runtime) << std::endl;
    }
    runtime.Shutdown();
    return FatalErrorReported() || ScriptFailed() ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    AppOptions options;
    switch (ParseOptions(argc, argv, options)) {
    case ParseOutcome::ExitOk:
        return 0;
    case ParseOutcome::ExitUsage:
        return 2;
    case ParseOutcome::Run:
        break;
    }
    try {
        return Run(options);
    } catch (const engine::NoDisplayError&) {
        std::cerr << "xiuxian: " << NoDisplayHint << '\n';
        return 1;
    } catch (const std::exception& e) {
        // One line that says what failed, never a crash.
        std::cerr << "xiuxian: " << engine::EscapeControls(e.what()) << '\n';
        return 1;
    }
}
