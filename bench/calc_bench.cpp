// Speed of the calculator's hot paths. Goals: ReadNumber("3686400") within 10 ns, CalculateCdv on
// the form's defaults within 20 ns.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "calc/calculator.h"

namespace {

using quarvel::PrescalerChoice;

// Each pass reads the text afresh. DoNotOptimize on the view stops the compiler from folding the
// parse of a known text into a constant, and DoNotOptimize on the result keeps the call from being
// dropped.
void ReadNumberText(benchmark::State& state, std::string_view text, int base) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(quarvel::ReadNumber(text, base));
    }
}
// The cases are a plain decimal clock, a hex text with a 0x prefix read in base 16, and a text
// with leading spaces and a minus sign whose magnitude is beyond the 32-bit range.
BENCHMARK_CAPTURE(ReadNumberText, clock_3686400, std::string_view("3686400"), 10);
BENCHMARK_CAPTURE(ReadNumberText, mmcrh_0x06000600, std::string_view("0x06000600"), 16);
BENCHMARK_CAPTURE(ReadNumberText, full_19_characters, std::string_view("  -99999999999999999"), 10);

void CalculateCdv(benchmark::State& state, std::string_view clock, int baudIndex,
                  std::string_view typed, PrescalerChoice prescaler, std::string_view mmcrh,
                  int clockSource) {
    // The inputs are built once, outside the loop, so their string allocations are not timed. Only
    // CalculateCdv, which reads them, is timed.
    const quarvel::CdvInputs inputs{std::string(clock), baudIndex,          std::string(typed),
                                    prescaler,          std::string(mmcrh), clockSource};
    for (auto _ : state) {
        benchmark::DoNotOptimize(inputs);
        benchmark::DoNotOptimize(quarvel::CalculateCdv(inputs));
    }
}
// Baud index 6 picks a preset with the x8 prescaler, so the typed and MMCRH texts stay empty. The
// next case uses index 10, which reads "115200", takes the prescaler from the MMCRH text, and uses
// clock source 3, which composes BCR as the other clock.
BENCHMARK_CAPTURE(CalculateCdv, form_defaults, std::string_view("3686400"), 6, std::string_view(),
                  PrescalerChoice::PrescalerX8, std::string_view(), 0);
BENCHMARK_CAPTURE(CalculateCdv, other_rate_mmcrh_other_clock, std::string_view("133000000"), 10,
                  std::string_view("115200"), PrescalerChoice::PrescalerMmcrh,
                  std::string_view("02000200"), 3);
// This times the error path: a clock of 0 lies below any positive rate times 8, so ComputeCdv
// fails with CdvInvalid before any text is formatted.
BENCHMARK_CAPTURE(CalculateCdv, failure_cdv_invalid, std::string_view("0"), 6, std::string_view(),
                  PrescalerChoice::PrescalerX8, std::string_view(), 0);

// The CDV text is read in base 16, so "47" is CDV 71.
void CalculateBaudRate(benchmark::State& state, std::string_view clock, std::string_view cdv,
                       PrescalerChoice prescaler, std::string_view mmcrh) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(clock);
        benchmark::DoNotOptimize(quarvel::CalculateBaudRate(clock, cdv, prescaler, mmcrh));
    }
}
// CDV 1 with x8 divides by (1 + 1) x 8 x 2 = 32, so 3686400 gives 115200.
BENCHMARK_CAPTURE(CalculateBaudRate, form_defaults_cdv_1, std::string_view("3686400"),
                  std::string_view("1"), PrescalerChoice::PrescalerX8, std::string_view());
BENCHMARK_CAPTURE(CalculateBaudRate, mmcrh, std::string_view("133000000"), std::string_view("47"),
                  PrescalerChoice::PrescalerMmcrh, std::string_view("02000200"));

}  // namespace
