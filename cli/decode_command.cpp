/*
 * Decodes one register value given in hex, either a BCR or an MMCRH, and prints its fields as text
 * lines or as one JSON object. RunDecodeCommand picks the register from the options and checks the
 * digits, then hands the raw option text to DecodeBcr or DecodeMmcrh. Those read the number again,
 * split it with the calculator's helpers and write to standard output. When an MMCRH's prescaler
 * bits don't decode, its fields are still printed; the message then goes to standard error and the
 * exit code marks a failed calculation.
 */
#include <string>

#include "calc/calculator.h"
#include "cli/choices.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/text.h"
#include "cli/usage_error.h"
#include "cli/value_reading.h"

namespace quarvel::cli {
namespace {

// The calculator writes "???" before the BCR of "other clock"; such a text decodes as well. The
// hex number after it.
std::string_view BcrDigitsText(std::string_view text) {
    // Leading blanks are skipped only to look for the prefix; without the prefix the text comes
    // back unchanged, blanks and all.
    const std::size_t start = text.find_first_not_of(" \t");
    if (start != std::string_view::npos && text.substr(start).starts_with(kOtherClockBcrPrefix)) {
        text.remove_prefix(start + kOtherClockBcrPrefix.size());
    }
    return text;
}

ExitCode DecodeBcr(std::string_view text, bool json) {
    // The prefix is stripped again here because the caller passes the raw option text, not the
    // digits it checked.
    const std::int32_t bcr = ReadNumber(BcrDigitsText(text), 16);
    const BcrFields fields = SplitBcrValue(bcr);
    const unsigned bit16 = fields.bit16 ? 1 : 0;
    const std::string_view sourceName = ClockSelectCodeName(fields.selectCode);

    if (json) {
        JsonObject object;
        object.AddString("bcr", FormatHex(bcr)).AddString("cdv", FormatHex(fields.cdv));
        object.AddInteger("bit16", bit16).AddInteger("source_code", fields.selectCode);
        // A select code with no name is null in JSON and "unknown" in text.
        if (sourceName.empty()) {
            object.AddNull("source");
        } else {
            object.AddString("source", sourceName);
        }
        WriteOut(Concat({object.Text(), "\n"}));
    } else {
        WriteOut(Concat({"BCR ", FormatHex(bcr), "\nCDV ", FormatHex(fields.cdv), "\nBIT16 ",
                         std::to_string(bit16), "\nSOURCE ", std::to_string(fields.selectCode), " ",
                         sourceName.empty() ? "unknown" : sourceName, "\n"}));
    }
    return kExitSuccess;
}

ExitCode DecodeMmcrh(std::string_view text, bool json) {
    const std::int32_t mmcrh = ReadNumber(text, 16);
    const int rcdv = MmcrhRcdv(mmcrh);
    const int tcdv = MmcrhTcdv(mmcrh);
    const Result<std::int32_t> factor = DecodeMmcrhPrescaler(mmcrh);

    if (json) {
        JsonObject object;
        object.AddString("mmcrh", FormatHex(mmcrh)).AddInteger("rcdv", rcdv);
        object.AddInteger("tcdv", tcdv);
        // Without a factor, JSON carries the error's name and message in its place, and the text
        // output leaves out the FACTOR line.
        if (factor) {
            object.AddInteger("factor", *factor);
        } else {
            object.AddString("error", CalcErrorName(factor.error()));
            object.AddString("message", ErrorMessageText(factor.error()));
        }
        WriteOut(Concat({object.Text(), "\n"}));
    } else {
        WriteOut(Concat({"MMCRH ", FormatHex(mmcrh), "\nRCDV ", std::to_string(rcdv), "\nTCDV ",
                         std::to_string(tcdv), "\n"}));
        if (factor) WriteOut(Concat({"FACTOR ", std::to_string(*factor), "\n"}));
    }
    // The failure is checked after either output, so the decoded fields are written before the
    // error is reported.
    if (!factor) {
        WriteErr(Concat({ErrorMessageText(factor.error()), "\n"}));
        return kExitCalculationFailed;
    }
    return kExitSuccess;
}

}  // namespace

ExitCode RunDecodeCommand(const Arguments& arguments) {
    const auto bcrText = FindOption(arguments, "bcr");
    const auto mmcrhText = FindOption(arguments, "mmcrh");
    // Both options given and both missing are the same usage error.
    if (bcrText.has_value() == mmcrhText.has_value()) {
        throw UsageError("the decode command needs exactly one of --bcr and --mmcrh");
    }
    if (bcrText) {
        CheckFieldText(arguments, "bcr", BcrDigitsText(*bcrText), 16);
        return DecodeBcr(*bcrText, arguments.json);
    }
    CheckFieldText(arguments, "mmcrh", *mmcrhText, 16);
    return DecodeMmcrh(*mmcrhText, arguments.json);
}

}  // namespace quarvel::cli
