#include "calc/divisor_search.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "calc/number_text.h"
#include "calc/prescaler.h"
#include "calc/wrapping_arithmetic.h"

namespace quarvel {
namespace {

bool FitsField(std::int32_t cdv) {
    return cdv >= 0 && cdv <= kCdvFieldMax;
}

// How far the candidate's rate lies from the wanted one, exactly; a candidate has a rate.
std::int64_t Distance(const DivisorCandidate& candidate) {
    return std::llabs(std::int64_t{*candidate.report.actual} - candidate.report.wanted);
}

// The candidates of one prescaler: the truncated CDV and CDV + 1 where the field holds them,
// or the one CDV of the field that comes closest where the calculation fails or the field
// holds neither.
class PrescalerSearch {
public:
    PrescalerSearch(DivisorSearch& search, std::int32_t factor)
        : m_search(search), m_operands{search.clock, search.wanted, factor, search.clockSource} {}

    void Run() {
        const std::int32_t factor = m_operands.factor;
        const Result<std::int32_t> truncated =
            ComputeCdv(m_operands.clock, m_operands.baudRate, factor);
        if (!truncated) {
            NoteFailure();
            return;
        }
        const std::int32_t cdv = *truncated;
        if (cdv > kCdvFieldMax) {
            // Every CDV of the field gives a rate above the wanted one; the largest is closest.
            Note(SearchNoteKind::SlowestStandsIn, cdv);
            Add(kCdvFieldMax, false);
            return;
        }
        AddIfFits(cdv, true);
        AddIfFits(WrappingAdd(cdv, 1), false);
    }

private:
    // The calculation fails either because the clock is below rate x prescaler (every CDV then
    // gives a rate below the wanted one, and CDV 0 the highest) or because twice that product
    // wraps to zero, in the order it checks them.
    void NoteFailure() {
        const std::int32_t product = WrappingMultiply(m_operands.baudRate, m_operands.factor);
        if (m_operands.clock >= product) {
            Note(SearchNoteKind::ZeroDivisor, 0);
        } else if (m_operands.clock > 0) {
            Note(SearchNoteKind::FastestStandsIn, 0);
            Add(0, false);
        } else {
            Note(SearchNoteKind::ClockBelowProduct, 0);
        }
    }

    void AddIfFits(std::int32_t cdv, bool calculated) {
        if (FitsField(cdv)) {
            Add(cdv, calculated);
        } else {
            Note(SearchNoteKind::CdvOutsideField, cdv);
        }
    }

    void Add(std::int32_t cdv, bool calculated) {
        DivisorCandidate candidate = DescribeDivisor(m_operands, cdv);
        // (0xffff + 1) x 32 x 2 is far from wrapping: within the field, with a fixed prescaler,
        // the rule always gives a rate. A candidate without one would break the ordering.
        if (!candidate.report.actual) return;
        candidate.calculated = calculated;
        candidate.withinTolerance = WithinTolerance(candidate.report, m_search.tolerancePercent);
        m_search.candidates.push_back(std::move(candidate));
    }

    void Note(SearchNoteKind kind, std::int32_t cdv) {
        m_search.notes.push_back(SearchNote{kind, m_operands.factor, cdv});
    }

    DivisorSearch& m_search;
    const CdvOperands m_operands;
};

// Digits, at least one, from pos; false when there are none.
bool SkipDigits(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
    return pos > start;
}

// [-] digits [. [digits]] | [-] . digits, then [e [+|-] digits]: the decimal numbers that
// strtod reads, without its white space, plus sign, hex, infinity and NaN.
bool IsDecimalNumber(std::string_view text) {
    std::size_t pos = 0;
    if (pos < text.size() && text[pos] == '-') ++pos;
    const bool whole = SkipDigits(text, pos);
    bool fraction = false;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        fraction = SkipDigits(text, pos);
    }
    if (!whole && !fraction) return false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
        if (!SkipDigits(text, pos)) return false;
    }
    return pos == text.size();
}

}  // namespace

bool DivisorSearch::AnyWithinTolerance() const {
    return std::any_of(candidates.begin(), candidates.end(),
                       [](const DivisorCandidate& c) { return c.withinTolerance; });
}

DivisorSearch SearchDivisors(std::int32_t clock, std::int32_t wanted, int clockSource,
                             double tolerancePercent, std::optional<std::int32_t> onlyFactor) {
    DivisorSearch search;
    search.clock = clock;
    search.wanted = wanted;
    search.clockSource = clockSource;
    search.tolerancePercent = tolerancePercent;
    for (int code = 0; code < kDivideCodeCount; ++code) {
        const std::int32_t factor = DivideCodeFactor(code);
        if (!onlyFactor || *onlyFactor == factor) PrescalerSearch(search, factor).Run();
    }
    // Stable, so that equally close candidates keep the order of prescaler and CDV.
    std::stable_sort(search.candidates.begin(), search.candidates.end(),
                     [](const DivisorCandidate& a, const DivisorCandidate& b) {
                         return Distance(a) < Distance(b);
                     });
    return search;
}

