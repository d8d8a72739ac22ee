// best: every candidate divisor of the four fixed prescalers, closest to the wanted rate first,
// beside the truncated CDV that the cdv command gives.
#include <string>

#include "calc/calculator.h"
#include "cli/cdv_inputs.h"
#include "cli/choices.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/output_format.h"
#include "cli/rate_output.h"
#include "cli/text.h"
#include "cli/usage_error.h"

namespace quarvel::cli {
namespace {

// The words of the MARKS column and the names of the JSON members they stand for.
constexpr std::string_view kCalculatedMark = "calculated";
constexpr std::string_view kWithinMark = "within";

// A search without a single candidate fails the run; JSON names the failure as it names the
// calculation's own.
constexpr std::string_view kNoCandidateError = "NoCandidate";
// One text serves twice: as the JSON "message" member and as the reason written when the run
// fails.
constexpr std::string_view kNoCandidateMessage =
    "no CDV of the 16-bit field serves this clock and rate";

// Gives "calculated within" when both flags hold and an empty column when neither does.
std::string Marks(const DivisorCandidate& candidate) {
    std::string marks;
    if (candidate.calculated) marks.append(kCalculatedMark);
    if (candidate.withinTolerance) {
        if (!marks.empty()) marks.append(" ");
        marks.append(kWithinMark);
    }
    return marks;
}

std::string Columns(std::string_view prescaler, std::string_view cdv, std::string_view bcr,
                    std::string_view actual, std::string_view error, std::string_view marks) {
    // The widths passed to TableLine apply to the first five columns; MARKS goes last with no
    // width.
    return TableLine({{prescaler, 9}, {cdv, 9}, {bcr, 12}, {actual, 11}, {error, 9}}, marks);
}

// ZeroDivisor leaves the switch, so it and any value not listed are named "zero_divisor".
std::string NoteKindName(SearchNoteKind kind) {
    switch (kind) {
        case SearchNoteKind::CdvOutsideField:
            return "cdv_outside_field";
        case SearchNoteKind::SlowestStandsIn:
            return "slowest_stands_in";
        case SearchNoteKind::FastestStandsIn:
            return "fastest_stands_in";
        case SearchNoteKind::ClockBelowProduct:
            return "clock_below_product";
        case SearchNoteKind::ZeroDivisor:
            break;
    }
    return "zero_divisor";
}

// The whole table is built in one string and written with a single WriteOut. The tolerance appears
// as FormatPercentNumber writes it, e.g. 0.5 gives "TOLERANCE 0.5%".
void PrintText(const DivisorSearch& search) {
    std::string text = Concat({"WANTED ", FormatDecimal(search.wanted), "\nTOLERANCE ",
                               FormatPercentNumber(search.tolerancePercent), "%\n"});
    text.append(Columns("PRESCALER", "CDV", "BCR", "ACTUAL", "ERROR", "MARKS"));
    for (const DivisorCandidate& candidate : search.candidates) {
        text.append(Columns(PrescalerText(candidate.result.operands.factor),
                            candidate.result.cdvText, candidate.result.bcrText,
                            ActualRateText(candidate.report), RateErrorText(candidate.report),
                            Marks(candidate)));
    }
    for (const SearchNote& note : search.notes) {
        text.append(Concat({"NOTE ", SearchNoteText(note), "\n"}));
    }
    WriteOut(text);
}

void PrintJson(const DivisorSearch& search, std::string_view clockText) {
    JsonArray candidates;
    for (const DivisorCandidate& candidate : search.candidates) {
        JsonObject object;
        AddDivisorMembers(object, candidate);
        object.AddBool(kCalculatedMark, candidate.calculated);
        object.AddBool("within_tolerance", candidate.withinTolerance);
        candidates.Add(object.Text());
    }
    JsonArray notes;
    for (const SearchNote& note : search.notes) {
        JsonObject object;
        object.AddString("prescaler", PrescalerText(note.factor));
        object.AddString("kind", NoteKindName(note.kind));
        object.AddString("text", SearchNoteText(note));
        notes.Add(object.Text());
    }
    JsonObject object;
    // With no candidate, the error members come first, but the clock, rate and the two empty
    // arrays still follow.
    if (search.candidates.empty()) {
        object.AddString("error", kNoCandidateError).AddString("message", kNoCandidateMessage);
    }
    object.AddString("clock", clockText).AddInteger("clock_hz", search.clock);
    object.AddString("source", ClockSourceName(search.clockSource));
    object.AddInteger("wanted", search.wanted);
    // Added raw because FormatPercentNumber writes a bare decimal such as "0.5" or "1e-07",
    // already a JSON number.
    object.AddRaw("tolerance_percent", FormatPercentNumber(search.tolerancePercent));
    object.AddRaw("candidates", candidates.Text()).AddRaw("notes", notes.Text());
    WriteOut(Concat({object.Text(), "\n"}));
}

}  // namespace

ExitCode RunBestCommand(const Arguments& arguments) {
    CdvInputs inputs;
    ReadClockAndRate(arguments, inputs);
    const bool onePrescaler = FindOption(arguments, "prescaler").has_value();
    // With --prescaler, only that prescaler is searched. --mmcrh on its own is refused, since only
    // the mmcrh prescaler reads it.
    if (onePrescaler) {
        ReadPrescalerChoice(arguments, inputs);
    } else if (FindOption(arguments, "mmcrh")) {
        throw UsageError("--mmcrh goes with --prescaler mmcrh");
    }
    const auto sourceText = FindOption(arguments, "source");
    // Without --source, position 0 is used, which ClockSourceName names "BCLK_in".
    inputs.clockSource = sourceText ? ParseClockSource(*sourceText) : 0;
    const auto toleranceText = FindOption(arguments, "tolerance");
    const double tolerance =
        toleranceText ? ParsePercentOption("tolerance", *toleranceText) : kDefaultTolerancePercent;
    const OutputChoice output = ReadOutputChoice(arguments, {OutputFormat::C});

    const Result<DivisorSearch> search = onePrescaler ? SearchPrescalerDivisors(inputs, tolerance)
                                                      : SearchDivisors(inputs, tolerance);
    // The failure is answered in JSON only when the chosen output format is JSON.
    if (!search) return ReportCalcError(search.error(), output.format == OutputFormat::Json);

    switch (output.format) {
        case OutputFormat::Text:
        case OutputFormat::Csv:  // not offered by this command
            PrintText(*search);
            break;
        case OutputFormat::Json:
            PrintJson(*search, inputs.clockText);
            break;
        case OutputFormat::C:
            // The snippet is the closest candidate's; with none there is nothing to paste.
            if (!search->candidates.empty()) {
                // The tolerance goes into the snippet only when the user gave one, never the
                // default.
                WriteOut(FormatCSnippet(
                    search->candidates.front(), output.name,
                    toleranceText ? std::optional<double>(tolerance) : std::nullopt));
            }
            break;
    }

    // Output has already been written, so an empty search still prints its header or its JSON
    // object before the reason and the failing exit code.
    if (search->candidates.empty()) {
        WriteReason(kNoCandidateMessage);
        return kExitCalculationFailed;
    }
    // Only an explicit --tolerance can fail the run; the default never does. The message quotes
    // the user's own text and the error of the front candidate, which is the closest.
    if (toleranceText && !search->AnyWithinTolerance()) {
        WriteReason(
            Concat({"no candidate is within --tolerance ", *toleranceText, " (the closest is ",
                    RateErrorText(search->candidates.front().report), ")"}));
        return kExitCheckFailed;
    }
    return kExitSuccess;
}

}  // namespace quarvel::cli
