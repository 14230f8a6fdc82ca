#include <benchmark/benchmark.h>

#include "bench/game/bench_game.h"
#include "framework/procedure_component.h"
#include "game/flow/procedure_game.h"
#include "game/screens/page_dujie.h"
#include "game/state/player_data.h"
#include "game/tribulation/procedure_dujie.h"

namespace {

// One drawn frame of the tribulation, averaged over its strikes: the storm
// scene with its gathering clouds, the strike animation with its bolts, the
// counter, the flying damage number and the camera shake. Below every band
// the strikes do no damage, so the tribulation runs its whole course.
void BM_TribulationFrame(benchmark::State& state) {
    benchgame::Game game("tribulation");
    if (!game.RunUntil([&] { return game.OnHomeScreen(); })) {
        state.SkipWithError("the home screen never opened");
        return;
    }
    PlayerData::Instance().level = 10;
    PlayerData::Instance().xiuwei = 0;
    GameEntry::Procedure().GetProcedure<ProcedureGame>()->m_isStartDujie = true;
    auto* dujie = GameEntry::Procedure().GetProcedure<ProcedureDujie>();
    if (!game.RunUntil([&] {
            PageDujie* page = GameEntry::UI().GetPanel<PageDujie>(false);
            return GameEntry::Procedure().CurrentProcedure() == dujie && page != nullptr &&
                   page->GetObject().ActiveSelf();
        })) {
        state.SkipWithError("the tribulation never started");
        return;
    }
    std::int64_t frames = 0;
    for (auto _ : state) {
        game.runtime->RunFrame();
        ++frames;
    }
    state.counters["strikes_left"] = dujie->ThunderNumber;
    state.counters["frames"] = static_cast<double>(frames);
}
// 300 frames: two whole strikes of five seconds at 30 frames a second.
BENCHMARK(BM_TribulationFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

} // namespace