Result<DivisorSearch> SearchDivisors(const CdvInputs& inputs, double tolerancePercent) {
    const std::int32_t wanted = ChosenBaudRate(inputs.baudIndex, inputs.typedBaudText);
    if (wanted == 0) return CalcError::BaudRateZero;
    return Result<DivisorSearch>(
        std::in_place, SearchDivisors(ReadNumber(inputs.clockText, 10), wanted, inputs.clockSource,
                                      tolerancePercent));
}

Result<DivisorSearch> SearchPrescalerDivisors(const CdvInputs& inputs, double tolerancePercent) {
    const Result<CdvOperands> operands = ReadCdvOperands(inputs);
    if (!operands) return operands.error();
    return Result<DivisorSearch>(
        std::in_place, SearchDivisors(operands->clock, operands->baudRate, operands->clockSource,
                                      tolerancePercent, operands->factor));
}

DivisorCandidate DescribeDivisor(const CdvOperands& operands, std::int32_t cdv) {
    DivisorCandidate candidate;
    candidate.result = ComposeCdvResult(operands, cdv);
    candidate.report = ReportRate(candidate.result);
    return candidate;
}

std::optional<DivisorCandidate> CloserNeighbour(const CdvResult& result) {
    const std::int32_t next = WrappingAdd(result.cdv, 1);
    if (!FitsField(next)) return std::nullopt;
    const DivisorCandidate own = DescribeDivisor(result.operands, result.cdv);
    DivisorCandidate neighbour = DescribeDivisor(result.operands, next);
    if (!own.report.actual || !neighbour.report.actual) return std::nullopt;
    if (Distance(neighbour) >= Distance(own)) return std::nullopt;
    return neighbour;
}

bool WithinTolerance(const RateReport& report, double limitPercent) {
    return report.errorPercent && std::fabs(*report.errorPercent) <= limitPercent;
}

RateRange RatesWithinTolerance(std::int32_t wanted, double limitPercent) {
    const auto within = [wanted, limitPercent](std::int64_t actual) {
        RateReport report;
        report.wanted = wanted;
        report.errorPercent = (double(actual) - double(wanted)) / double(wanted) * 100.0;
        return WithinTolerance(report, limitPercent);
    };
    // An actual rate is a 32-bit value. The estimate is off by a rounding at most; the steps
    // settle it by the test itself.
    constexpr std::int64_t kHighestRate = std::numeric_limits<std::int32_t>::max();
    const auto spread = static_cast<std::int64_t>(
        std::min(double(wanted) * limitPercent / 100.0, double(kHighestRate)));
    RateRange range{std::max<std::int64_t>(wanted - spread, 0),
                    std::min<std::int64_t>(std::int64_t{wanted} + spread, kHighestRate)};
    while (range.highest < kHighestRate && within(range.highest + 1)) ++range.highest;
    while (range.highest > wanted && !within(range.highest)) --range.highest;
    while (range.lowest > 0 && within(range.lowest - 1)) --range.lowest;
    while (range.lowest < wanted && !within(range.lowest)) ++range.lowest;
    return range;
}

std::optional<double> ReadPercentage(std::string_view text) {
    if (text.ends_with('%')) text.remove_suffix(1);
    if (!IsDecimalNumber(text)) return std::nullopt;
    const std::string number(text);
    const double value = std::strtod(number.c_str(), nullptr);
    if (!std::isfinite(value) || value < 0) return std::nullopt;
    return value == 0 ? 0.0 : value;  // "-0" is zero, and prints as "0"
}

std::string PrescalerText(std::int32_t factor) {
    std::string text = "x";
    return text.append(FormatDecimal(factor));
}

std::string SearchNoteText(const SearchNote& note) {
    std::string text = PrescalerText(note.factor);
    switch (note.kind) {
        case SearchNoteKind::CdvOutsideField:
            text.append(": CDV ").append(FormatHex(note.cdv));
            text.append(" does not fit the 16-bit CDV field");
            break;
        case SearchNoteKind::SlowestStandsIn:
            text.append(": CDV ").append(FormatHex(note.cdv));
            text.append(" and CDV + 1 do not fit the 16-bit CDV field; ");
            text.append(FormatHex(kCdvFieldMax)).append(", its slowest rate, stands in");
            break;
        case SearchNoteKind::FastestStandsIn:
            text.append(": the clock is below the rate x ").append(FormatDecimal(note.factor));
            text.append(", so the calculation finds no CDV; CDV 0, the fastest rate, stands in");
            break;
        case SearchNoteKind::ClockBelowProduct:
            text.append(": the clock is below the rate x ").append(FormatDecimal(note.factor));
            text.append(", so the calculation finds no CDV");
            break;
        case SearchNoteKind::ZeroDivisor:
            text.append(": 2 x the rate x ").append(FormatDecimal(note.factor));
            text.append(" wraps to zero in 32 bits, so the calculation finds no CDV");
            break;
    }
    return text;
}

}  // namespace quarvel
