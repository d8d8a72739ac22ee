// rates: every rate that a clock can make, each with its best divisor, the rate that divisor
// really gives and its error, marked where that is within the tolerance.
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

// Used by both the text table's NONE line and the JSON message member, so both outputs word a rate
// without a divisor the same way.
constexpr std::string_view kNoDivisor = "no CDV of the 16-bit field serves this rate";

// The rates asked for: --rates LIST, or the standard rates from --from to --to (both ends
// included; all of them without either).
std::vector<std::int32_t> ReadRates(const Arguments& arguments) {
    const auto listText = FindOption(arguments, "rates");
    const auto fromText = FindOption(arguments, "from");
    const auto toText = FindOption(arguments, "to");
    if (listText) {
        if (fromText || toText) throw UsageError("--rates goes without --from and --to");
        // Only a typed list is checked for values above 0; the range path takes its rates from
        // kStandardRates and needs no such check.
        std::vector<std::int32_t> rates = ReadFrequencyList(arguments, "rates", *listText);
        CheckPositive("rates", rates);
        return rates;
    }
    // A missing --from defaults to 0 and a missing --to to the last entry of kStandardRates, so
    // either end may be given alone, and giving neither yields every standard rate.
    const std::int32_t from = fromText ? ReadFrequency(arguments, "from", *fromText) : 0;
    const std::int32_t to = toText ? ReadFrequency(arguments, "to", *toText)
                                   : kStandardRates[kStandardRates.size() - 1];
    std::vector<std::int32_t> rates;
    for (const std::int32_t rate : kStandardRates) {
        if (rate >= from && rate <= to) rates.push_back(rate);
    }
    // An empty selection is a usage error, not an empty table; --from 9600 --to 4800 keeps nothing
    // because no rate is both at least 9600 and at most 4800.
    if (rates.empty()) {
        throw UsageError(Concat({"no standard rate lies from ", FormatDecimal(from), " to ",
                                 FormatDecimal(to), " (they run from 300 to 4000000)"}));
    }
    return rates;
}

// The widths match the header line written by PrintText, so the columns line up; the marks text
// comes last and unpadded, and TableLine drops the trailing blanks when it is empty.
std::string TextLine(std::string_view rate, std::string_view prescaler, std::string_view cdv,
                     std::string_view bcr, std::string_view actual, std::string_view error,
                     std::string_view marks) {
    return TableLine({{rate, 9}, {prescaler, 9}, {cdv, 9}, {bcr, 12}, {actual, 11}, {error, 9}},
                     marks);
}

void PrintText(std::int32_t clock, const SearchChoice& choice,
               const std::vector<RateChoice>& choices) {
    std::string text = Concat({"CLOCK ", FormatDecimal(clock), "\nTOLERANCE ",
                               FormatPercentNumber(choice.options.tolerancePercent), "%\n"});
    text.append(TextLine("RATE", "PRESCALER", "CDV", "BCR", "ACTUAL", "ERROR", "MARKS"));
    for (const RateChoice& rate : choices) {
        const std::string rateText = FormatDecimal(rate.rate);
        if (!rate.best) {
            // Without a divisor only the rate column is filled, and the NONE message takes the
            // rest of the line, so the line has no prescaler, CDV or error columns.
            text.append(TableLine({{rateText, 9}}, Concat({"NONE ", kNoDivisor})));
            continue;
        }
        const DivisorCandidate& best = *rate.best;
        text.append(TextLine(rateText, PrescalerText(best.result.operands.factor),
                             best.result.cdvText, best.result.bcrText, ActualRateText(best.report),
                             RateErrorText(best.report), best.withinTolerance ? "within" : ""));
    }
    WriteOut(text);
}

