#include "calc/clock_search.h"

#include <algorithm>
#include <limits>

#include "calc/prescaler.h"

namespace quarvel {
namespace {

// CDV + 1 runs from 2 to this in the divisors 2 x (CDV + 1) x prescaler; CDV 0 divides by the
// prescaler alone.
constexpr std::int64_t kLargestCdvPlusOne = std::int64_t{kCdvFieldMax} + 1;

constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

constexpr std::int64_t Magnitude(std::int64_t value) {
    return value < 0 ? -value : value;
}

// Best first; the lower clock first among equals; a fit without a worst distance last.
bool RanksBefore(const ClockFit& a, const ClockFit& b) {
    if (a.worst.has_value() != b.worst.has_value()) return a.worst.has_value();
    if (a.worst && !(*a.worst == *b.worst)) return *a.worst < *b.worst;
    return a.clock < b.clock;
}

std::vector<std::int64_t> AllowedFactors(const ClockSearchOptions& options) {
    std::vector<std::int64_t> factors;
    for (int code = 0; code < kDivideCodeCount; ++code) {
        const std::int32_t factor = DivideCodeFactor(code);
        if (!options.onlyFactor || *options.onlyFactor == factor) factors.push_back(factor);
    }
    return factors;
}

// ---- One rate at one clock ----

// The distance that the best divisor gives a rate at a clock, and the next clock at which it
// may change.
struct RateState {
    std::int64_t distance = 0;
    std::int64_t nextChange = kNever;
};

// For each prescaler p the divisors are p, 4p, 6p, ... 2 x 65536 x p, and the rate that a
// divisor d gives is floor(clock / d), falling as d grows. The best of them is one of the two
// that bracket clock / rate: the largest d whose rate is at or above the wanted one and the
// next. These are the truncated CDV and CDV + 1 of the divisor search, and the divisors that
// stand in where those leave the field, so the distance is the search's closest. It changes
// only where the rate of one of the bracketing divisors does: at their next multiples.
RateState EvaluateRate(std::int64_t clock, std::int64_t rate,
                       std::span<const std::int64_t> factors) {
    const std::int64_t quotient = clock / rate;
    RateState state{kNever, kNever};
    for (const std::int64_t factor : factors) {
        std::int64_t divisors[2] = {0, 0};  // at or below the quotient, above it; 0 for none
        if (quotient < factor) {
            divisors[1] = factor;
        } else if (quotient < 4 * factor) {
            divisors[0] = factor;
            divisors[1] = 4 * factor;
        } else {
            const std::int64_t plusOne = quotient / (2 * factor);
            divisors[0] = 2 * std::min(plusOne, kLargestCdvPlusOne) * factor;
            if (plusOne < kLargestCdvPlusOne) divisors[1] = 2 * (plusOne + 1) * factor;
        }
        for (const std::int64_t divisor : divisors) {
            if (divisor == 0) continue;
            const std::int64_t actual = clock / divisor;
            state.distance = std::min(state.distance, Magnitude(actual - rate));
            state.nextChange = std::min(state.nextChange, (actual + 1) * divisor);
        }
    }
    return state;
}

// ---- Where every rate is served within a limit ----

struct ClockInterval {
    std::int64_t low;
    std::int64_t high;
};

using IntervalList = std::vector<ClockInterval>;

// Adds an interval to a list sorted by its lows, joining it to the last one where they touch.
void AddInterval(IntervalList& list, ClockInterval interval) {
    if (!list.empty() && interval.low <= list.back().high + 1) {
        list.back().high = std::max(list.back().high, interval.high);
    } else {
        list.push_back(interval);
    }
}

// The clocks of low to high at which some divisor gives the rate an actual rate from
// slowest to fastest: for the divisor d, the clocks d x slowest to d x (fastest + 1) - 1.
IntervalList ClocksServing(std::int64_t rate, std::int64_t allowance, ClockInterval range,
                           std::span<const std::int64_t> factors) {
    // No divisor gives a rate above the clock, so nothing is lost where fastest stops there.
    const std::int64_t slowest = std::max<std::int64_t>(rate - allowance, 0);
    const std::int64_t fastest = std::min(rate + allowance, range.high);
    IntervalList all;
    for (const std::int64_t factor : factors) {
        IntervalList ofFactor;
        const auto add = [&](std::int64_t divisor) {
            const ClockInterval clocks{divisor * slowest, divisor * (fastest + 1) - 1};
            if (clocks.high >= range.low && clocks.low <= range.high) {
                AddInterval(ofFactor,
                            {std::max(clocks.low, range.low), std::min(clocks.high, range.high)});
            }
        };
        add(factor);
        // Only the divisors whose clocks reach into the range: d x (fastest + 1) > low and,
        // unless slowest is 0, d x slowest <= high.
        const std::int64_t firstPlusOne =
            std::max<std::int64_t>(2, range.low / ((fastest + 1) * 2 * factor));
        const std::int64_t lastPlusOne =
            slowest == 0 ? kLargestCdvPlusOne
                         : std::min(kLargestCdvPlusOne, range.high / (slowest * 2 * factor));
        for (std::int64_t plusOne = firstPlusOne; plusOne <= lastPlusOne; ++plusOne) {
            add(2 * plusOne * factor);
        }
        all.insert(all.end(), ofFactor.begin(), ofFactor.end());
    }
    std::sort(all.begin(), all.end(),
              [](const ClockInterval& a, const ClockInterval& b) { return a.low < b.low; });
    IntervalList joined;
    for (const ClockInterval& interval : all) AddInterval(joined, interval);
    return joined;
}

IntervalList Intersect(const IntervalList& a, const IntervalList& b) {
    IntervalList both;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const std::int64_t low = std::max(a[i].low, b[j].low);
        const std::int64_t high = std::min(a[i].high, b[j].high);
        if (low <= high) both.push_back({low, high});
        if (a[i].high < b[j].high) {
            ++i;
        } else {
            ++j;
        }
    }
    return both;
}

// ---- The runs of clocks with the same worst distance ----

struct Run {
    std::int64_t low;
    std::int64_t high;
    RateDistance worst;
};

bool RunRanksBefore(const Run& a, const Run& b) {
    if (!(a.worst == b.worst)) return a.worst < b.worst;
    return a.low < b.low;
}

// Keeps the best count runs seen.
class BestRuns {
public:
    explicit BestRuns(std::size_t count) : m_count(count) {}

