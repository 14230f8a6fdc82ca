#include <chrono>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "bench/game/bench_game.h"
#include "engine/scene_object.h"
#include "engine/ui/text.h"
#include "game/state/player_data.h"

namespace {

using benchgame::Game;

// Frames and wall time from the first frame to the home screen, drawn as
// `--headless` draws (only frames it saves) or (drawn:1) every frame.
void BM_StartToHomeScreen(benchmark::State& state) {
    for (auto _ : state) {
        Game game("home",
                  state.range(0) != 0 ? engine::HeadlessDraw::EveryFrame : engine::HeadlessDraw::ScreenshotFramesOnly);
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
BENCHMARK(BM_StartToHomeScreen)->Arg(0)->Arg(1)->ArgName("drawn")->Iterations(3)->Unit(benchmark::kMillisecond);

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

// One drawn frame of the home screen in which one text changed: only its
// area is drawn again over the surface of the frame before.
void BM_HomeScreenFrameWithOneTextChanged(benchmark::State& state) {
    Game game("home-text");
    if (!game.RunUntil([&] { return game.OnHomeScreen(); })) {
        state.SkipWithError("the home screen never opened");
        return;
    }
    engine::SceneObject* label = game.runtime->GetScenes().FindObject("Tex_Xiuwei");
    engine::Text* text = label != nullptr ? label->GetBehaviour<engine::Text>() : nullptr;
    if (text == nullptr) {
        state.SkipWithError("the home screen has no Tex_Xiuwei");
        return;
    }
    auto& backend = static_cast<engine::HeadlessBackend&>(game.runtime->GetBackend());
    std::int64_t n = 0;
    double redrawn = 0;
    for (auto _ : state) {
        text->SetText("修为:" + std::to_string(++n % 1000));
        game.runtime->RunFrame();
        for (const SDL_Rect& r : backend.LastUpdate().areas) {
            redrawn += static_cast<double>(r.w) * r.h;
        }
    }
    state.counters["redrawn_pixels"] = benchmark::Counter(redrawn, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HomeScreenFrameWithOneTextChanged)->Unit(benchmark::kMicrosecond);

} // namespace