// clockText is echoed as typed next to clock_hz, the value it was read as, so a reader of the JSON
// sees both.
void PrintJson(std::string_view clockText, std::int32_t clock, const SearchChoice& choice,
               const std::vector<RateChoice>& choices) {
    JsonArray rates;
    for (const RateChoice& rate : choices) {
        JsonObject object;
        object.AddInteger("rate", rate.rate);
        if (rate.best) {
            AddDivisorMembers(object, *rate.best);
            object.AddBool("within_tolerance", rate.best->withinTolerance);
        } else {
            object.AddString("error", "no_divisor").AddString("message", kNoDivisor);
        }
        rates.Add(object.Text());
    }
    JsonObject object;
    object.AddString("clock", clockText).AddInteger("clock_hz", clock);
    object.AddString("source", ClockSourceName(choice.options.clockSource));
    object.AddRaw("tolerance_percent", FormatPercentNumber(choice.options.tolerancePercent));
    object.AddRaw("rates", rates.Text());
    WriteOut(Concat({object.Text(), "\n"}));
}

void PrintCsv(const std::vector<RateChoice>& choices) {
    std::string text =
        CsvLine({"rate", "prescaler", "cdv", "bcr", "actual", "error_percent", "within_tolerance"});
    for (const RateChoice& rate : choices) {
        const std::string rateText = FormatDecimal(rate.rate);
        if (!rate.best) {
            // Each record keeps the seven header fields; a rate without a divisor leaves the five
            // divisor fields empty and reports false, so it cannot be taken for a match.
            text.append(CsvLine({rateText, "", "", "", "", "", "false"}));
            continue;
        }
        const DivisorCandidate& best = *rate.best;
        text.append(
            CsvLine({rateText, PrescalerText(best.result.operands.factor), best.result.cdvText,
                     best.result.bcrText, ActualRateText(best.report),
                     ErrorPercentNumber(best.report), best.withinTolerance ? "true" : "false"}));
    }
    WriteOut(text);
}

}  // namespace

// The clock, rates, output format and search options are all read before anything is calculated,
// so a usage error thrown by any of these reads leaves no partial answer.
ExitCode RunRatesCommand(const Arguments& arguments) {
    const std::string_view clockText = RequireOption(arguments, "clock");
    const std::int32_t clock = ReadFrequency(arguments, "clock", clockText);
    CheckPositive("clock", {&clock, 1});
    const std::vector<std::int32_t> rates = ReadRates(arguments);
    const OutputChoice output = ReadOutputChoice(arguments, {OutputFormat::Csv});
    const Result<SearchChoice> choice = ReadSearchChoice(arguments);
    // A search option that reads but cannot be resolved, such as an MMCRH value whose divide
    // fields disagree, is reported as a calculation error, in JSON when JSON output was chosen.
    if (!choice) return ReportCalcError(choice.error(), output.format == OutputFormat::Json);

    const std::vector<RateChoice> choices = BestDivisors(clock, rates, choice->options);
    // The answer is written in full before the exit status is settled, so exit 1 and exit 3 still
    // come with the table.
    switch (output.format) {
        case OutputFormat::Json:
            PrintJson(clockText, clock, *choice, choices);
            break;
        case OutputFormat::Csv:
            PrintCsv(choices);
            break;
        default:
            PrintText(clock, *choice, choices);
            break;
    }

    bool anyDivisor = false;
    bool anyWithin = false;
    for (const RateChoice& rate : choices) {
        anyDivisor = anyDivisor || rate.best.has_value();
        anyWithin = anyWithin || (rate.best && rate.best->withinTolerance);
    }
    // No divisor for any rate is a calculation failure, and it is checked first, so it takes
    // precedence over the tolerance check.
    if (!anyDivisor) {
        WriteReason("no CDV of the 16-bit field serves this clock at any of the rates");
        return kExitCalculationFailed;
    }
    // The tolerance failure applies only when --tolerance was typed; with the default tolerance
    // the within marks are still printed, but finding nothing within is not a failure.
    if (choice->toleranceText && !anyWithin) {
        WriteReason(
            Concat({"no rate is within --tolerance ", *choice->toleranceText, " at this clock"}));
        return kExitCheckFailed;
    }
    return kExitSuccess;
}

}  // namespace quarvel::cli
