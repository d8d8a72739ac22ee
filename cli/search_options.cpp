/*
 * Turns --tolerance, --source, --prescaler and --mmcrh into a SearchChoice. Malformed text throws
 * UsageError, while a prescaler that parses but cannot be resolved comes back as an error result.
 */
#include "cli/search_options.h"

#include "calc/number_text.h"
#include "calc/prescaler.h"
#include "cli/choices.h"
#include "cli/text.h"
#include "cli/usage_error.h"
#include "cli/value_reading.h"

namespace quarvel::cli {

Result<SearchChoice> ReadSearchChoice(const Arguments& arguments) {
    SearchChoice choice;
    choice.toleranceText = FindOption(arguments, "tolerance");
    if (choice.toleranceText) {
        choice.options.tolerancePercent = ParsePercentOption("tolerance", *choice.toleranceText);
    }
    const auto sourceText = FindOption(arguments, "source");
    choice.options.clockSource = sourceText ? ParseClockSource(*sourceText) : 0;
    const auto prescalerText = FindOption(arguments, "prescaler");
    // An absent --mmcrh becomes an empty view, so ResolvePrescaler always receives a text; the
    // text is checked as a field only for --prescaler mmcrh.
    const std::string_view mmcrhText = FindOption(arguments, "mmcrh").value_or("");
    if (!prescalerText) {
        if (FindOption(arguments, "mmcrh")) {
            throw UsageError("--mmcrh goes with --prescaler mmcrh");
        }
        return choice;
    }
    const PrescalerChoice prescaler = ParsePrescaler(*prescalerText);
    if (prescaler == PrescalerChoice::PrescalerMmcrh) {
        CheckFieldText(arguments, "mmcrh", mmcrhText, 16);
    }
    const Result<std::int32_t> factor = ResolvePrescaler(prescaler, mmcrhText);
    if (!factor) return factor.error();
    // onlyFactor confines the search to the one resolved factor; without --prescaler it keeps the
    // default of ClockSearchOptions.
    choice.options.onlyFactor = *factor;
    return choice;
}

void CheckPositive(std::string_view option, std::span<const std::int32_t> values) {
    for (const std::int32_t value : values) {
        if (value <= 0) {
            // For example, values {9600, 0} with option "rates" throw on the 0 with the message
            // "--rates takes values above 0, not 0".
            throw UsageError(
                Concat({"--", option, " takes values above 0, not ", FormatDecimal(value)}));
        }
    }
}

}  // namespace quarvel::cli
