/*
 * Compares ways of loading one hundred small text assets by tag: synchronously from disk,
 * synchronously when already held, all at once on one frame, and one after another over many
 * frames. BenchPackage writes a package to a temporary folder and opens fresh runtimes on it.
 * Except in the cached case, each iteration gets its own runtime, so no asset is still held from
 * the last one, and building and destroying it is kept out of the timing.
 */
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_package.h"
#include "engine/assets/asset_package_system.h"
#include "engine/assets/text_asset.h"
#include "engine/log.h"
#include "engine/task.h"

namespace {

constexpr int TaggedCount = 100;

// A package folder with `TaggedCount` table-sized text assets tagged "data".
class BenchPackage {
public:
    BenchPackage() {
        // The process id separates benchmarks running at the same time, and the counter separates
        // packages within one process.
        static std::atomic<int> counter{0};
        m_folder = std::filesystem::temp_directory_path() /
                   ("xx_assets_bench_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(m_folder / "data");
        const std::string row(4096, 'x');
        nlohmann::json assets = nlohmann::json::array();
        for (int i = 0; i < TaggedCount; ++i) {
            const std::string file = "data/tb" + std::to_string(i) + ".json";
            // The stream is a temporary, so the file is flushed and closed at the end of the
            // statement, before anything reads it.
            std::ofstream(m_folder / file, std::ios::binary) << row;
            assets.push_back(
                {{"address", "tb" + std::to_string(i)}, {"file", file}, {"kind", "text"}, {"tags", {"data"}}});
        }
        std::ofstream(m_folder / "manifest.json") << nlohmann::json{{"package", "Bench"}, {"assets", assets}}.dump();
    }
    ~BenchPackage() {
        std::error_code ignored;
        // The overload with an error code does not throw when removal fails; an exception leaving
        // a destructor would end the process.
        std::filesystem::remove_all(m_folder, ignored);
    }
    // A copy would delete the same folder a second time, perhaps while the other object still uses
    // it.
    BenchPackage(const BenchPackage&) = delete;
    BenchPackage& operator=(const BenchPackage&) = delete;

    // A fresh runtime whose package has read the manifest and holds nothing.
    std::unique_ptr<engine::Runtime> Open(engine::AssetPackage*& package) const {
        // The package handed back belongs to this runtime's package system, so the caller may use
        // it only while the returned runtime lives.
        auto runtime = std::make_unique<engine::Runtime>();
        auto& system = runtime->GetService<engine::AssetPackageSystem>();
        system.Initialize();
        package = &system.CreatePackage("Bench");
        engine::AsyncOperation init = package->InitializeAsync({m_folder});
        // The frame lets the asynchronous initialisation finish before the package is used.
        runtime->RunFrame();
        return runtime;
    }

private:
    std::filesystem::path m_folder;
};

// Both references are used across the waits, so the package and the counter have to outlive the
// task. Loads that give null are not counted.
engine::Task<void> LoadOneAfterAnother(engine::AssetPackage& package, int& loaded) {
    for (const auto& info : package.GetAssetInfos("data")) {
        auto text = co_await package.LoadAssetAsync<engine::TextAsset>(info.address);
        loaded += text != nullptr ? 1 : 0;
    }
}

// Every asset of the tag read from disk, synchronously.
void BM_TagLoadSync(benchmark::State& state) {
    // Declared before the runtimes, so the folder is removed only after they are gone.
    BenchPackage files;
    for (auto _ : state) {
        state.PauseTiming();
        engine::AssetPackage* package = nullptr;
        auto runtime = files.Open(package);
        state.ResumeTiming();
        for (const auto& info : package->GetAssetInfos("data")) {
            benchmark::DoNotOptimize(package->LoadAssetSync<engine::TextAsset>(info.address));
        }
        state.PauseTiming();
        // Destroyed while the clock is stopped, so freeing the assets is not counted as load time.
        runtime.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * TaggedCount);
}
BENCHMARK(BM_TagLoadSync)->Unit(benchmark::kMicrosecond);

// The same loads once everything is held: the cost of a cache hit.
void BM_TagLoadSyncCached(benchmark::State& state) {
    BenchPackage files;
    engine::AssetPackage* package = nullptr;
    auto runtime = files.Open(package);
    // This untimed pass loads every asset once; the runtime then stays alive through the whole
    // loop, so the timed loads find them held.
    for (const auto& info : package->GetAssetInfos("data")) {
        (void)package->LoadAssetSync<engine::TextAsset>(info.address);
    }
    for (auto _ : state) {
        for (const auto& info : package->GetAssetInfos("data")) {
            benchmark::DoNotOptimize(package->LoadAssetSync<engine::TextAsset>(info.address));
        }
    }
    state.SetItemsProcessed(state.iterations() * TaggedCount);
}
BENCHMARK(BM_TagLoadSyncCached)->Unit(benchmark::kMicrosecond);

// All loads of the tag started at once and completed on one update step.
void BM_TagLoadAsyncTogether(benchmark::State& state) {
    BenchPackage files;
    for (auto _ : state) {
        state.PauseTiming();
        engine::AssetPackage* package = nullptr;
        auto runtime = files.Open(package);
        state.ResumeTiming();
        std::vector<engine::TypedAssetHandle<engine::TextAsset>> handles;
        for (const auto& info : package->GetAssetInfos("data")) {
            handles.push_back(package->LoadAssetAsync<engine::TextAsset>(info.address));
        }
        // One frame completes all the loads queued above.
        runtime->RunFrame();
        benchmark::DoNotOptimize(handles.back().Asset());
        state.PauseTiming();
        // The handles are dropped before the runtime whose assets they refer to.
        handles.clear();
        runtime.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * TaggedCount);
}
BENCHMARK(BM_TagLoadAsyncTogether)->Unit(benchmark::kMicrosecond);

// As the table loader does it: each load awaited before the next starts,
// one frame per asset (latency 1), so frame cost is included.
void BM_TagLoadAsyncOneAfterAnother(benchmark::State& state) {
    BenchPackage files;
    for (auto _ : state) {
        state.PauseTiming();
        engine::AssetPackage* package = nullptr;
        auto runtime = files.Open(package);
        state.ResumeTiming();
        int loaded = 0;
        engine::Task<void> task = LoadOneAfterAnother(*package, loaded);
        // The task moves on only as frames run, so the loop drives it to its end.
        while (!task.IsDone()) {
            runtime->RunFrame();
        }
        // A load that gave null would make the run look faster than it is, so a short count marks
        // the benchmark as failed.
        if (loaded != TaggedCount) {
            state.SkipWithError("not every asset loaded");
        }
        state.PauseTiming();
        runtime.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * TaggedCount);
}
BENCHMARK(BM_TagLoadAsyncOneAfterAnother)->Unit(benchmark::kMicrosecond);

} // namespace
