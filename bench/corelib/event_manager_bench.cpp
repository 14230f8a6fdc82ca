/*
 * Measures the event manager in two ways: sending an event straight to its handlers, and queueing
 * a batch that one Update delivers. Both take their arguments from the shared reference pool and
 * empty it at the end, so neither leaves pooled objects to the next benchmark.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "corelib/base_event_args.h"
#include "corelib/event_manager.h"
#include "corelib/reference_pool.h"

namespace {

class BenchArgs final : public core::BaseEventArgs {
public:
    static constexpr int kId = 1;
    int Id() const override { return kId; }
    void Clear() override { Value = 0; }

    int Value = 0;
};

struct Counter {
    // The cast relies on BenchArgs being the only type fired under kId.
    void OnEvent(void*, core::BaseEventArgs& e) { Sum += static_cast<BenchArgs&>(e).Value; }
    long long Sum = 0;
};

// Acquire, dispatch to N handlers, release: one game event end to end.
void BM_FireNow(benchmark::State& state) {
    core::EventManager events;
    std::vector<std::unique_ptr<Counter>> counters;
    for (int i = 0; i < state.range(0); ++i) {
        // Each counter has its own allocation because the handler keeps its address, which growth
        // of the vector would otherwise change.
        counters.push_back(std::make_unique<Counter>());
        events.Subscribe(BenchArgs::kId, core::EventHandler::Bind<&Counter::OnEvent>(counters.back().get()));
    }
    for (auto _ : state) {
        auto* e = core::ReferencePool::Acquire<BenchArgs>();
        e->Value = 1;
        events.FireNow(nullptr, e);
    }
    benchmark::DoNotOptimize(counters.front()->Sum);
    // An item is one handler call: 10 iterations with 100 handlers count as 1000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    events.Shutdown();
    core::ReferencePool::ClearAll();
}
BENCHMARK(BM_FireNow)->Arg(1)->Arg(100);

void BM_FireQueuedAndUpdate(benchmark::State& state) {
    core::EventManager events;
    Counter counter;
    events.Subscribe(BenchArgs::kId, core::EventHandler::Bind<&Counter::OnEvent>(&counter));
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i) {
            events.Fire(nullptr, core::ReferencePool::Acquire<BenchArgs>());
        }
        // Delivers the 64 events queued above.
        events.Update(0.0F, 0.0F);
    }
    benchmark::DoNotOptimize(counter.Sum);
    state.SetItemsProcessed(state.iterations() * 64);
    events.Shutdown();
    core::ReferencePool::ClearAll();
}
BENCHMARK(BM_FireQueuedAndUpdate);

} // namespace
