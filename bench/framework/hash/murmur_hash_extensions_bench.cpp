#include "framework/hash/murmur_hash_extensions.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#if XIUXIAN_HAVE_LIBMURMURHASH
#include <murmurhash.h>
#endif

// Throughput per variant and key size. With Debian's libmurmurhash present
// each variant also runs through it, so one run shows both side by side:
// compare "<variant>/Framework/<size>" with "<variant>/Libmurmurhash/<size>".
namespace {

std::vector<std::uint8_t> Key(std::int64_t size) {
    std::vector<std::uint8_t> key(static_cast<std::size_t>(size));
    std::uint32_t state = 0x9E3779B9U;
    for (std::uint8_t& b : key) {
        state = state * 1664525U + 1013904223U;
        b = static_cast<std::uint8_t>(state >> 24);
    }
    return key;
}

// Digests are folded into one scalar before DoNotOptimize: handing it a
// whole std::array makes GCC bounce the registers through a 16-byte reload
// that misses store forwarding, which would time the harness, not the hash.
template <typename Digest> std::uint64_t Fold(const Digest& digest) {
    if constexpr (std::is_integral_v<Digest>) {
        return static_cast<std::make_unsigned_t<Digest>>(digest);
    } else {
        std::uint64_t folded = 0;
        for (auto word : digest) {
            folded ^= word;
        }
        return folded;
    }
}

template <typename Hash> void BM_Hash(benchmark::State& state, Hash hash) {
    const std::vector<std::uint8_t> key = Key(state.range(0));
    const std::span<const std::uint8_t> view(key);
    for (auto _ : state) {
        benchmark::DoNotOptimize(view.data());
        benchmark::DoNotOptimize(Fold(hash(view)));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

constexpr std::uint32_t kSeed = 0x9747B28CU;

void Sizes(benchmark::internal::Benchmark* bench) {
    bench->Arg(16)->Arg(256)->Arg(4 << 10)->Arg(1 << 20);
}

BENCHMARK_CAPTURE(BM_Hash, X86_32 / Framework, [](std::span<const std::uint8_t> key) {
    return MurmurHashExtensions::GetMurmur32BitsX86(key, kSeed);
})->Apply(Sizes);
#if XIUXIAN_HAVE_LIBMURMURHASH
BENCHMARK_CAPTURE(BM_Hash, X86_32 / Libmurmurhash, [](std::span<const std::uint8_t> key) {
    std::uint32_t out[1];
    lmmh_x86_32(key.data(), static_cast<unsigned int>(key.size()), kSeed, out);
    return out[0];
})->Apply(Sizes);
#endif

BENCHMARK_CAPTURE(BM_Hash, X86_128 / Framework, [](std::span<const std::uint8_t> key) {
    return MurmurHashExtensions::GetMurmur128BitsX86(key, kSeed);
})->Apply(Sizes);
#if XIUXIAN_HAVE_LIBMURMURHASH
BENCHMARK_CAPTURE(BM_Hash, X86_128 / Libmurmurhash, [](std::span<const std::uint8_t> key) {
    std::array<std::uint32_t, 4> out;
    lmmh_x86_128(key.data(), static_cast<unsigned int>(key.size()), kSeed, out.data());
    return out;
})->Apply(Sizes);
#endif

BENCHMARK_CAPTURE(BM_Hash, X64_128 / Framework, [](std::span<const std::uint8_t> key) {
    return MurmurHashExtensions::GetMurmur128BitsX64(key, kSeed);
})->Apply(Sizes);
#if XIUXIAN_HAVE_LIBMURMURHASH
BENCHMARK_CAPTURE(BM_Hash, X64_128 / Libmurmurhash, [](std::span<const std::uint8_t> key) {
    std::array<std::uint64_t, 2> out;
    lmmh_x64_128(key.data(), static_cast<unsigned int>(key.size()), kSeed, out.data());
    return out;
})->Apply(Sizes);
#endif

} // namespace
