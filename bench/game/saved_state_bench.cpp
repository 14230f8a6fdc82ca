/*
 * Times saving and loading the player's state, and how fast a headless game runs compared with the
 * wall clock. Each benchmark first builds a loaded game: a data folder of its own, a scene with
 * the framework components, the data tables read, then the saved state loaded. The state lives in
 * process-wide singletons, which the benchmarks change directly and SavedState writes and reads.
 */
#include <chrono>
#include <filesystem>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "corelib/core_entry.h"
#include "engine/assets/asset_package_system.h"
#include "engine/prefs/preferences.h"
#include "engine/runtime.h"
#include "engine/scene_loader.h"
#include "framework/game_entry.h"
#include "framework/resource/resource_component.h"
#include "game/game_types.h"
#include "game/state/build_data.h"
#include "game/state/player.h"
#include "game/state/player_data.h"
#include "game/state/saved_state.h"
#include "game_services/data_component.h"
#include "game_services/game_entry.h"

namespace {

// The framework over the shipped package with the tables loaded and a store
// in a folder of its own, as a game has it after sign-in.
struct LoadedGame {
    std::filesystem::path dir;
    engine::Runtime runtime;

    LoadedGame() {
        // The last argument 0 leaves a driver already chosen in the environment as it is.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        TamsuFramework::Runtime::GameEntry::ResetForTests();
        dir = std::filesystem::temp_directory_path() / ("xiuxian-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        // Set before anything is loaded, so the benchmark's saves go to the temporary folder.
        engine::Preferences::SetDataDirectory(dir);
        static bool registered = false;
        if (!registered) {
            RegisterGameTypes();
            registered = true;
        }
        runtime.GetService<engine::AssetPackageSystem>().SetPackageRoot(XIUXIAN_BENCH_ASSETS);
        engine::SceneLoader::LoadText(runtime.GetScenes(), R"({"objects": [
            {"name": "Base", "behaviours": [{"type": "BaseComponent"}]},
            {"name": "Event", "behaviours": [{"type": "EventComponent"}]},
            {"name": "Resource", "behaviours": [{"type": "ResourceComponent"}]},
            {"name": "Data", "behaviours": [{"type": "DataComponent"}]}]})",
                                      "Bench", "bench", engine::SceneLoadMode::Single);
        // Runs after the scene is loaded, since the components it looks up come from that scene.
        GameEntry::InitializeComponent();
        auto init = GameEntry::Res().InitializeAssetSystem();
        runtime.RunFrame();
        auto read = GameEntry::Data().ReadData();
        // The read moves on with the frames, so they are run until it is done; the state is loaded
        // only after the tables.
        while (!read.IsDone()) {
            runtime.RunFrame();
        }
        SavedState::ResetForTests();
        SavedState::Load();
    }
    // The runtime stops first, while the components and core modules it may still use exist; the
    // folder is removed once nothing writes to it.
    ~LoadedGame() {
        runtime.Shutdown();
        GameEntry::ResetForTests();
        core::CoreEntry::Shutdown();
        TamsuFramework::Runtime::GameEntry::ResetForTests();
        std::filesystem::remove_all(dir);
    }
};

void BM_SaveModelData(benchmark::State& state) {
    LoadedGame game;
    for (auto _ : state) {
        // Changes a value each round, so no two saves hold the same state.
        PlayerData::Instance().xiuwei += 1;
        benchmark::DoNotOptimize(SavedState::Save());
    }
}
BENCHMARK(BM_SaveModelData)->Unit(benchmark::kMicrosecond);

void BM_LoadModelData(benchmark::State& state) {
    LoadedGame game;
    // Gives the loop a stored state to read, as the folder starts out empty.
    SavedState::Save();
    for (auto _ : state) {
        SavedState::Load();
    }
}
BENCHMARK(BM_LoadModelData)->Unit(benchmark::kMicrosecond);

// How many seconds of game time the headless loop runs per second of wall
// time while ten buildings pay and the figure saves every 5 seconds.
void BM_GameSecondsPerWallSecond(benchmark::State& state) {
    LoadedGame game;
    BuildMap& map = BuildData::Instance().buildMap;
    // Set before the scene with the Player is added, so the buildings have their level from its
    // first frame.
    for (int k = 0; k < 10; ++k) {
        map.Item(k).level = 5;
    }
    // Additive keeps the scene with the framework components; Single would replace it.
    engine::SceneLoader::LoadText(game.runtime.GetScenes(), R"({"objects": [{"name": "Cultivator",
        "behaviours": [{"type": "Player"}]}]})",
                                  "Game", "game", engine::SceneLoadMode::Additive);
    // Points and game time may already be above zero here, so only the growth during the loop is
    // counted.
    const std::int64_t before = PlayerData::Instance().xiuwei;
    const double gameStart = game.runtime.GetTime().ScaledTime();
    const auto wallStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        game.runtime.RunFrame();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double gameSeconds = game.runtime.GetTime().ScaledTime() - gameStart;
    // 50 game seconds run in 0.5 s of wall time give 100.
    state.counters["game_s_per_wall_s"] = gameSeconds / wall;
    // Divides by 1 when no game time has passed, which avoids a division by zero.
    state.counters["points_per_game_s"] =
        static_cast<double>(PlayerData::Instance().xiuwei - before) / (gameSeconds > 0 ? gameSeconds : 1);
}
// A fixed number of frames makes every run cover the same stretch of the game, so the points
// earned can be compared.
BENCHMARK(BM_GameSecondsPerWallSecond)->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace
