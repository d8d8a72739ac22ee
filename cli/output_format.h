#pragma once

#include <initializer_list>
#include <string>

#include "cli/arguments.h"

namespace quarvel::cli {

// How a command prints its answer: lines of text, one JSON object (--json), lines of C to paste
// into firmware (--format c, its names starting with --name, UART by default), or comma-separated
// values for a spreadsheet (--format csv).
enum class OutputFormat { Text, Json, C, Csv };

struct OutputChoice {
    OutputFormat format = OutputFormat::Text;
    std::string name;
};

// The choice of the command line, among text, JSON and the formats that the command offers
// besides. Throws UsageError for a --format that it does not offer, for --format with --json,
// and for a --name that is no C identifier.
OutputChoice ReadOutputChoice(const Arguments& arguments,
                              std::initializer_list<OutputFormat> offered);

}  // namespace quarvel::cli
