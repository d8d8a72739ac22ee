/*
 * Runs the cdv command. It reads the clock, the wanted rate, the prescaler, the clock source and
 * an optional --check tolerance, calculates the divisor, and prints it as text, JSON or a C
 * snippet. C is offered besides the common formats. A failed calculation is reported and ends the
 * run before any answer is printed. Otherwise the answer is printed first, and only then is the
 * rate error compared with --check, so a failed check still leaves the answer on stdout and
 * returns kExitCheckFailed.
 */
#include <string>

#include "calc/calculator.h"
#include "cli/cdv_inputs.h"
#include "cli/choices.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/output_format.h"
#include "cli/rate_output.h"
#include "cli/text.h"

namespace quarvel::cli {
namespace {

void PrintText(const CdvResult& result, const RateReport& report) {
    WriteOut(Concat({"CDV ", result.cdvText, "\nBCR ", result.bcrText, "\nACTUAL ",
                     ActualRateText(report), "\nERROR ", RateErrorText(report), "\n"}));
}

void PrintJson(const CdvResult& result, const RateReport& report) {
    JsonObject object;
    object.AddString("cdv", result.cdvText).AddString("bcr", result.bcrText);
    object.AddInteger("wanted", report.wanted);
    AddRateMembers(object, report);
    WriteOut(Concat({object.Text(), "\n"}));
}

}  // namespace

ExitCode RunCdvCommand(const Arguments& arguments) {
    CdvInputs inputs;
    ReadClockAndRate(arguments, inputs);
    ReadPrescalerChoice(arguments, inputs);
    inputs.clockSource = ParseClockSource(RequireOption(arguments, "source"));
    const auto checkText = FindOption(arguments, "check");
    // Without --check the limit stays 0.0 and goes unused, since every later use is guarded by
    // checkText.
    const double limit = checkText ? ParsePercentOption("check", *checkText) : 0.0;
    const OutputChoice output = ReadOutputChoice(arguments, {OutputFormat::C});

    const Result<CdvResult> result = CalculateCdv(inputs);
    // For JSON the failure also goes to stdout as an object, so a JSON reader gets an answer
    // either way.
    if (!result) return ReportCalcError(result.error(), output.format == OutputFormat::Json);

    const RateReport report = ReportRate(*result);
    switch (output.format) {
        case OutputFormat::Text:
        case OutputFormat::Csv:  // not offered by this command
            PrintText(*result, report);
            break;
        case OutputFormat::Json:
            PrintJson(*result, report);
            break;
        case OutputFormat::C:
            // --check is the tolerance that the snippet guards itself by.
            WriteOut(FormatCSnippet(DescribeDivisor(result->operands, result->cdv), output.name,
                                    checkText ? std::optional<double>(limit) : std::nullopt));
            break;
    }

    // WithinTolerance makes the decision. The message only shows the error percent when the report
    // has one, and otherwise says "unknown".
    if (checkText && !WithinTolerance(report, limit)) {
        const std::string error =
            report.errorPercent ? FormatPercent(*report.errorPercent) : std::string("unknown");
        WriteReason(Concat({"rate error ", error, " exceeds --check ", *checkText}));
        return kExitCheckFailed;
    }
    return kExitSuccess;
}

}  // namespace quarvel::cli
