#include "cli/output_format.h"

#include "calc/c_snippet.h"
#include "cli/text.h"
#include "cli/usage_error.h"

namespace quarvel::cli {

OutputChoice ReadOutputChoice(const Arguments& arguments) {
    OutputChoice choice;
    choice.format = arguments.json ? OutputFormat::Json : OutputFormat::Text;
    if (const auto format = FindOption(arguments, "format")) {
        if (*format == "c") {
            if (arguments.json) throw UsageError("--format c and --json exclude each other");
            choice.format = OutputFormat::C;
        } else if (*format != "text") {
            throw UsageError(Concat({"unknown format \"", *format, "\" (use text or c)"}));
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
