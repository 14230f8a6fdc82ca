#include <chrono>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "bench/game/bench_game.h"
#include "game/state/player_data.h"

namespace {

using benchgame::Game;

// Frames and wall time from the first frame to the home screen.
void BM_StartToHomeScreen(benchmark::State& state) {
    for (auto _ : state) {
        Game game("home");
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
    Game game("home");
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
