// The clock search against the reference model, and the link check's limit against the model's
// formula. Over a small range of clocks, the model tries every clock: for each rate, the closest
// CDV of each allowed prescaler (by bisecting the field), the worst distance over the rates as
// an exact fraction, and runs of neighbouring clocks with the same worst. The search, which does
// not try every clock, must give the same best runs in the same order, and each run's divisors
// must be what the model gives at its lowest clock. The clocks and rates ranked one by one must
// come out ordered by the model's worst distance.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "calc/clock_search.h"
#include "calc/link_check.h"
#include "fuzz_check.h"
#include "reference_model.h"

namespace {

constexpr std::int64_t kFactors[4] = {1, 8, 16, 32};

struct ModelRun {
    std::int64_t low;
    std::int64_t high;
    // The worst distance as distance / rate.
    std::int64_t distance;
    std::int64_t rate;
};

// a / b < c / d for positive b and d.
bool Less(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
    return static_cast<reference::Int128>(a) * d < static_cast<reference::Int128>(c) * b;
}

ModelRun WorstAt(std::int64_t clock, const std::vector<std::int32_t>& rates,
                 const std::vector<std::int64_t>& factors) {
    ModelRun run{clock, clock, 0, 1};
    for (const std::int32_t rate : rates) {
        std::int64_t closest = INT64_MAX;
        for (const std::int64_t factor : factors) {
            closest = std::min(closest, reference::ClosestInField(clock, factor, rate));
        }
        if (Less(run.distance, run.rate, closest, rate)) {
            run.distance = closest;
            run.rate = rate;
        }
    }
    return run;
}

void CheckLinkLimit(FuzzedDataProvider& input) {
    const int dataBits = input.ConsumeIntegralInRange<int>(5, 9);
    const int parity = input.ConsumeIntegralInRange<int>(0, 2);
    const int stopBits = input.ConsumeIntegralInRange<int>(1, 2);
    const char text[] = {char('0' + dataBits), "NEO"[parity], char('0' + stopBits), '\0'};
    const auto frame = quarvel::ReadFrameFormat(text);
    FUZZ_CHECK(frame.has_value() && quarvel::FrameFormatText(*frame) == text);
    const int bits = 1 + dataBits + (parity == 0 ? 0 : 1) + stopBits;
    FUZZ_CHECK(quarvel::FrameBits(*frame) == bits);
    const double limit = quarvel::FrameLimitPercent(*frame);
    FUZZ_CHECK(limit > reference::FrameLimitPercent(bits) * (1 - 1e-12) &&
               limit < reference::FrameLimitPercent(bits) * (1 + 1e-12));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    CheckLinkLimit(input);

    // A small range anywhere a board's clock may lie, one to four rates that nothing wraps.
    const auto low = input.ConsumeIntegralInRange<std::int32_t>(1, 200'000'000);
    const auto width = input.ConsumeIntegralInRange<std::int32_t>(0, 400);
    const std::int32_t high = low + width;
    std::vector<std::int32_t> rates(input.ConsumeIntegralInRange<std::size_t>(1, 4));
    for (std::int32_t& rate : rates) {
        rate = input.ConsumeBool()
                   ? input.ConsumeIntegralInRange<std::int32_t>(1, 4'000'000)
                   : input.ConsumeIntegralInRange<std::int32_t>(1, quarvel::kLargestRangeRate);
    }
    quarvel::ClockSearchOptions options;
    std::vector<std::int64_t> factors(std::begin(kFactors), std::end(kFactors));
    if (input.ConsumeBool()) {
        const std::int64_t factor = kFactors[input.ConsumeIntegralInRange<int>(0, 3)];
        options.onlyFactor = static_cast<std::int32_t>(factor);
        factors = {factor};
    }
    const auto count = input.ConsumeIntegralInRange<std::size_t>(1, 12);

    // The model: every clock, runs of the same worst, best first and the lower clock first.
    std::vector<ModelRun> runs;
    for (std::int64_t clock = low; clock <= high; ++clock) {
        const ModelRun at = WorstAt(clock, rates, factors);
        if (!runs.empty() && !Less(runs.back().distance, runs.back().rate, at.distance, at.rate) &&
            !Less(at.distance, at.rate, runs.back().distance, runs.back().rate)) {
            runs.back().high = clock;
        } else {
            runs.push_back(at);
        }
    }
    std::stable_sort(runs.begin(), runs.end(), [](const ModelRun& a, const ModelRun& b) {
        if (Less(a.distance, a.rate, b.distance, b.rate)) return true;
        if (Less(b.distance, b.rate, a.distance, a.rate)) return false;
        return a.low < b.low;
    });

    const std::vector<quarvel::ClockFit> found =
        quarvel::SearchClockRange(low, high, rates, options, count);
    FUZZ_CHECK(found.size() == std::min(count, runs.size()));
    for (std::size_t i = 0; i < found.size(); ++i) {
        const quarvel::ClockFit& fit = found[i];
        FUZZ_CHECK(fit.clock == runs[i].low && fit.clockHigh == runs[i].high);
        FUZZ_CHECK(fit.worst.has_value());
        FUZZ_CHECK(!Less(fit.worst->distance, fit.worst->rate, runs[i].distance, runs[i].rate) &&
                   !Less(runs[i].distance, runs[i].rate, fit.worst->distance, fit.worst->rate));
        // Each rate's divisor at the run's lowest clock: the model's closest, by the model's rule.
        FUZZ_CHECK(fit.choices.size() == rates.size());
        for (std::size_t r = 0; r < rates.size(); ++r) {
            const quarvel::RateChoice& choice = fit.choices[r];
            FUZZ_CHECK(choice.rate == rates[r] && choice.best.has_value());
            const quarvel::CdvResult& result = choice.best->result;
            const auto actual = reference::RateOfCdv(fit.clock, result.cdv, result.operands.factor);
            FUZZ_CHECK(actual && *choice.best->report.actual == *actual);
            std::int64_t closest = INT64_MAX;
            for (const std::int64_t factor : factors) {
                closest = std::min(closest, reference::ClosestInField(fit.clock, factor, rates[r]));
            }
            FUZZ_CHECK(*actual - rates[r] == closest || rates[r] - *actual == closest);
        }
    }

    // Ranked one by one, the range's clocks come out in the model's order.
    std::vector<std::int32_t> clocks;
    for (std::int32_t clock = low; clock <= high && clocks.size() < 40; ++clock) {
        clocks.push_back(clock);
    }
    const std::vector<quarvel::ClockFit> ranked = quarvel::RankClocks(clocks, rates, options);
    for (std::size_t i = 1; i < ranked.size(); ++i) {
        const ModelRun before = WorstAt(ranked[i - 1].clock, rates, factors);
        const ModelRun after = WorstAt(ranked[i].clock, rates, factors);
        FUZZ_CHECK(!Less(after.distance, after.rate, before.distance, before.rate));
    }
    return 0;
}
