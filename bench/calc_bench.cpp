// How long the register calculation takes: the search alone, and one whole calculation (two
// conversions, the search, the five texts).

#include <benchmark/benchmark.h>

#include <chrono>

#include "calc/rates/clock_choice.h"
#include "calc/rates/rate_table.h"
#include "calc/uart/clock_mismatch.h"
#include "calc/uart/usci.h"
#include "calc/window_calculation/calculation.h"
#include "calc/window_calculation/search.h"

namespace {

using namespace baud430;

void BM_Search(benchmark::State& state)
{
    float F = 32768.0f;
    float B = 9600.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(F);
        benchmark::DoNotOptimize(B);
        benchmark::DoNotOptimize(SearchDivisorAndModulation(F, B));
    }
}
BENCHMARK(BM_Search);

/// One whole calculation, texts in and texts out, with the separator given.
void BM_Calculate(benchmark::State& state, const char* brclk, const char* baud)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Calculate(brclk, baud, "."));
}
BENCHMARK_CAPTURE(BM_Calculate, initial_values, "32768", "9600");
BENCHMARK_CAPTURE(BM_Calculate, fast_uart, "1048576", "115200");
BENCHMARK_CAPTURE(BM_Calculate, clock_too_low, "32768", "19200");

/// The chip's timing of one frame, as bits computes it, alone and with the clock mismatch window it
/// survives: the window is to add a fifth at most.
void BM_BitTiming(benchmark::State& state, bool window)
{
    const Frame frame;
    float F = 32768.0f;
    float B = 9600.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(F);
        benchmark::DoNotOptimize(B);
        const ChipTiming timing = UsartBitTiming(F, B, {3, 0x4A}, frame);
        if (window)
            benchmark::DoNotOptimize(ClockMismatchWindow(F, B, timing));
        benchmark::DoNotOptimize(timing);
    }
}
BENCHMARK_CAPTURE(BM_BitTiming, timing, false);
BENCHMARK_CAPTURE(BM_BitTiming, timing_and_window, true);

/// Seconds per call of `job`, timed over `calls` calls.
template <class Job> double SecondsPerCall(int calls, const Job& job)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i)
        job();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / calls;
}

/// The whole table for one clock: 19 rates, each with the window's texts and the chip's timing,
/// and the search's setting. Its cost is also given in window calculations, timed beside it on
/// the same machine: the goal is at most 40.
void BM_RateTable(benchmark::State& state, float F)
{
    const Frame frame;
    for (auto _ : state) {
        benchmark::DoNotOptimize(F);
        benchmark::DoNotOptimize(RateTable(F, frame, "."));
    }
    const double table =
        SecondsPerCall(200, [&] { benchmark::DoNotOptimize(RateTable(F, frame, ".")); });
    const double calculation =
        SecondsPerCall(20000, [] { benchmark::DoNotOptimize(Calculate("32768", "9600", ".")); });
    state.counters["window_calcs"] = table / calculation;
    state.SetLabel("goal: window_calcs at most 40");
}
BENCHMARK_CAPTURE(BM_RateTable, watch_crystal, 32768.0f);
BENCHMARK_CAPTURE(BM_RateTable, dco_1MHz, 1048576.0f);
BENCHMARK_CAPTURE(BM_RateTable, crystal_8MHz, 8000000.0f);

/// The same table without the search's column: each rate's window texts, the chip's timing of the
/// window's setting and its verdict (RateRowFor). What is left of the 40 window calculations above
/// this is what the search of all 19 rates and its settings' timing may take.
void BM_RateRowsWithoutSearch(benchmark::State& state, float F)
{
    const Frame frame;
    const auto rows = [&] {
        for (int baud : kStandardBaudRates)
            benchmark::DoNotOptimize(RateRowFor(F, static_cast<float>(baud), frame, "."));
    };
    for (auto _ : state) {
        benchmark::DoNotOptimize(F);
        rows();
    }
    const double table = SecondsPerCall(200, rows);
    const double calculation =
        SecondsPerCall(20000, [] { benchmark::DoNotOptimize(Calculate("32768", "9600", ".")); });
    state.counters["window_calcs"] = table / calculation;
}
BENCHMARK_CAPTURE(BM_RateRowsWithoutSearch, watch_crystal, 32768.0f);
BENCHMARK_CAPTURE(BM_RateRowsWithoutSearch, dco_1MHz, 1048576.0f);
BENCHMARK_CAPTURE(BM_RateRowsWithoutSearch, crystal_8MHz, 8000000.0f);

/// The least worst error search over every setting for one clock and rate (11-bit frame).
void BM_UsciSearch(benchmark::State& state, UartModule module, float F, float B)
{
    const Frame frame = *ParseFrame("8E1");
    for (auto _ : state) {
        benchmark::DoNotOptimize(F);
        benchmark::DoNotOptimize(SearchSettings(module, F, B, frame).chosen);
    }
}
BENCHMARK_CAPTURE(BM_UsciSearch, eusci_low_frequency, UartModule::Eusci, 32768.0f, 9600.0f);
BENCHMARK_CAPTURE(BM_UsciSearch, eusci_oversampling, UartModule::Eusci, 8000000.0f, 115200.0f);
BENCHMARK_CAPTURE(BM_UsciSearch, usci_low_frequency, UartModule::Usci, 1000000.0f, 9600.0f);

/// Every known clock for one rate with all three modules: the clocks subcommand's calculation.
void BM_RankClocks(benchmark::State& state, float B)
{
    const Frame frame;
    const UartModule all[] = {UartModule::Usart, UartModule::Usci, UartModule::Eusci};
    for (auto _ : state) {
        benchmark::DoNotOptimize(B);
        benchmark::DoNotOptimize(RankClocks(B, frame, all));
    }
}
BENCHMARK_CAPTURE(BM_RankClocks, rate_9600, 9600.0f)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RankClocks, rate_115200, 115200.0f)->Unit(benchmark::kMicrosecond);

/// clocks --tolerance 2: every known clock, then those within 2 % of our clock, by the mismatch
/// they survive. To stay within 200 us.
void BM_ClocksWithinTolerance(benchmark::State& state, float B)
{
    const Frame frame;
    const UartModule all[] = {UartModule::Usart, UartModule::Usci, UartModule::Eusci};
    for (auto _ : state) {
        benchmark::DoNotOptimize(B);
        benchmark::DoNotOptimize(WithinTolerance(RankClocks(B, frame, all), {2, 100}, {0, 1}));
    }
}
BENCHMARK_CAPTURE(BM_ClocksWithinTolerance, rate_9600, 9600.0f)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ClocksWithinTolerance, rate_115200, 115200.0f)->Unit(benchmark::kMicrosecond);

}  // namespace
