#pragma once

// Which clock serves a set of rates: each clock's best divisor for every rate, its worst error
// over them, and clocks ranked by it, for a list of clocks or for every clock of a range.
//
// A range is searched exactly and fast. Trying every clock of 1 to 50 MHz in 1 Hz steps would run
// the divisor search 49 million times for each rate; instead the search follows, for each rate,
// the clocks where its best divisor's rate changes, and it looks only among clocks that can do
// well. For a limit T on the error, the clocks where a rate r is served within T are, for each
// divisor d the field offers, the clocks F with floor(F / d) within T x r of r: one interval per
// divisor, d x (r - T x r) to d x (r + T x r + 1) - 1. Their union over the divisors, cut with
// that of every other rate, holds every clock whose worst error is T or less, and nothing else.
// Within it the search walks from one change of a best divisor's rate to the next (the next
// multiple of each bracketing divisor), so it visits each run of clocks with the same worst
// error once. T starts near one part in a million and doubles until the runs found are enough.
//
//     const std::vector<ClockFit> ranked = RankClocks({14745600, 16000000}, rates, options);
//     const std::vector<ClockFit> best = SearchClockRange(1000000, 50000000, rates, options, 10);
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "calc/divisor_search.h"

namespace quarvel {

// What the search may choose and how its answers are marked.
struct ClockSearchOptions {
    int clockSource = 0;
    double tolerancePercent = kDefaultTolerancePercent;
    // 1, 8, 16 or 32 for hardware whose prescaler is fixed; all four otherwise.
    std::optional<std::int32_t> onlyFactor;
};

// A clock's best divisor for one rate: the closest candidate of the divisor search, or none when
// no CDV of the field serves.
struct RateChoice {
    std::int32_t rate = 0;
    std::optional<DivisorCandidate> best;
};

// How far an actual rate lies from the wanted one, as the exact fraction distance / rate.
struct RateDistance {
    std::int64_t distance = 0;
    std::int64_t rate = 1;

    friend bool operator==(const RateDistance& a, const RateDistance& b) {
        return a.distance * b.rate == b.distance * a.rate;
    }
    friend bool operator<(const RateDistance& a, const RateDistance& b) {
        return a.distance * b.rate < b.distance * a.rate;
    }
};

// A clock, or a run of neighbouring clocks from clock to clockHigh with the same worst distance,
// with the best divisor of each rate at clock.
struct ClockFit {
    std::int32_t clock = 0;
    std::int32_t clockHigh = 0;
    std::vector<RateChoice> choices;
    // The largest distance over the rates; none when a rate has no divisor.
    std::optional<RateDistance> worst;
    // The choice whose error is the worst: the first rate of the largest distance.
    std::size_t worstIndex = 0;
    // Every rate has a divisor within the tolerance.
    bool withinTolerance = false;
};

// The best divisor of a clock for each rate (rates other than 0).
std::vector<RateChoice> BestDivisors(std::int32_t clock, std::span<const std::int32_t> rates,
                                     const ClockSearchOptions& options);

// One clock's fit.
ClockFit FitClock(std::int32_t clock, std::span<const std::int32_t> rates,
                  const ClockSearchOptions& options);

// Best first: by the worst distance, then by the lower clock; clocks with a rate that has no
// divisor last.
void SortClockFits(std::vector<ClockFit>& fits);

// The fits of the clocks, ranked.
std::vector<ClockFit> RankClocks(std::span<const std::int32_t> clocks,
                                 std::span<const std::int32_t> rates,
                                 const ClockSearchOptions& options);

// The most a range search takes: positive clocks, and rates whose 64-fold product with the
// largest prescaler still fits 32 bits, so that no register arithmetic wraps.
inline constexpr std::int32_t kLargestRangeRate = 0x7fffffff / 64;

// The best count runs of clocks in low to high (0 < low <= high), ranked. Rates from 1 to
// kLargestRangeRate.
std::vector<ClockFit> SearchClockRange(std::int32_t low, std::int32_t high,
                                       std::span<const std::int32_t> rates,
                                       const ClockSearchOptions& options, std::size_t count);

}  // namespace quarvel
