// The best-divisor search against the reference model. Every candidate must be a CDV the 16-bit
// field holds, with the BCR, rate and error the model gives it; the list must run from closest to
// farthest; the CDV marked as the calculation's must be the one Calculate CDV gives; every
// prescaler must have a candidate or a note. Where no register arithmetic wraps (a positive clock
// and a positive rate of which 64 times still fits), a prescaler's closest candidate must be as
// close as any CDV of the field; the model finds that one by bisecting the field, since the rate
// falls as CDV grows. The tolerance mark must agree with exact arithmetic wherever the distance
// is not within a rounding error of the limit.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <utility>

#include "calc/divisor_search.h"
#include "fuzz_check.h"
#include "reference_model.h"

namespace {

constexpr std::int64_t kFieldMax = 0xffff;
constexpr std::int64_t kFactors[4] = {1, 8, 16, 32};

std::int64_t Distance(std::int64_t rate, std::int64_t wanted) {
    return rate > wanted ? rate - wanted : wanted - rate;
}

void CheckToleranceMark(const quarvel::DivisorCandidate& candidate, std::int64_t distance,
                        std::int64_t wanted, double tolerance) {
    // |actual - wanted| x 100 against tolerance x |wanted|, with room for the rounding of the
    // program's percentage.
    const double exact = static_cast<double>(distance) * 100.0;
    const double limit = tolerance * static_cast<double>(std::llabs(wanted));
    if (exact < limit * (1 - 1e-9)) FUZZ_CHECK(candidate.withinTolerance);
    if (exact > limit * (1 + 1e-9)) FUZZ_CHECK(!candidate.withinTolerance);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // Often a clock and a rate of the kind a board has, else any 32-bit values.
    const bool plausible = input.ConsumeBool();
    const auto clock = plausible ? input.ConsumeIntegralInRange<std::int32_t>(1, 400'000'000)
                                 : input.ConsumeIntegral<std::int32_t>();
    const auto wanted = plausible ? input.ConsumeIntegralInRange<std::int32_t>(1, 4'000'000)
                                  : input.ConsumeIntegral<std::int32_t>();
    const int source = input.ConsumeIntegralInRange<int>(-1, 4);
    const double tolerance = input.ConsumeIntegralInRange<int>(0, 100'000) / 1000.0;
    if (wanted == 0) return 0;

    const quarvel::DivisorSearch search = quarvel::SearchDivisors(clock, wanted, source, tolerance);

    std::set<std::pair<std::int64_t, std::int64_t>> seen;  // (factor, cdv)
    std::optional<std::int64_t> closestOfFactor[4];
    std::int64_t previous = -1;
    for (const quarvel::DivisorCandidate& candidate : search.candidates) {
        const quarvel::CdvResult& result = candidate.result;
        const std::int64_t cdv = result.cdv;
        const std::int64_t factor = result.operands.factor;
        FUZZ_CHECK(cdv >= 0 && cdv <= kFieldMax);
        int code = 0;
        while (code < 4 && kFactors[code] != factor) ++code;
        FUZZ_CHECK(code < 4);
        FUZZ_CHECK(seen.emplace(factor, cdv).second);
        FUZZ_CHECK(result.operands.clock == clock && result.operands.baudRate == wanted);
        FUZZ_CHECK(result.operands.clockSource == source);

        const reference::Bcr bcr = reference::ComposeBcr(cdv, source);
        FUZZ_CHECK(result.cdvText == reference::HexText(cdv));
        FUZZ_CHECK(result.bcr == bcr.value && result.bcrText == bcr.text);
        const std::optional<std::int64_t> rate = reference::RateOfCdv(clock, cdv, factor);
        FUZZ_CHECK(rate && candidate.report.actual && *candidate.report.actual == *rate);
        FUZZ_CHECK(candidate.report.wanted == wanted);

        const std::int64_t distance = Distance(*rate, wanted);
        FUZZ_CHECK(distance >= previous);
        previous = distance;
        if (!closestOfFactor[code]) closestOfFactor[code] = distance;
        CheckToleranceMark(candidate, distance, wanted, tolerance);

        if (candidate.calculated) {
            const reference::CdvAnswer calculated = reference::Cdv(
                {std::to_string(clock), 10, std::to_string(wanted), code, {}, source});
            FUZZ_CHECK(calculated.failure == reference::Failure::None && calculated.cdv == cdv);
        }
    }

    const bool nothingWraps = clock > 0 && wanted > 0 && wanted <= INT32_MAX / 64;
    for (int code = 0; code < 4; ++code) {
        // A CDV that Calculate CDV gives and the field holds is among the candidates, marked.
        const reference::CdvAnswer calculated =
            reference::Cdv({std::to_string(clock), 10, std::to_string(wanted), code, {}, source});
        if (calculated.failure == reference::Failure::None && calculated.cdv >= 0 &&
            calculated.cdv <= kFieldMax) {
            bool marked = false;
            for (const quarvel::DivisorCandidate& candidate : search.candidates) {
                marked =
                    marked || (candidate.calculated && candidate.result.cdv == calculated.cdv &&
                               candidate.result.operands.factor == kFactors[code]);
            }
            FUZZ_CHECK(marked);
        }
        bool noted = false;
        for (const quarvel::SearchNote& note : search.notes) noted |= note.factor == kFactors[code];
        FUZZ_CHECK(closestOfFactor[code] || noted);
        if (nothingWraps) {
            FUZZ_CHECK(closestOfFactor[code].has_value());
            FUZZ_CHECK(*closestOfFactor[code] <=
                       reference::ClosestInField(clock, kFactors[code], wanted));
        }
    }
    return 0;
}