    void Offer(const Run& run) {
        if (m_runs.size() < m_count) {
            m_runs.push_back(run);
            std::push_heap(m_runs.begin(), m_runs.end(), RunRanksBefore);
        } else if (RunRanksBefore(run, m_runs.front())) {
            std::pop_heap(m_runs.begin(), m_runs.end(), RunRanksBefore);
            m_runs.back() = run;
            std::push_heap(m_runs.begin(), m_runs.end(), RunRanksBefore);
        }
        ++m_seen;
    }

    std::size_t seen() const { return m_seen; }

    std::vector<Run> Sorted() const {
        std::vector<Run> runs = m_runs;
        std::sort(runs.begin(), runs.end(), RunRanksBefore);
        return runs;
    }

private:
    std::size_t m_count;
    std::size_t m_seen = 0;
    // A heap whose front is the worst run kept.
    std::vector<Run> m_runs;
};

RateDistance WorstOf(std::span<const std::int64_t> distances, std::span<const std::int32_t> rates) {
    RateDistance worst{0, 1};
    for (std::size_t i = 0; i < rates.size(); ++i) {
        const RateDistance distance{distances[i], rates[i]};
        if (worst < distance) worst = distance;
    }
    return worst;
}

// Walks the clocks of one interval from change to change, offering each run of clocks over
// which the worst distance stays the same.
void WalkInterval(ClockInterval interval, std::span<const std::int32_t> rates,
                  std::span<const std::int64_t> factors, BestRuns& runs) {
    std::vector<RateState> states(rates.size());
    std::vector<std::int64_t> distances(rates.size());
    for (std::size_t i = 0; i < rates.size(); ++i) {
        states[i] = EvaluateRate(interval.low, rates[i], factors);
        distances[i] = states[i].distance;
    }
    Run run{interval.low, interval.low, WorstOf(distances, rates)};
    while (true) {
        std::int64_t next = kNever;
        for (const RateState& state : states) next = std::min(next, state.nextChange);
        if (next > interval.high) break;
        bool changed = false;
        for (std::size_t i = 0; i < rates.size(); ++i) {
            if (states[i].nextChange != next) continue;
            states[i] = EvaluateRate(next, rates[i], factors);
            changed = changed || states[i].distance != distances[i];
            distances[i] = states[i].distance;
        }
        if (!changed) continue;
        const RateDistance worst = WorstOf(distances, rates);
        if (worst == run.worst) continue;
        run.high = next - 1;
        runs.Offer(run);
        run = Run{next, next, worst};
    }
    run.high = interval.high;
    runs.Offer(run);
}

}  // namespace

