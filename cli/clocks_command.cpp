// clocks: the clocks that serve a set of rates best, ranked by their worst error over the rates,
// each with its best divisor for every rate. The standard crystals unless --clocks lists others
// or --range asks for every clock from one frequency to another.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/calculator.h"
#include "cli/commands.h"
#include "cli/csv_writer.h"
#include "cli/json_writer.h"
#include "cli/output_format.h"
#include "cli/rate_output.h"
#include "cli/search_options.h"
#include "cli/text.h"
#include "cli/usage_error.h"
#include "cli/value_reading.h"

namespace quarvel::cli {
namespace {

// How many runs of clocks a range search shows unless --top says otherwise.
constexpr std::size_t kDefaultRangeTop = 10;

// The two ends of a --range in hertz, after they have been read and checked.
struct RangeText {
    std::int32_t low;
    std::int32_t high;
};

// "1M:50M"
RangeText ReadRange(const Arguments& arguments, std::string_view text) {
    // The text is split at the first colon. Whatever follows it, including any further colon, goes
    // to ReadFrequency as the high end.
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        throw UsageError(Concat({"--range needs LOW:HIGH, not \"", text, "\""}));
    }
    const RangeText range{ReadFrequency(arguments, "range", text.substr(0, colon)),
                          ReadFrequency(arguments, "range", text.substr(colon + 1))};
    // LOW equal to HIGH is allowed and searches a single clock. A zero or negative low end, or
    // reversed ends, are rejected.
    if (range.low <= 0 || range.high < range.low) {
        throw UsageError(Concat({"--range needs 0 < LOW <= HIGH, not \"", text, "\""}));
    }
    return range;
}

// Reads only ASCII digits, with no sign and no spaces. Empty text leaves count at 0 and is
// rejected below.
std::size_t ReadTop(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        // The size check runs before each digit is added, so the value can't overflow. "1234567"
        // is accepted, but "12345678" is rejected at its last digit because 1234567 is already
        // above one million.
        if (c < '0' || c > '9' || count > 1000000) {
            throw UsageError(Concat({"--top needs a whole number from 1 up, not \"", text, "\""}));
        }
        count = count * 10 + static_cast<std::size_t>(c - '0');
    }
    if (count == 0) {
        throw UsageError(Concat({"--top needs a whole number from 1 up, not \"", text, "\""}));
    }
    return count;
}

// The kind of a standard crystal, or nothing for any other clock.
std::string_view KindOf(std::int32_t clock) {
    // The first standard crystal with exactly this frequency supplies the kind, so a clock from a
    // range run is marked only when its low end is that crystal.
    for (const StandardCrystal& crystal : kStandardCrystals) {
        if (crystal.hertz == clock) return CrystalKindName(crystal.kind);
    }
    return {};
}

// "3686400", or "23980800..23980813" for a run of clocks.
std::string ClockText(const ClockFit& fit) {
    std::string text = FormatDecimal(fit.clock);
    // The high end is shown only for a run of clocks. A single clock has clockHigh equal to clock.
    if (fit.clockHigh != fit.clock) text.append("..").append(FormatDecimal(fit.clockHigh));
    return text;
}

// Returns nullptr when fit.worst is unset. Otherwise it relies on choices[worstIndex] having a
// best candidate, and the pointer is valid only while fit lives.
const RateReport* WorstReport(const ClockFit& fit) {
    if (!fit.worst) return nullptr;
    return &fit.choices[fit.worstIndex].best->report;
}

std::string WorstText(const ClockFit& fit) {
    const RateReport* report = WorstReport(fit);
    return report ? RateErrorText(*report) : "none";
}

// A standard crystal within tolerance gives its kind followed by " within". Another clock within
// tolerance gives "within", and one outside gives an empty text.
std::string Marks(const ClockFit& fit) {
    std::string marks(KindOf(fit.clock));
    if (fit.withinTolerance) {
        if (!marks.empty()) marks.append(" ");
        marks.append("within");
    }
    return marks;
}

std::string ClockLine(std::string_view clock, std::string_view worst, std::string_view marks) {
    // Column widths 22 and 9, with the marks as the free last column. The CLOCK/WORST/MARKS header
    // line uses the same widths so the columns line up.
    return TableLine({{clock, 22}, {worst, 9}}, marks);
}

std::string RateLine(std::string_view rate, std::string_view prescaler, std::string_view cdv,
                     std::string_view bcr, std::string_view actual, std::string_view error) {
    // The empty first column, one wide, sets each rate row off from the clock row above it. The
    // header is printed through the same function so it lines up.
    return TableLine({{"", 1}, {rate, 9}, {prescaler, 9}, {cdv, 9}, {bcr, 12}, {actual, 11}},
                     error);
}

