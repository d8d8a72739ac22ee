#include <array>
#include <optional>
#include <string>

#include "calc/calculator.h"
#include "cli/choices.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/rate_output.h"
#include "cli/text.h"
#include "cli/value_reading.h"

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

// The CLOSER column holds something only where CDV + 1 comes closer; the other rows end with
// their error.
std::string TextLine(std::string_view baud, std::string_view prescaler, std::string_view cdv,
                     std::string_view bcr, std::string_view actual, std::string_view error,
                     std::string_view closer) {
    return TableLine({{baud, 8}, {prescaler, 9}, {cdv, 9}, {bcr, 12}, {actual, 11}, {error, 8}},
                     closer);
}

// "a -1.36%": CDV + 1 and its error, where it comes closer than the row's CDV.
std::string CloserText(const std::optional<DivisorCandidate>& closer) {
    if (!closer) return {};
    return Concat({closer->result.cdvText, " ", RateErrorText(closer->report)});
}

std::string RowText(const TableRow& row) {
    const std::string baud = FormatDecimal(row.baudRate);
    const std::string_view prescaler = PrescalerName(row.prescaler);
    if (!row.result) {
        return TableLine({{baud, 8}, {prescaler, 9}},
                         Concat({"FAILED ", ErrorMessageText(row.result.error())}));
    }
    const RateReport report = ReportRate(*row.result);
    return TextLine(baud, prescaler, row.result->cdvText, row.result->bcrText,
                    ActualRateText(report), RateErrorText(report),
                    CloserText(CloserNeighbour(*row.result)));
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
    CheckFieldText(arguments, "clock", clockText, 10);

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
