/*
 * Times single calls that turn integers and floats into display text, with one fixed input per
 * benchmark.
 */
#include "framework/utility/float_extension.h"
#include "framework/utility/int_extension.h"

#include <benchmark/benchmark.h>

#include <cstdint>

// Cost per call of the number texts the screens rebuild every refresh.
namespace {

void BM_ToCurrency32(benchmark::State& state) {
    std::int32_t num = -1234567;
    for (auto _ : state) {
        // Makes the compiler treat the value as unknown, so the call cannot be worked out once and
        // reused.
        benchmark::DoNotOptimize(num);
        benchmark::DoNotOptimize(IntExtension::ToCurrency(num));
    }
}
BENCHMARK(BM_ToCurrency32);

void BM_ToCurrency64(benchmark::State& state) {
    std::int64_t num = 9'876'543'210'123LL;
    for (auto _ : state) {
        benchmark::DoNotOptimize(num);
        benchmark::DoNotOptimize(IntExtension::ToCurrency(num));
    }
}
BENCHMARK(BM_ToCurrency64);

void BM_FormatGeneral7(benchmark::State& state, float value) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(FloatExtension::FormatGeneral7(value));
    }
}
BENCHMARK_CAPTURE(BM_FormatGeneral7, Plain, 1234567.0f);
BENCHMARK_CAPTURE(BM_FormatGeneral7, Fraction, 30.00003f);
// Eight digits, one more than the seven of the Plain case, so it cannot be written in full with
// seven.
BENCHMARK_CAPTURE(BM_FormatGeneral7, Exponent, 12345678.0f);

} // namespace
