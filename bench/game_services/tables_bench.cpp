// Loading and indexing the configuration tables: the three shipped texts
// and a generated 10,000-row table. Besides time, each load reports the
// peak heap it holds and the allocations it makes, counted by the global
// allocation functions below.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <string>

#include <malloc.h>

#include <benchmark/benchmark.h>

#include "game_services/config/tables.h"

namespace {

std::atomic<std::size_t> g_liveBytes{0};
std::atomic<std::size_t> g_peakBytes{0};
std::atomic<std::size_t> g_allocations{0};

void NoteAllocation(void* pointer) {
    const std::size_t live = g_liveBytes.fetch_add(malloc_usable_size(pointer)) + malloc_usable_size(pointer);
    std::size_t peak = g_peakBytes.load();
    while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live)) {
    }
    g_allocations.fetch_add(1);
}

} // namespace

// These replace the global pair, so free() does match the malloc() above;
// GCC cannot see that through the replacement.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    void* pointer = std::malloc(size == 0 ? 1 : size);
    if (pointer == nullptr) {
        throw std::bad_alloc();
    }
    NoteAllocation(pointer);
    return pointer;
}

void operator delete(void* pointer) noexcept {
    if (pointer != nullptr) {
        g_liveBytes.fetch_sub(malloc_usable_size(pointer));
        std::free(pointer);
    }
}

void operator delete(void* pointer, std::size_t /*size*/) noexcept {
    operator delete(pointer);
}

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Run from the repository root, or point XIUXIAN_ASSETS at the package.
cfg::TableTexts ShippedTexts() {
    const char* fromEnvironment = std::getenv("XIUXIAN_ASSETS");
    const std::filesystem::path assets = fromEnvironment != nullptr ? fromEnvironment : "assets";
    cfg::TableTexts texts;
    for (const char* address : {"tblevel", "tbbuild", "tbchallenge"}) {
        const std::filesystem::path file = assets / "data" / (std::string(address) + ".json");
        if (std::filesystem::is_regular_file(file)) {
            texts.emplace(address, ReadFile(file));
        }
    }
    return texts;
}

cfg::TableTexts GeneratedTexts(int rows) {
    cfg::TableTexts texts = ShippedTexts();
    std::string challenges = "[";
    for (int id = 1; id <= rows; ++id) {
        challenges += (id > 1 ? ",\n" : "\n");
        challenges += R"({"ID": )" + std::to_string(id) + R"(, "MaxHp": )" + std::to_string(10 * id) +
                      R"(, "Reward": )" + std::to_string(50 * id) + "}";
    }
    challenges += "\n]\n";
    texts["tbchallenge"] = std::move(challenges);
    return texts;
}

// Times the load, then loads once more outside the timing to report the
// heap it needed at its peak and its allocations.
void RunLoad(benchmark::State& state, const cfg::TableTexts& texts) {
    if (texts.size() < 3) {
        state.SkipWithError("shipped tables not found; run from the repository root or set XIUXIAN_ASSETS");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<cfg::Tables> tables = cfg::Tables::FromTexts(texts);
        benchmark::DoNotOptimize(tables.get());
    }
    const std::size_t before = g_liveBytes.load();
    g_peakBytes.store(before);
    const std::size_t allocationsBefore = g_allocations.load();
    {
        const std::unique_ptr<cfg::Tables> tables = cfg::Tables::FromTexts(texts);
        state.counters["rows"] =
            static_cast<double>(tables->TBChallenge.DataList().size() + tables->TBBuild.DataList().size() +
                                tables->TBLevel.DataList().size());
        state.counters["held_bytes"] = static_cast<double>(g_liveBytes.load() - before);
    }
    state.counters["peak_bytes"] = static_cast<double>(g_peakBytes.load() - before);
    state.counters["allocations"] = static_cast<double>(g_allocations.load() - allocationsBefore);
    std::size_t textBytes = 0;
    for (const auto& [address, text] : texts) {
        textBytes += text.size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * textBytes));
}

void BM_LoadShippedTables(benchmark::State& state) {
    RunLoad(state, ShippedTexts());
}
BENCHMARK(BM_LoadShippedTables);

void BM_LoadGeneratedChallengeTable(benchmark::State& state) {
    RunLoad(state, GeneratedTexts(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_LoadGeneratedChallengeTable)->Arg(10000);

// Parsing alone, to tell the JSON reader's share of a load from the rows'.
void BM_ParseGeneratedChallengeText(benchmark::State& state) {
    const std::string text = GeneratedTexts(static_cast<int>(state.range(0)))["tbchallenge"];
    for (auto _ : state) {
        cfg::Json root = cfg::Tables::ParseTableText(text);
        benchmark::DoNotOptimize(root.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseGeneratedChallengeText)->Arg(10000);

// Lookups by ID as the screens and the accrual make them.
void BM_GetEveryRowById(benchmark::State& state) {
    const cfg::TableTexts texts = GeneratedTexts(static_cast<int>(state.range(0)));
    const std::unique_ptr<cfg::Tables> tables = cfg::Tables::FromTexts(texts);
    const auto rows = static_cast<std::int32_t>(tables->TBChallenge.DataList().size());
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (std::int32_t id = 1; id <= rows; ++id) {
            sum += tables->TBChallenge.Get(id).Reward;
        }
        for (const cfg::Build& build : tables->TBBuild.DataList()) {
            sum += tables->TBBuild.Get(build.ID).GetXiuwei;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * (rows + static_cast<std::int64_t>(tables->TBBuild.DataList().size())));
}
BENCHMARK(BM_GetEveryRowById)->Arg(10000);

} // namespace