std::vector<RateChoice> BestDivisors(std::int32_t clock, std::span<const std::int32_t> rates,
                                     const ClockSearchOptions& options) {
    std::vector<RateChoice> choices;
    choices.reserve(rates.size());
    for (const std::int32_t rate : rates) {
        RateChoice choice{rate, std::nullopt};
        DivisorSearch search = SearchDivisors(clock, rate, options.clockSource,
                                              options.tolerancePercent, options.onlyFactor);
        if (!search.candidates.empty()) choice.best = std::move(search.candidates.front());
        choices.push_back(std::move(choice));
    }
    return choices;
}

ClockFit FitClock(std::int32_t clock, std::span<const std::int32_t> rates,
                  const ClockSearchOptions& options) {
    ClockFit fit;
    fit.clock = clock;
    fit.clockHigh = clock;
    fit.choices = BestDivisors(clock, rates, options);
    fit.worst = RateDistance{0, 1};
    fit.withinTolerance = true;
    for (std::size_t i = 0; i < fit.choices.size(); ++i) {
        const std::optional<DivisorCandidate>& best = fit.choices[i].best;
        if (!best) {
            fit.worst.reset();
            fit.withinTolerance = false;
            return fit;
        }
        const std::int64_t actual = *best->report.actual;
        const RateDistance distance{Magnitude(actual - fit.choices[i].rate),
                                    Magnitude(std::int64_t{fit.choices[i].rate})};
        if (*fit.worst < distance) {
            fit.worst = distance;
            fit.worstIndex = i;
        }
        fit.withinTolerance = fit.withinTolerance && best->withinTolerance;
    }
    return fit;
}

void SortClockFits(std::vector<ClockFit>& fits) {
    std::stable_sort(fits.begin(), fits.end(), RanksBefore);
}

std::vector<ClockFit> RankClocks(std::span<const std::int32_t> clocks,
                                 std::span<const std::int32_t> rates,
                                 const ClockSearchOptions& options) {
    std::vector<ClockFit> fits;
    fits.reserve(clocks.size());
    for (const std::int32_t clock : clocks) fits.push_back(FitClock(clock, rates, options));
    SortClockFits(fits);
    return fits;
}

std::vector<ClockFit> SearchClockRange(std::int32_t low, std::int32_t high,
                                       std::span<const std::int32_t> rates,
                                       const ClockSearchOptions& options, std::size_t count) {
    if (count == 0 || low > high || rates.empty()) return {};
    const std::vector<std::int64_t> factors = AllowedFactors(options);
    const ClockInterval range{low, high};

    // The limit is a multiple of 2^-32, so that each rate's allowance, floor(limit x rate), is
    // exact in integers: every clock found then has a worst distance within the limit, and every
    // clock left out one beyond it. It starts near one part in a million, where few clocks serve
    // and the walk is short, and doubles. At the largest limit every clock is found: each rate's
    // allowance then reaches from 0 past any rate that a divisor gives.
    constexpr std::uint64_t kFirstLimit = std::uint64_t{1} << 12;
    constexpr std::uint64_t kLargestLimit = std::uint64_t{1} << 50;
    std::uint64_t limit = kFirstLimit;
    const auto allowanceOf = [&limit](std::int64_t rate) {
        // rate x limit / 2^32 in two halves, each well within 64 bits.
        return rate * static_cast<std::int64_t>(limit >> 32) +
               ((rate * static_cast<std::int64_t>(limit & 0xffffffffu)) >> 32);
    };
    std::vector<Run> found;
    while (true) {
        IntervalList serving = {range};
        for (const std::int32_t rate : rates) {
            serving = Intersect(serving, ClocksServing(rate, allowanceOf(rate), range, factors));
            if (serving.empty()) break;
        }
        BestRuns runs(count);
        for (const ClockInterval& interval : serving) WalkInterval(interval, rates, factors, runs);
        const bool everything =
            serving.size() == 1 && serving[0].low == range.low && serving[0].high == range.high;
        if (runs.seen() >= count || everything || limit >= kLargestLimit) {
            found = runs.Sorted();
            break;
        }
        limit *= 2;
    }

    std::vector<ClockFit> fits;
    fits.reserve(found.size());
    for (const Run& run : found) {
        ClockFit fit = FitClock(static_cast<std::int32_t>(run.low), rates, options);
        fit.clockHigh = static_cast<std::int32_t>(run.high);
        fits.push_back(std::move(fit));
    }
    return fits;
}

}  // namespace quarvel
