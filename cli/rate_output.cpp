/*
 * Turns a RateReport or a divisor candidate into text fields, JSON members and a CSV number. A
 * missing value becomes "none" in text, null in JSON and an empty CSV field. The JSON member and
 * the CSV number both go through RoundedForJson, so they show the same four-decimal error.
 */
#include "cli/rate_output.h"

#include <cmath>
#include <cstdio>

namespace quarvel::cli {
namespace {

// JSON gives the error with four decimals, two more than the text.
constexpr int kJsonPercentDecimals = 4;
constexpr double kJsonPercentScale = 10000.0;

// The percentage rounded as JSON shows it, never "-0.0000".
double RoundedForJson(double percent) {
    // Rounding first catches a tiny negative error: -0.00004 times 10000 is -0.4, which rounds to
    // -0.0. Since -0.0 equals 0.0, it is replaced by a plain 0.0, and the output is never
    // "-0.0000".
    const double rounded = std::round(percent * kJsonPercentScale) / kJsonPercentScale;
    return rounded == 0.0 ? 0.0 : rounded;
}

}  // namespace

std::string ActualRateText(const RateReport& report) {
    return report.actual ? FormatDecimal(*report.actual) : "none";
}

std::string RateErrorText(const RateReport& report) {
    return report.errorPercent ? FormatPercent(*report.errorPercent) : "none";
}

void AddRateMembers(JsonObject& object, const RateReport& report) {
    if (report.actual) {
        object.AddInteger("actual", *report.actual);
    } else {
        object.AddNull("actual");
    }
    if (report.errorPercent) {
        object.AddNumber("error_percent", RoundedForJson(*report.errorPercent),
                         kJsonPercentDecimals);
    } else {
        object.AddNull("error_percent");
    }
}

void AddDivisorMembers(JsonObject& object, const DivisorCandidate& divisor) {
    object.AddString("prescaler", PrescalerText(divisor.result.operands.factor));
    object.AddString("cdv", divisor.result.cdvText).AddString("bcr", divisor.result.bcrText);
    AddRateMembers(object, divisor.report);
}

std::string ErrorPercentNumber(const RateReport& report) {
    if (!report.errorPercent) return {};
    char text[400];  // room for any finite double in fixed notation
    std::snprintf(text, sizeof text, "%.*f", kJsonPercentDecimals,
                  RoundedForJson(*report.errorPercent));
    return text;
}

}  // namespace quarvel::cli
