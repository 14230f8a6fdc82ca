/*
 * Times one acquire and release of a small object through the shared reference pool, which is
 * emptied afterwards.
 */
#include <benchmark/benchmark.h>

#include "corelib/reference.h"
#include "corelib/reference_pool.h"

namespace {

class Pooled final : public core::IReference {
public:
    void Clear() override { Value = 0; }
    int Value = 0;
};

void BM_ReferencePoolAcquireRelease(benchmark::State& state) {
    for (auto _ : state) {
        Pooled* pooled = core::ReferencePool::Acquire<Pooled>();
        // Keeps the compiler from dropping the unused object.
        benchmark::DoNotOptimize(pooled);
        core::ReferencePool::Release(pooled);
    }
    core::ReferencePool::ClearAll();
}
BENCHMARK(BM_ReferencePoolAcquireRelease);

} // namespace
