#pragma once

#include <string_view>

#include "calc/calc_error.h"

namespace quarvel::cli {

// What the process hands back to its caller.
enum ExitCode : int {
    kExitSuccess = 0,
    kExitCalculationFailed = 1,
    // The answer could not be written; like a failed calculation, the caller has no answer.
    kExitOutputFailed = 1,
    kExitUsage = 2,
    kExitCheckFailed = 3,
};

// Writing to stdout remembers the first failure; FinishOutput reports it.
void WriteOut(std::string_view text);
void WriteErr(std::string_view text);

// Flushes stdout. False, after a one-line message on stderr, when anything written to stdout
// did not arrive (a full disk, a closed descriptor).
bool FinishOutput();

// The name of a failure in JSON output: "BaudRateZero", "RcdvTcdvMismatch", "CdvInvalid".
std::string_view CalcErrorName(CalcError error);

// The failure's message on stderr and, for --json, its JSON object on stdout.
ExitCode ReportCalcError(CalcError error, bool json);

}  // namespace quarvel::cli
