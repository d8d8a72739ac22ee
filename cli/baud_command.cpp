/*
 * Runs the baud command. It reads the clock (decimal), the CDV and the MMCRH (hex) as field texts,
 * checks each one with CheckFieldText and hands them to CalculateBaudRate, then prints "BAUD n" or
 * a one-member JSON object.
 */
#include "calc/calculator.h"
#include "cli/choices.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/text.h"
#include "cli/value_reading.h"

namespace quarvel::cli {

ExitCode RunBaudCommand(const Arguments& arguments) {
    const std::string_view clockText = RequireOption(arguments, "clock");
    const std::string_view cdvText = RequireOption(arguments, "cdv");
    const PrescalerChoice prescaler = ParsePrescaler(RequireOption(arguments, "prescaler"));
    // A missing --mmcrh becomes an empty text, which ReadNumber reads as 0.
    const std::string_view mmcrhText = FindOption(arguments, "mmcrh").value_or("");
    CheckFieldText(arguments, "clock", clockText, 10);
    CheckFieldText(arguments, "cdv", cdvText, 16);
    // The MMCRH text matters only for that prescaler, as in ResolvePrescaler, so it is not checked
    // for the others.
    if (prescaler == PrescalerChoice::PrescalerMmcrh) {
        CheckFieldText(arguments, "mmcrh", mmcrhText, 16);
    }

    const Result<std::string> baudText =
        CalculateBaudRate(clockText, cdvText, prescaler, mmcrhText);
    // A calculation failure is answered in JSON only when --json was given.
    if (!baudText) return ReportCalcError(baudText.error(), arguments.json);

    if (arguments.json) {
        // The decimal text is already a valid JSON number.
        WriteOut(Concat({JsonObject().AddRaw("baud", *baudText).Text(), "\n"}));
    } else {
        WriteOut(Concat({"BAUD ", *baudText, "\n"}));
    }
    return kExitSuccess;
}

}  // namespace quarvel::cli
