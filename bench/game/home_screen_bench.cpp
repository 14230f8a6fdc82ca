#include <chrono>
#include <filesystem>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "corelib/core_entry.h"
#include "engine/assets/asset_package_system.h"
#include "engine/prefs/preferences.h"
#include "engine/frame/headless_backend.h"
#include "engine/render/sprite_library.h"
#include "engine/runtime.h"
#include "engine/scene_loader.h"
#include "engine/settings/settings_assets.h"
#include "framework/game_entry.h"
#include "framework/procedure_component.h"
#include "framework/type_names.h"
#include "framework/ui/ui_component.h"
#include "game/game_types.h"
#include "game/screens/page_main.h"
#include "game/state/player_data.h"
#include "game_services/game_entry.h"
#include "platform_services/loop_clock_services.h"
#include "sdk/taptap/tap_tap_sdk.h"
#include "sdk/topon/topon_sdk.h"

namespace {

// The whole game from the first scene, drawn every frame in the headless
// renderer, with the stand-ins answering by the loop's clock.
struct Game {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("xiuxian-home-bench-" + std::to_string(getpid()));
    std::unique_ptr<engine::Runtime> runtime;

    Game() {
        // Measured without a sound device, as in CI.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::filesystem::remove_all(dir);
        engine::Preferences::SetDataDirectory(dir);
        engine::SettingsAssets::SetRoot(XIUXIAN_BENCH_ASSETS);
        static bool registered = false;
        if (!registered) {
            RegisterGameTypes();
            registered = true;
        }
        engine::HeadlessOptions options;
        options.draw = engine::HeadlessDraw::EveryFrame;
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::HeadlessBackend>(options));
        runtime->GetService<engine::SpriteLibrary>().SetAssetRoot(XIUXIAN_BENCH_ASSETS);
        runtime->GetService<engine::AssetPackageSystem>().SetPackageRoot(XIUXIAN_BENCH_ASSETS);
        InstallLoopClockServices(*runtime);
        engine::SceneLoader::LoadFile(runtime->GetScenes(),
                                      std::filesystem::path(XIUXIAN_BENCH_ASSETS) / "scenes" / "Launch.json",
                                      engine::SceneLoadMode::Single);
    }
    ~Game() {
        runtime.reset();
        sdk::taptap::TapTapSdk::SetCurrent(nullptr);
        sdk::topon::ToponSdk::SetCurrent(nullptr);
        TamsuFramework::Runtime::Component::UIComponent::ResetForTests();
        GameEntry::ResetForTests();
        core::CoreEntry::Shutdown();
        TamsuFramework::Runtime::GameEntry::ResetForTests();
        std::filesystem::remove_all(dir);
    }

    bool OnHomeScreen() {
        if (!GameEntry::HasUI()) {
            return false;
        }
        PageMain* page = GameEntry::UI().GetPanel<PageMain>(false);
        return page != nullptr && page->GetObject().ActiveSelf();
    }
};

// Frames and wall time from the first frame to the home screen.
void BM_StartToHomeScreen(benchmark::State& state) {
    for (auto _ : state) {
        Game game;
        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        while (!game.OnHomeScreen() && frames < 3000) {
            game.runtime->RunFrame();
            ++frames;
        }
        state.counters["frames"] = frames;
        state.counters["game_seconds"] = game.runtime->GetTime().ScaledTime();
        state.counters["wall_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
}
BENCHMARK(BM_StartToHomeScreen)->Iterations(3)->Unit(benchmark::kMillisecond);

// One frame of the home screen, drawn, while the points change every frame.
void BM_HomeScreenFrameWithChangingPoints(benchmark::State& state) {
    Game game;
    for (int i = 0; i < 3000 && !game.OnHomeScreen(); ++i) {
        game.runtime->RunFrame();
    }
    if (!game.OnHomeScreen()) {
        state.SkipWithError("the home screen never opened");
        return;
    }
    for (auto _ : state) {
        PlayerData::Instance().xiuwei += 12345;
        GameEntry::UI().GetPanel<PageMain>(false)->UpdateView();
        game.runtime->RunFrame();
    }
}
BENCHMARK(BM_HomeScreenFrameWithChangingPoints)->Unit(benchmark::kMillisecond);

} // namespace
