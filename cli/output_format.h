#pragma once

#include <string>

#include "cli/arguments.h"

namespace quarvel::cli {

// How a command prints its answer: lines of text, one JSON object (--json), or lines of C to
// paste into firmware (--format c, its names starting with --name, UART by default).
enum class OutputFormat { Text, Json, C };

struct OutputChoice {
    OutputFormat format = OutputFormat::Text;
    std::string name;
};

// Throws UsageError for a --format other than text or c, for --format c with --json, and for a
// --name that is no C identifier.
OutputChoice ReadOutputChoice(const Arguments& arguments);

}  // namespace quarvel::cli
