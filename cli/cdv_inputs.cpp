/*
 * Fills CdvInputs from the command's options and checks each text the calculation will read as it
 * is taken. ReadClockAndRate sets the clock text and the wanted rate, either as a baud-list
 * position with its field text or as --rate turned into the OTHER field. ReadPrescalerChoice sets
 * the prescaler and its MMCRH text. The two functions write separate fields, so they may run in
 * either order.
 */
#include "cli/cdv_inputs.h"

#include "calc/number_text.h"
#include "calc/presets.h"
#include "cli/choices.h"
#include "cli/text.h"
#include "cli/usage_error.h"
#include "cli/value_reading.h"

namespace quarvel::cli {

void ReadClockAndRate(const Arguments& arguments, CdvInputs& inputs) {
    inputs.clockText = RequireOption(arguments, "clock");
    const auto indexText = FindOption(arguments, "baud-index");
    const auto rateText = FindOption(arguments, "rate");
    // Giving both options and giving neither are both rejected here, for example a command with
    // only --clock.
    if (indexText.has_value() == rateText.has_value()) {
        throw UsageError(Concat(
            {"the ", arguments.command, " command needs exactly one of --baud-index and --rate"}));
    }
    const auto typedText = FindOption(arguments, "baud");
    CheckFieldText(arguments, "clock", inputs.clockText, 10);
    if (rateText) {
        // This is checked before --rate is read, so the pairing error is the one reported even
        // when the rate text is also bad.
        if (typedText) throw UsageError("--baud goes with --baud-index, not with --rate");
        // The rate as the baud field would hold it, so that the calculation reads that number.
        inputs.baudIndex = kOtherBaudIndex;
        inputs.typedBaudText = FormatDecimal(ReadFrequency(arguments, "rate", *rateText));
        return;
    }
    inputs.baudIndex = ParseBaudIndex(*indexText);
    // A missing --baud leaves an empty text. The field text is checked only for the OTHER
    // position, so a --baud given with a list item is not checked.
    inputs.typedBaudText = typedText.value_or("");
    if (inputs.baudIndex == kOtherBaudIndex) {
        CheckFieldText(arguments, "baud", inputs.typedBaudText, 10);
    }
}

void ReadPrescalerChoice(const Arguments& arguments, CdvInputs& inputs) {
    inputs.prescaler = ParsePrescaler(RequireOption(arguments, "prescaler"));
    inputs.mmcrhText = FindOption(arguments, "mmcrh").value_or("");
    // The MMCRH text is always stored, but only the mmcrh prescaler has it checked.
    if (inputs.prescaler == PrescalerChoice::PrescalerMmcrh) {
        CheckFieldText(arguments, "mmcrh", inputs.mmcrhText, 16);
    }
}

}  // namespace quarvel::cli
