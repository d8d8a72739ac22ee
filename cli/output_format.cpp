/*
 * Reads --format, --json and --name into an OutputChoice for one command. The command passes the
 * formats it offers besides text and JSON. A --format name is looked up in kFormatNames and
 * accepted when it is text or offered; otherwise the message lists what this command takes. Any
 * format other than text is refused together with --json. The name falls back to the snippet
 * default and must be a C identifier, whatever the format.
 */
#include "cli/output_format.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "calc/c_snippet.h"
#include "cli/text.h"
#include "cli/usage_error.h"

namespace quarvel::cli {
namespace {

struct FormatName {
    OutputFormat format;
    std::string_view name;
};

// The formats that --format names; JSON has --json of its own.
constexpr std::array<FormatName, 3> kFormatNames = {{
    {OutputFormat::Text, "text"},
    {OutputFormat::C, "c"},
    {OutputFormat::Csv, "csv"},
}};

std::optional<OutputFormat> FindFormat(std::string_view name) {
    for (const FormatName& entry : kFormatNames) {
        if (entry.name == name) return entry.format;
    }
    return std::nullopt;
}

// "text or c", "text or csv": the names that --format takes for this command.
std::string OfferedNames(std::initializer_list<OutputFormat> offered) {
    // Text is always allowed, so it comes first and the loop skips it. The rest follow table
    // order, not the caller's order: {Csv, C} still gives "text or c or csv".
    std::string names = "text";
    for (const FormatName& entry : kFormatNames) {
        if (entry.format == OutputFormat::Text) continue;
        if (std::find(offered.begin(), offered.end(), entry.format) == offered.end()) continue;
        names.append(" or ").append(entry.name);
    }
    return names;
}

}  // namespace

OutputChoice ReadOutputChoice(const Arguments& arguments,
                              std::initializer_list<OutputFormat> offered) {
    OutputChoice choice;
    choice.format = arguments.json ? OutputFormat::Json : OutputFormat::Text;
    if (const auto formatText = FindOption(arguments, "format")) {
        const std::optional<OutputFormat> format = FindFormat(*formatText);
        const bool isOffered =
            format && (format == OutputFormat::Text ||
                       std::find(offered.begin(), offered.end(), *format) != offered.end());
        if (!isOffered) {
            throw UsageError(
                Concat({"unknown format \"", *formatText, "\" for the ", arguments.command,
                        " command (use ", OfferedNames(offered), ")"}));
        }
        // --format text keeps the choice made by --json, so "--format text --json" prints JSON.
        if (*format != OutputFormat::Text) {
            if (arguments.json) {
                throw UsageError(
                    Concat({"--format ", *formatText, " and --json exclude each other"}));
            }
            choice.format = *format;
        }
    }
    choice.name = FindOption(arguments, "name").value_or(kDefaultSnippetName);
    if (!IsCIdentifier(choice.name)) {
        throw UsageError(
            Concat({"--name needs a C identifier (letters, digits and _, not "
                    "starting with a digit), not \"",
                    choice.name, "\""}));
    }
    return choice;
}

}  // namespace quarvel::cli
