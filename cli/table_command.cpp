/*
 * Prints the table command. Each rate, either the fixed list or the rates of --rates typed as
 * OTHER, is crossed with the x1, x8, x16 and x32 prescalers, and each pair is calculated by
 * CalculateCdv from the same inputs the form would hold. Rows are rendered one at a time into the
 * buffer of the chosen format only, and that buffer is written once at the end. A row whose
 * calculation fails still gets a line naming the failure, and the exit status is success in every
 * case.
 */
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calc/calculator.h"
#include "cli/choices.h"
#include "cli/commands.h"
#include "cli/csv_writer.h"
#include "cli/json_writer.h"
#include "cli/output_format.h"
#include "cli/rate_output.h"
#include "cli/text.h"
#include "cli/value_reading.h"

namespace quarvel::cli {
namespace {

// These are the prescalers crossed with every rate, in the order each rate's rows appear; the
// synopsis gives table no --mmcrh, so the MMCRH choice is absent.
constexpr std::array kFixedPrescalers = {
    PrescalerChoice::PrescalerX1,
    PrescalerChoice::PrescalerX8,
    PrescalerChoice::PrescalerX16,
    PrescalerChoice::PrescalerX32,
};

struct TableRow {
    std::int32_t baudRate;
    PrescalerChoice prescaler;
    // The outcome is kept whole, so each renderer can print either the CDV result or the error it
    // failed with.
    Result<CdvResult> result;
};

// A row's rate as the form takes it: a position in the fixed list, or a rate typed for OTHER.
struct TableRate {
    int baudIndex;
    std::int32_t rate;
};

TableRow CalculateRow(std::string_view clockText, TableRate rate, PrescalerChoice prescaler,
                      int clockSource) {
    CdvInputs inputs;
    inputs.clockText = clockText;
    inputs.baudIndex = rate.baudIndex;
    // A typed rate goes in as its decimal text, so 115.2k from --rates becomes "115200" and is
    // read the same way a typed --baud would be.
    if (rate.baudIndex == kOtherBaudIndex) inputs.typedBaudText = FormatDecimal(rate.rate);
    inputs.prescaler = prescaler;
    inputs.clockSource = clockSource;
    return TableRow{rate.rate, prescaler, CalculateCdv(inputs)};
}

// The ten fixed rates, or the rates of --rates typed for OTHER.
std::vector<TableRate> ReadTableRates(const Arguments& arguments) {
    std::vector<TableRate> rates;
    if (const auto listText = FindOption(arguments, "rates")) {
        for (const std::int32_t rate : ReadFrequencyList(arguments, "rates", *listText)) {
            rates.push_back({kOtherBaudIndex, rate});
        }
        return rates;
    }
    for (int baudIndex = 0; baudIndex < kBaudPresetCount; ++baudIndex) {
        // Each row carries its preset index, and the rate that index stands for is kept for
        // printing.
        rates.push_back({baudIndex, *BaudPresetRate(baudIndex)});
    }
    return rates;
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
    // An empty string leaves the CLOSER column blank, and TableLine then drops the trailing
    // blanks.
    if (!closer) return {};
    return Concat({closer->result.cdvText, " ", RateErrorText(closer->report)});
}

std::string RowText(const TableRow& row) {
    const std::string baud = FormatDecimal(row.baudRate);
    const std::string_view prescaler = PrescalerName(row.prescaler);
    if (!row.result) {
        // A failed row fills only the baud and prescaler columns and puts FAILED with the error
        // message where the numbers would be.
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
    // The closer member is present only when CDV + 1 comes closer, so a reader tests whether the
    // member exists rather than checking for a null.
    if (const auto closer = CloserNeighbour(*row.result)) {
        JsonObject neighbour;
        neighbour.AddString("cdv", closer->result.cdvText);
        neighbour.AddString("bcr", closer->result.bcrText);
        AddRateMembers(neighbour, closer->report);
        object.AddRaw("closer", neighbour.Text());
    }
    return object.Text();
}

std::string RowCsv(const TableRow& row) {
    const std::string baud = FormatDecimal(row.baudRate);
    const std::string_view prescaler = PrescalerName(row.prescaler);
    if (!row.result) {
        // Failed rows keep all nine CSV fields, empty except the failure name in the last field,
        // which successful rows leave empty.
        return CsvLine(
            {baud, prescaler, "", "", "", "", "", "", CalcErrorName(row.result.error())});
    }
    const RateReport report = ReportRate(*row.result);
    const std::optional<DivisorCandidate> closer = CloserNeighbour(*row.result);
    return CsvLine({baud, prescaler, row.result->cdvText, row.result->bcrText,
                    ActualRateText(report), ErrorPercentNumber(report),
                    closer ? std::string_view(closer->result.cdvText) : std::string_view(),
                    closer ? ErrorPercentNumber(closer->report) : std::string(), ""});
}

}  // namespace

ExitCode RunTableCommand(const Arguments& arguments) {
    const std::string_view clockText = RequireOption(arguments, "clock");
    const auto sourceText = FindOption(arguments, "source");
    const int clockSource = sourceText ? ParseClockSource(*sourceText) : 0;
    // The clock text is checked once here; each row still passes the text itself to CalculateCdv,
    // which reads it again.
    CheckFieldText(arguments, "clock", clockText, 10);
    const std::vector<TableRate> rates = ReadTableRates(arguments);
    const OutputChoice output = ReadOutputChoice(arguments, {OutputFormat::Csv});

    // All three outputs are prepared, but the row loop appends only to the one that matches the
    // format, so the other headers go unused.
    std::string text = TextLine("BAUD", "PRESCALER", "CDV", "BCR", "ACTUAL", "ERROR", "CLOSER");
    std::string csv = CsvLine({"baud", "prescaler", "cdv", "bcr", "actual", "error_percent",
                               "closer_cdv", "closer_error_percent", "failure"});
    JsonArray rows;
    for (const TableRate& rate : rates) {
        for (const PrescalerChoice prescaler : kFixedPrescalers) {
            const TableRow row = CalculateRow(clockText, rate, prescaler, clockSource);
            switch (output.format) {
                case OutputFormat::Json:
                    rows.Add(RowJson(row));
                    break;
                case OutputFormat::Csv:
                    csv.append(RowCsv(row));
                    break;
                default:
                    text.append(RowText(row));
                    break;
            }
        }
    }

    switch (output.format) {
        case OutputFormat::Json: {
            JsonObject object;
            // clock_hz comes from reading the text the way the field is read, so --clock
            // "14.7456MHz" shows clock as typed and clock_hz as 14.
            object.AddString("clock", clockText).AddInteger("clock_hz", ReadNumber(clockText, 10));
            object.AddString("source", ClockSourceName(clockSource));
            object.AddRaw("rows", rows.Text());
            WriteOut(Concat({object.Text(), "\n"}));
            break;
        }
        case OutputFormat::Csv:
            WriteOut(csv);
            break;
        default:
            WriteOut(text);
            break;
    }
    // Failed rows do not change the exit status; they show only in the output.
    return kExitSuccess;
}

}  // namespace quarvel::cli
