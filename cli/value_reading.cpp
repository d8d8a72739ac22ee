/*
 * Reads the numbers in the command line's options. CheckFieldText compares a field's text with the
 * form's rule (ReadNumber), and when the rule does not read the text whole it either warns through
 * WriteReason or, with --strict, throws a UsageError. ReadFrequency tries the unit reading first
 * and falls back to the form's rule, checked the same way. ReadFrequencyList splits its text on
 * commas and hands each item to ReadFrequency, so every item gets the same checks and errors.
 */
#include "cli/value_reading.h"

#include <string>

#include "calc/frequency_text.h"
#include "calc/number_text.h"
#include "cli/console.h"
#include "cli/text.h"
#include "cli/usage_error.h"

namespace quarvel::cli {
namespace {

// Builds the head of the message, giving the value in the base it was read in, so a hex field's
// text is shown back in hex.
std::string ReadsAs(std::string_view option, std::string_view text, int base) {
    const std::int32_t value = ReadNumber(text, base);
    return Concat({"--", option, " \"", text, "\" reads as ",
                   base == 16 ? FormatHex(value) : FormatDecimal(value)});
}

}  // namespace

void CheckFieldText(const Arguments& arguments, std::string_view option, std::string_view text,
                    int base) {
    if (ReadsWhole(text, base)) return;
    // "3686400 Hz" reads as what it says; "14.7456MHz" is a frequency the user meant, and the
    // warning says how a field takes it.
    const std::optional<UnitText> withUnit = base == 10 ? ReadUnitText(text) : std::nullopt;
    // Only a unit text without a problem counts as meant; a fractional or out-of-range one gets
    // the plain warning with no suggestion.
    const bool unitMeant = withUnit && withUnit->problem == UnitTextProblem::None;
    if (unitMeant && withUnit->hertz == ReadNumber(text, base)) return;
    std::string what = ReadsAs(option, text, base);
    if (unitMeant) {
        what.append(Concat(
            {" (a field's text takes no unit: write ", FormatDecimal(withUnit->hertz), ")"}));
    }
    if (arguments.strict) {
        throw UsageError(Concat({what, "; --strict takes only texts that are read whole"}));
    }
    WriteReason(Concat({"warning: ", what}));
}

std::int32_t ReadFrequency(const Arguments& arguments, std::string_view option,
                           std::string_view text) {
    const std::optional<UnitText> withUnit = ReadUnitText(text);
    // Without a unit, CheckFieldText may throw under --strict before ReadNumber runs, so nothing
    // is read from a refused text.
    if (!withUnit) {
        CheckFieldText(arguments, option, text, 10);
        return ReadNumber(text, 10);
    }
    switch (withUnit->problem) {
        case UnitTextProblem::None:
            return withUnit->hertz;
        case UnitTextProblem::NotWholeHertz:
            throw UsageError(Concat({"--", option, " \"", text, "\" is not a whole number of Hz"}));
        case UnitTextProblem::OutOfRange:
            // Falls out of the switch so that the range error below is thrown for this case and
            // for any other value of problem.
            break;
    }
    throw UsageError(
        Concat({"--", option, " \"", text, "\" is beyond the 32-bit range of 2147483647 Hz"}));
}

std::vector<std::int32_t> ReadFrequencyList(const Arguments& arguments, std::string_view option,
                                            std::string_view text) {
    std::vector<std::int32_t> values;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // When no comma remains, comma is npos, so the length passed to substr covers the rest:
        // "9600,1M" gives "9600", then start 5 and "1M".
        const std::string_view item = text.substr(start, comma - start);
        // An empty or blank item, as in "9600,,1M" or "9600,", is refused; an empty text gives an
        // empty first item, so the list is never empty.
        if (item.find_first_not_of(" \t") == std::string_view::npos) {
            throw UsageError(Concat({"--", option, " \"", text, "\" has an empty item"}));
        }
        values.push_back(ReadFrequency(arguments, option, item));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return values;
}

}  // namespace quarvel::cli
