#pragma once

// The best divisor. Calculate CDV truncates: CDV = clock / (2 x rate x prescaler) - 1, rounded
// toward zero. The rate that CDV gives is then at or above the wanted one, and CDV + 1 gives the
// next rate below it, which can be much closer:
//
//     10 MHz, x8, 57600 baud: CDV 9 gives 62500 (+8.51%), CDV a gives 56818 (-1.36%).
//
// The search leaves Calculate CDV as it is and lists, beside it, the truncated CDV and CDV + 1
// of each fixed prescaler, with the rate each really gives (the rule of Calculate Baud Rate) and
// its error, closest first. Since the two rates bracket the wanted one, the closer of them is the
// best divisor that prescaler has. CDV 0 divides by the prescaler alone, so when the truncated
// CDV is 0 (quotient 0 or 1), CDV + 1 = 1 is still the next rate below; nothing lies between.
//
//     const Result<DivisorSearch> search = SearchDivisors(inputs, kDefaultTolerancePercent);
//     if (search && !search->candidates.empty()) use(search->candidates.front());
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calculations.h"
#include "calc/rate_report.h"
#include "calc/result.h"

namespace quarvel {

// The largest CDV that the 16-bit field of BCR holds.
inline constexpr std::int32_t kCdvFieldMax = 0xffff;

// How far from the wanted rate a candidate may be, in percent, unless the user says otherwise:
// about what two UARTs tolerate between them at each end of the line.
inline constexpr double kDefaultTolerancePercent = 2.0;

// One divisor of the search: its CDV and BCR for the chosen clock source, with the operands
// (the prescaler's factor among them), and the rate it gives with its error. A candidate always
// has an actual rate and an error.
struct DivisorCandidate {
    CdvResult result;
    RateReport report;
    // The CDV that Calculate CDV gives for this prescaler.
    bool calculated = false;
    bool withinTolerance = false;
};

// Why a prescaler has no candidates, fewer than two, or one that the calculation did not give.
enum class SearchNoteKind {
    // The CDV (note.cdv) lies outside 0 to ffff and is left out.
    CdvOutsideField,
    // The truncated CDV (note.cdv) and CDV + 1 lie above ffff; ffff, the slowest rate that the
    // field holds and the closest, stands in.
    SlowestStandsIn,
    // The clock is below rate x prescaler, so the calculation finds no CDV. CDV 0, the fastest
    // rate and the closest, stands in.
    FastestStandsIn,
    // The same with a clock of 0 or less, where no CDV gives a rate toward the wanted one.
    ClockBelowProduct,
    // 2 x rate x prescaler wraps to zero in 32 bits, so the calculation finds no CDV.
    ZeroDivisor,
};

struct SearchNote {
    SearchNoteKind kind;
    std::int32_t factor = 0;
    std::int32_t cdv = 0;

    friend bool operator==(const SearchNote&, const SearchNote&) = default;
};

struct DivisorSearch {
    std::int32_t clock = 0;
    std::int32_t wanted = 0;
    int clockSource = 0;
    double tolerancePercent = kDefaultTolerancePercent;
    // Closest first; equally close ones by prescaler (x1 first), then by CDV.
    std::vector<DivisorCandidate> candidates;
    // By prescaler, in the order they arose.
    std::vector<SearchNote> notes;

    bool AnyWithinTolerance() const;
};

// Searches the four fixed prescalers for the clock, the wanted rate and the clock source that
// Calculate CDV would read from these inputs; their prescaler and MMCRH text are not read. A
// wanted rate of 0 fails with BaudRateZero, as Calculate CDV does.
Result<DivisorSearch> SearchDivisors(const CdvInputs& inputs, double tolerancePercent);

// The same for the one prescaler that the inputs choose (their MMCRH text read for "Other MMCRH
// value"), for hardware whose prescaler is fixed. Fails as Calculate CDV does: BaudRateZero, then
// RcdvTcdvMismatch.
Result<DivisorSearch> SearchPrescalerDivisors(const CdvInputs& inputs, double tolerancePercent);

// The same on numbers already read; wanted must not be 0. With onlyFactor (1, 8, 16 or 32), that
// prescaler alone.
DivisorSearch SearchDivisors(std::int32_t clock, std::int32_t wanted, int clockSource,
                             double tolerancePercent,
                             std::optional<std::int32_t> onlyFactor = std::nullopt);

// CDV + 1 of a Calculate CDV result, when it fits the field and its rate comes strictly closer to
// the wanted one than the result's own.
std::optional<DivisorCandidate> CloserNeighbour(const CdvResult& result);

// The CDV of a result with the rate it gives; calculated and withinTolerance left false.
DivisorCandidate DescribeDivisor(const CdvOperands& operands, std::int32_t cdv);

// True when the error's magnitude is at most limit percent; false without an error.
bool WithinTolerance(const RateReport& report, double limitPercent);

// The actual rates, from 0 up, that WithinTolerance counts as within limit percent of a wanted
// rate above 0: lowest to highest.
struct RateRange {
    std::int64_t lowest = 0;
    std::int64_t highest = 0;
};
RateRange RatesWithinTolerance(std::int32_t wanted, double limitPercent);

// A percentage of 0 or more, as written after --check or --tolerance or in the page's tolerance
// field: a decimal number with an optional fraction and exponent, and an optional "%" after it.
// Nothing for any other text.
std::optional<double> ReadPercentage(std::string_view text);

// "x8": how the command line and the notes name the prescaler of a factor.
std::string PrescalerText(std::int32_t factor);

// What a note says, for example "x1: CDV 1c1fff does not fit the 16-bit CDV field".
std::string SearchNoteText(const SearchNote& note);

}  // namespace quarvel
