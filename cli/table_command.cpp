#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "calc/calculator.h"
#include "cli/choices.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/rate_output.h"
#include "cli/text.h"

namespace quarvel::cli {
namespace {

constexpr std::array kFixedPrescalers = {
    PrescalerChoice::PrescalerX1,
    PrescalerChoice::PrescalerX8,
    PrescalerChoice::PrescalerX16,
    PrescalerChoice::PrescalerX32,
};

struct TableRow {
    std::int32_t baudRate;
    PrescalerChoice prescaler;
    Result<CdvResult> result;
};

TableRow CalculateRow(std::string_view clockText, int baudIndex, PrescalerChoice prescaler,
                      int clockSource) {
    CdvInputs inputs;
    inputs.clockText = clockText;
    inputs.baudIndex = baudIndex;
    inputs.prescaler = prescaler;
    inputs.clockSource = clockSource;
    return TableRow{*BaudPresetRate(baudIndex), prescaler, CalculateCdv(inputs)};
}

// The CLOSER column is written only where it holds something, so that the other rows end with
// their error.
std::string TextLine(const char* baud, const char* prescaler, const char* cdv, const char* bcr,
                     const char* actual, const char* error, const std::string& closer = {}) {
    char line[256];
    if (closer.empty()) {
        std::snprintf(line, sizeof line, "%-8s %-9s %-9s %-12s %-11s %s\n", baud, prescaler, cdv,
                      bcr, actual, error);
    } else {
        std::snprintf(line, sizeof line, "%-8s %-9s %-9s %-12s %-11s %-8s %s\n", baud, prescaler,
                      cdv, bcr, actual, error, closer.c_str());
    }
    return line;
}

// "a -1.36%": CDV + 1 and its error, where it comes closer than the row's CDV.
std::string CloserText(const std::optional<DivisorCandidate>& closer) {
    if (!closer) return {};
    return Concat({closer->result.cdvText, " ", RateErrorText(closer->report)});
}

std::string RowText(const TableRow& row) {
    const std::string baud = FormatDecimal(row.baudRate);
    const std::string prescaler(PrescalerName(row.prescaler));
    if (!row.result) {
        const std::string_view message = ErrorMessageText(row.result.error());
        char line[256];
        std::snprintf(line, sizeof line, "%-8s %-9s FAILED %.*s\n", baud.c_str(), prescaler.c_str(),
                      static_cast<int>(message.size()), message.data());
        return line;
    }
    const RateReport report = ReportRate(*row.result);
    return TextLine(baud.c_str(), prescaler.c_str(), row.result->cdvText.c_str(),
                    row.result->bcrText.c_str(), ActualRateText(report).c_str(),
                    RateErrorText(report).c_str(), CloserText(CloserNeighbour(*row.result)));
}

std::string RowJson(const TableRow& row) {
    JsonObject object;
    object.AddInteger("baud", row.baudRate).AddString("prescaler", PrescalerName(row.prescaler));
    if (!row.result) {
        object.AddString("error", CalcErrorName(row.result.error()));
        object.AddString("message", ErrorMessageText(row.result.error()));
        return object.Text();
    }
    object.AddString("cdv", row.result->cdvText).AddString("bcr", row.result->bcrText);
    AddRateMembers(object, ReportRate(*row.result));
    if (const auto closer = CloserNeighbour(*row.result)) {
        JsonObject neighbour;
        neighbour.AddString("cdv", closer->result.cdvText);
        neighbour.AddString("bcr", closer->result.bcrText);
        AddRateMembers(neighbour, closer->report);
        object.AddRaw("closer", neighbour.Text());
    }
    return object.Text();
}

}  // namespace

ExitCode RunTableCommand(const Arguments& arguments) {
    const std::string_view clockText = RequireOption(arguments, "clock");
    const auto sourceText = FindOption(arguments, "source");
    const int clockSource = sourceText ? ParseClockSource(*sourceText) : 0;

    std::string text = TextLine("BAUD", "PRESCALER", "CDV", "BCR", "ACTUAL", "ERROR", "CLOSER");
    std::string rows = "[";
    for (int baudIndex = 0; baudIndex < kBaudPresetCount; ++baudIndex) {
        for (const PrescalerChoice prescaler : kFixedPrescalers) {
            const TableRow row = CalculateRow(clockText, baudIndex, prescaler, clockSource);
            text.append(RowText(row));
            if (rows.size() > 1) rows.append(",");
            rows.append(RowJson(row));
        }
    }
    rows.append("]");

    if (arguments.json) {
        JsonObject object;
        object.AddString("clock", clockText).AddInteger("clock_hz", ReadNumber(clockText, 10));
        object.AddString("source", ClockSourceName(clockSource));
        object.AddRaw("rows", rows);
        WriteOut(Concat({object.Text(), "\n"}));
    } else {
        WriteOut(text);
    }
    return kExitSuccess;
}

}  // namespace quarvel::cli
