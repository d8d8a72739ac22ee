/*
 * Tests the clock search against a slow reference. BruteForceRuns tries every clock of a range
 * with FitClock and joins neighbours of equal worst distance into runs. SearchClockRange must
 * return the same runs in the same order without trying each clock. Further tests check that
 * RankClocks puts the standard UART crystals first, and the per-rate divisors and worst error that
 * FitClock reports.
 */
#include "calc/clock_search.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "calc/standard_frequencies.h"

namespace quarvel {
namespace {

// Every clock of the range tried one by one with the divisor search, and neighbouring clocks of
// the same worst distance joined into runs: what the range search must find without trying them.
std::vector<ClockFit> BruteForceRuns(std::int32_t low, std::int32_t high,
                                     const std::vector<std::int32_t>& rates,
                                     const ClockSearchOptions& options) {
    std::vector<ClockFit> runs;
    for (std::int32_t clock = low; clock <= high; ++clock) {
        ClockFit fit = FitClock(clock, rates, options);
        // A run grows only while both the last run and the new clock have a worst and the two
        // compare equal. A clock without a worst always starts its own run.
        if (!runs.empty() && runs.back().worst && fit.worst && *runs.back().worst == *fit.worst) {
            runs.back().clockHigh = clock;
        } else {
            runs.push_back(std::move(fit));
        }
    }
    // Sorting with the same function as the search lets the two lists be compared rank by rank.
    SortClockFits(runs);
    return runs;
}

std::string RunText(const ClockFit& fit) {
    return std::to_string(fit.clock) + ".." + std::to_string(fit.clockHigh) + " worst " +
           std::to_string(fit.worst->distance) + "/" + std::to_string(fit.worst->rate);
}

TEST(SearchClockRange, FindsWhatTryingEveryClockFinds) {
    struct RangeCase {
        std::int32_t low;
        std::int32_t high;
        std::vector<std::int32_t> rates;
        std::optional<std::int32_t> onlyFactor;
        std::size_t count;
    };
    const RangeCase cases[] = {
        {1000000, 1060000, {9600, 115200, 921600}, std::nullopt, 40},
        {3600000, 3700000, {300, 31250, 250000, 1000000}, std::nullopt, 25},
        {14000000, 14800000, {9600, 19200, 57600, 115200}, 8, 30},
        {1, 5000, {1, 7, 300}, std::nullopt, 60},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + " to " + std::to_string(c.high));
        ClockSearchOptions options;
        options.onlyFactor = c.onlyFactor;
        const std::vector<ClockFit> brute = BruteForceRuns(c.low, c.high, c.rates, options);
        const std::vector<ClockFit> found =
            SearchClockRange(c.low, c.high, c.rates, options, c.count);
        // The search returns count runs, or every run when there are fewer.
        ASSERT_EQ(found.size(), std::min(c.count, brute.size()));
        for (std::size_t i = 0; i < found.size(); ++i) {
            // RunText dereferences worst, so every run compared here must have one.
            EXPECT_EQ(RunText(found[i]), RunText(brute[i])) << "rank " << i;
            EXPECT_EQ(found[i].choices.size(), c.rates.size());
        }
    }
}

TEST(SearchClockRange, TakesEveryClockWhenAskedForMoreRunsThanThereAre) {
    const std::vector<std::int32_t> rates = {115200};
    // Asking for 1000 runs exceeds what the 101 clocks can form, so all runs come back. 1843200 /
    // (2 x 8) = 115200 exactly, so that clock ranks first with distance 0.
    const std::vector<ClockFit> found = SearchClockRange(1843200, 1843300, rates, {}, 1000);
    const std::vector<ClockFit> brute = BruteForceRuns(1843200, 1843300, rates, {});
    ASSERT_EQ(found.size(), brute.size());
    EXPECT_EQ(found.front().clock, 1843200);
    EXPECT_EQ(found.front().worst->distance, 0);
}

TEST(RankClocks, PutsTheUartCrystalsFirstForTheUsualRates) {
    std::vector<std::int32_t> crystals;
    for (const StandardCrystal& crystal : kStandardCrystals) crystals.push_back(crystal.hertz);
    const std::vector<std::int32_t> rates = {9600, 115200, 921600};
    ClockSearchOptions options;
    // With a 1% tolerance, the exact crystals count as within it.
    options.tolerancePercent = 1.0;
    const std::vector<ClockFit> ranked = RankClocks(crystals, rates, options);

    // Every UART crystal from 3.6864 MHz up makes all three exactly; 1.8432 MHz cannot make
    // 921600 (its divisor would be 2, which the field does not offer).
    const std::vector<std::int32_t> exact = {3686400,  7372800,  11059200, 14745600,
                                             18432000, 22118400, 29491200};
    ASSERT_GT(ranked.size(), exact.size());
    for (std::size_t i = 0; i < exact.size(); ++i) {
        EXPECT_EQ(ranked[i].clock, exact[i]);
        EXPECT_EQ(ranked[i].worst->distance, 0);
        EXPECT_TRUE(ranked[i].withinTolerance);
    }
    // The first clock after the exact crystals must already miss some rate.
    EXPECT_GT(ranked[exact.size()].worst->distance, 0);
}

TEST(FitClock, GivesEachRateItsBestDivisorAndTheWorstError) {
    const std::vector<std::int32_t> rates = {9600, 115200, 921600};
    ClockSearchOptions options;
    const ClockFit fit = FitClock(16000000, rates, options);
    ASSERT_EQ(fit.choices.size(), 3u);
    // 16000000 / (2 x 833) = 9603 (+0.03%), / (2 x 69) = 115942 (+0.64%), / 18 = 888888.
    EXPECT_EQ(*fit.choices[0].best->report.actual, 9603);
    EXPECT_EQ(*fit.choices[1].best->report.actual, 115942);
    EXPECT_EQ(*fit.choices[2].best->report.actual, 888888);
    // 921600 misses by 32712, far more than the other two rates, so it is the worst.
    EXPECT_EQ(fit.worstIndex, 2u);
    EXPECT_EQ(fit.worst->distance, 921600 - 888888);
    EXPECT_FALSE(fit.withinTolerance);

    // A clock of 0 has no divisor for any rate, and ranks after any clock that has.
    const ClockFit slow = FitClock(0, rates, options);
    // A clock of 0 yields no worst, and sorting places it after the clock that has one.
    EXPECT_FALSE(slow.worst.has_value());
    std::vector<ClockFit> both = {slow, fit};
    SortClockFits(both);
    EXPECT_EQ(both.front().clock, 16000000);
}

}  // namespace
}  // namespace quarvel
