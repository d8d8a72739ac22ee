#include <charconv>
#include <cmath>
#include <string>

#include "calc/calculator.h"
#include "cli/choices.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/rate_output.h"
#include "cli/text.h"
#include "cli/usage_error.h"

namespace quarvel::cli {
namespace {

// The --check limit in percent: a finite number not below zero, with or without a "%".
double ParseCheckLimit(std::string_view text) {
    std::string_view number = text;
    if (number.ends_with('%')) number.remove_suffix(1);
    double limit = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), limit);
    if (number.empty() || error != std::errc() || end != number.data() + number.size() ||
        !std::isfinite(limit) || limit < 0) {
        throw UsageError(Concat({"--check needs a percentage of 0 or more, not \"", text, "\""}));
    }
    return limit;
}

bool WithinLimit(const RateReport& report, double limit) {
    return report.errorPercent && std::fabs(*report.errorPercent) <= limit;
}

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
    inputs.clockText = RequireOption(arguments, "clock");
    inputs.baudIndex = ParseBaudIndex(RequireOption(arguments, "baud-index"));
    inputs.typedBaudText = FindOption(arguments, "baud").value_or("");
    inputs.prescaler = ParsePrescaler(RequireOption(arguments, "prescaler"));
    inputs.mmcrhText = FindOption(arguments, "mmcrh").value_or("");
    inputs.clockSource = ParseClockSource(RequireOption(arguments, "source"));
    const auto checkText = FindOption(arguments, "check");
    const double limit = checkText ? ParseCheckLimit(*checkText) : 0.0;

    const Result<CdvResult> result = CalculateCdv(inputs);
    if (!result) return ReportCalcError(result.error(), arguments.json);

    const RateReport report = ReportRate(*result);
    if (arguments.json) {
        PrintJson(*result, report);
    } else {
        PrintText(*result, report);
    }

    if (checkText && !WithinLimit(report, limit)) {
        const std::string error =
            report.errorPercent ? FormatPercent(*report.errorPercent) : std::string("unknown");
        WriteErr(
            Concat({"quarvel-calc: rate error ", error, " exceeds --check ", *checkText, "\n"}));
        return kExitCheckFailed;
    }
    return kExitSuccess;
}

}  // namespace quarvel::cli