std::string RatesText(std::span<const std::int32_t> rates) {
    std::string text;
    for (const std::int32_t rate : rates) {
        if (!text.empty()) text.append(" ");
        text.append(FormatDecimal(rate));
    }
    return text;
}

// Prints the wanted rates and the tolerance, two header rows, and then each clock row followed by
// one row per wanted rate.
void PrintText(const std::vector<ClockFit>& fits, std::span<const std::int32_t> rates,
               const SearchChoice& choice) {
    std::string text = Concat({"WANTED ", RatesText(rates), "\nTOLERANCE ",
                               FormatPercentNumber(choice.options.tolerancePercent), "%\n"});
    text.append(ClockLine("CLOCK", "WORST", "MARKS"));
    text.append(RateLine("RATE", "PRESCALER", "CDV", "BCR", "ACTUAL", "ERROR"));
    for (const ClockFit& fit : fits) {
        text.append(ClockLine(ClockText(fit), WorstText(fit), Marks(fit)));
        for (const RateChoice& rate : fit.choices) {
            const std::string rateText = FormatDecimal(rate.rate);
            if (!rate.best) {
                // A rate with no divisor shows "none" in the prescaler column and leaves the rest
                // empty.
                text.append(RateLine(rateText, "none", "", "", "", ""));
                continue;
            }
            const DivisorCandidate& best = *rate.best;
            text.append(RateLine(rateText, PrescalerText(best.result.operands.factor),
                                 best.result.cdvText, best.result.bcrText,
                                 ActualRateText(best.report), RateErrorText(best.report)));
        }
    }
    WriteOut(text);
}

void PrintJson(const std::vector<ClockFit>& fits, std::span<const std::int32_t> rates,
               const SearchChoice& choice) {
    JsonArray wanted;
    for (const std::int32_t rate : rates) wanted.Add(FormatDecimal(rate));
    JsonArray clocks;
    for (const ClockFit& fit : fits) {
        JsonArray choices;
        for (const RateChoice& rate : fit.choices) {
            JsonObject object;
            object.AddInteger("rate", rate.rate);
            if (rate.best) {
                AddDivisorMembers(object, *rate.best);
            } else {
                // A rate with no divisor gets a null prescaler and none of the divisor members, so
                // a JSON reader can test prescaler for null.
                object.AddNull("prescaler");
            }
            choices.Add(object.Text());
        }
        JsonObject object;
        // Both ends are always present. They are equal for a single clock and differ for a run
        // found by --range.
        object.AddInteger("clock_hz", fit.clock).AddInteger("clock_high_hz", fit.clockHigh);
        const std::string_view kind = KindOf(fit.clock);
        if (kind.empty()) {
            object.AddNull("kind");
        } else {
            object.AddString("kind", kind);
        }
        if (const RateReport* report = WorstReport(fit)) {
            JsonObject worst;
            worst.AddInteger("rate", report->wanted);
            AddRateMembers(worst, *report);
            // The worst rate is written as a nested object with the same rate members as a single
            // report.
            object.AddRaw("worst", worst.Text());
        } else {
            object.AddNull("worst");
        }
        object.AddBool("within_tolerance", fit.withinTolerance);
        object.AddRaw("rates", choices.Text());
        clocks.Add(object.Text());
    }
    JsonObject object;
    object.AddRaw("wanted", wanted.Text());
    object.AddString("source", ClockSourceName(choice.options.clockSource));
    // Added raw, so the tolerance appears as a JSON number rather than a string.
    object.AddRaw("tolerance_percent", FormatPercentNumber(choice.options.tolerancePercent));
    object.AddRaw("clocks", clocks.Text());
    WriteOut(Concat({object.Text(), "\n"}));
}

