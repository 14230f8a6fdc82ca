/*
 * Times whole calls of Runtime::RunFrame under three loads: many updating behaviours, many
 * coroutines, and a paced loop that is mostly idle. The first two fill a fresh runtime before
 * timing and divide elapsed time by the number of objects or coroutines, so runs of different
 * sizes can be compared. The last one runs against the real clock and sets CPU time used against
 * wall time passed.
 */
#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "engine/task.h"

namespace {

class Ticker : public engine::SceneBehaviour {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

// Frame cost with N updating behaviours; per object it should stay flat.
void BM_FrameWithBehaviours(benchmark::State& state) {
    engine::Runtime runtime;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        runtime.GetScenes().CreateObject("ticker")->AddBehaviour<Ticker>();
    }
    // One frame runs untimed, so work done only on the first frame stays out of the result.
    runtime.RunFrame();
    for (auto _ : state) {
        runtime.RunFrame();
    }
    // An inverted rate is seconds per item: 1000 objects over 500 frames in 0.01 s give 0.01 /
    // 500000 = 2e-8, shown as 20n.
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

engine::Task<void> WaitForever() {
    while (true) {
        co_await engine::Delay(3600);
    }
}

engine::Task<void> EveryFrame() {
    while (true) {
        co_await engine::NextUpdate();
    }
}

// Frame cost with N coroutines parked on a long delay, or resumed every frame.
void BM_FrameWithWaitingCoroutines(benchmark::State& state) {
    engine::Runtime runtime;
    const auto count = static_cast<int>(state.range(0));
    std::vector<engine::Task<void>> tasks;
    for (int i = 0; i < count; ++i) {
        // The second argument picks the load: 0 parks them all on the delay, 1 wakes them every
        // frame.
        tasks.push_back(state.range(1) == 0 ? WaitForever() : EveryFrame());
    }
    for (auto _ : state) {
        runtime.RunFrame();
    }
    state.counters["ns_per_coroutine"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    tasks.clear();
}
BENCHMARK(BM_FrameWithWaitingCoroutines)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->ArgNames({"coroutines", "resumed"})
    ->Unit(benchmark::kMicrosecond);

// User plus system time of the whole process, all threads included.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Share of one core the real-time loop uses at 30 frames per second with
// a small scene: it should sleep nearly all the time.
void BM_IdleLoopCpuAt30Fps(benchmark::State& state) {
    for (auto _ : state) {
        engine::Runtime runtime(std::make_unique<engine::RealtimeBackend>());
        runtime.GetApplication().SetTargetFrameRate(30);
        for (int i = 0; i < 100; ++i) {
            runtime.GetScenes().CreateObject("ticker")->AddBehaviour<Ticker>();
        }
        auto& backend = runtime.GetBackend();
        double wallStart = backend.Now();
        double cpuStart = CpuSeconds();
        // 60 frames at 30 per second last about 2 s, so 0.05 s of CPU time would read as 2.5
        // percent.
        runtime.Run(60);
        double wall = backend.Now() - wallStart;
        state.counters["cpu_share_percent"] = 100.0 * (CpuSeconds() - cpuStart) / wall;
        state.counters["fps"] = 60.0 / wall;
    }
}
BENCHMARK(BM_IdleLoopCpuAt30Fps)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
