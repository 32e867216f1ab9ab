// How long the register calculation takes: the search alone, and one whole Calculate command
// (two conversions, the search, the five texts) against a window of plain strings.

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "calc/calculate_command.h"
#include "calc/search.h"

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

/// The least a window can be: the inputs and outputs as strings, nothing recorded.
class BenchView : public CalcView {
public:
    BenchView(std::string brclk, std::string baud) : brclk_(std::move(brclk)), baud_(std::move(baud)) {}
    std::string readText(Field field) override { return field == Field::BRCLK ? brclk_ : baud_; }
    void writeText(Field field, const std::string& text) override
    {
        results_[static_cast<std::size_t>(field) % results_.size()] = text;
    }
    void showMessage(const Message&) override {}

private:
    std::string brclk_, baud_;
    std::array<std::string, 5> results_;
};

void BM_CalculateCommand(benchmark::State& state, const char* brclk, const char* baud)
{
    BenchView view(brclk, baud);
    for (auto _ : state)
        benchmark::DoNotOptimize(CalculateCommand(view));
}
BENCHMARK_CAPTURE(BM_CalculateCommand, initial_values, "32768", "9600");
BENCHMARK_CAPTURE(BM_CalculateCommand, fast_uart, "1048576", "115200");
BENCHMARK_CAPTURE(BM_CalculateCommand, clock_too_low, "32768", "19200");

}  // namespace