// One CSV row per clock and rate, with the clock's own columns repeated on each of its rows, so
// every row stands alone.
void PrintCsv(const std::vector<ClockFit>& fits) {
    std::string text =
        CsvLine({"clock_hz", "clock_high_hz", "kind", "worst_error_percent", "within_tolerance",
                 "rate", "prescaler", "cdv", "bcr", "actual", "error_percent"});
    for (const ClockFit& fit : fits) {
        const std::string clock = FormatDecimal(fit.clock);
        const std::string clockHigh = FormatDecimal(fit.clockHigh);
        const RateReport* worstReport = WorstReport(fit);
        // The worst error column stays empty when the clock has no worst report, and rates without
        // a divisor leave their own columns empty.
        const std::string worst = worstReport ? ErrorPercentNumber(*worstReport) : "";
        const std::string_view within = fit.withinTolerance ? "true" : "false";
        for (const RateChoice& rate : fit.choices) {
            const std::string rateText = FormatDecimal(rate.rate);
            if (!rate.best) {
                text.append(CsvLine({clock, clockHigh, KindOf(fit.clock), worst, within, rateText,
                                     "", "", "", "", ""}));
                continue;
            }
            const DivisorCandidate& best = *rate.best;
            text.append(CsvLine({clock, clockHigh, KindOf(fit.clock), worst, within, rateText,
                                 PrescalerText(best.result.operands.factor), best.result.cdvText,
                                 best.result.bcrText, ActualRateText(best.report),
                                 ErrorPercentNumber(best.report)}));
        }
    }
    WriteOut(text);
}

// Picks the clocks to try: a --range search, a --clocks list, or else every standard crystal. The
// result is cut to --top.
std::vector<ClockFit> FindFits(const Arguments& arguments, std::span<const std::int32_t> rates,
                               const ClockSearchOptions& options) {
    const auto listText = FindOption(arguments, "clocks");
    const auto rangeText = FindOption(arguments, "range");
    const auto topText = FindOption(arguments, "top");
    if (listText && rangeText) throw UsageError("--clocks and --range exclude each other");
    // An explicit --top always applies. Without it, a range search keeps kDefaultRangeTop, which
    // is 10, and a list or the crystals keep everything, since SIZE_MAX is never exceeded.
    const std::size_t top = topText ? ReadTop(*topText) : rangeText ? kDefaultRangeTop : SIZE_MAX;

    std::vector<ClockFit> fits;
    if (rangeText) {
        const RangeText range = ReadRange(arguments, *rangeText);
        for (const std::int32_t rate : rates) {
            // Every rate is checked against kLargestRangeRate before the search starts, so one
            // rate too large stops the whole command.
            if (rate > kLargestRangeRate) {
                throw UsageError(
                    Concat({"--range takes rates up to ", FormatDecimal(kLargestRangeRate),
                            ", not ", FormatDecimal(rate)}));
            }
        }
        // The range search receives top itself, rather than having its results cut afterwards like
        // the other paths.
        return SearchClockRange(range.low, range.high, rates, options, top);
    }
    std::vector<std::int32_t> clocks;
    if (listText) {
        clocks = ReadFrequencyList(arguments, "clocks", *listText);
        // Listed clocks must be positive, just like the rates.
        CheckPositive("clocks", clocks);
    } else {
        for (const StandardCrystal& crystal : kStandardCrystals) clocks.push_back(crystal.hertz);
    }
    fits = RankClocks(clocks, rates, options);
    // RankClocks returns the fits already ranked, so cutting the tail keeps the best top clocks.
    if (fits.size() > top) fits.resize(top);
    return fits;
}

}  // namespace

ExitCode RunClocksCommand(const Arguments& arguments) {
    const std::vector<std::int32_t> rates =
        ReadFrequencyList(arguments, "rates", RequireOption(arguments, "rates"));
    CheckPositive("rates", rates);
    // CSV is offered besides the common formats.
    const OutputChoice output = ReadOutputChoice(arguments, {OutputFormat::Csv});
    const Result<SearchChoice> choice = ReadSearchChoice(arguments);
    // An invalid search choice is reported before any clocks are searched or anything is printed.
    if (!choice) return ReportCalcError(choice.error(), output.format == OutputFormat::Json);
    const std::vector<ClockFit> fits = FindFits(arguments, rates, choice->options);

    switch (output.format) {
        case OutputFormat::Json:
            PrintJson(fits, rates, *choice);
            break;
        case OutputFormat::Csv:
            PrintCsv(fits);
            break;
        // Covers text output and any format this command does not offer.
        default:
            PrintText(fits, rates, *choice);
            break;
    }

    const bool anyWithin = std::any_of(fits.begin(), fits.end(),
                                       [](const ClockFit& fit) { return fit.withinTolerance; });
    // The check fails only when --tolerance was given. An empty list of fits counts as no clock
    // within tolerance. The answer has already been printed either way.
    if (choice->toleranceText && !anyWithin) {
        WriteReason(
            Concat({"no clock serves every rate within --tolerance ", *choice->toleranceText}));
        return kExitCheckFailed;
    }
    return kExitSuccess;
}

}  // namespace quarvel::cli
