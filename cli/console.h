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

// Where a run writes its answer and its messages: the process's stdout and stderr, or memory for
// a caller that runs the calculator inside its own process (a test, a fuzz target).
class Output {
public:
    virtual ~Output() = default;
    // 0 when the whole text went out, else the errno value of the failure.
    virtual int WriteOut(std::string_view text) = 0;
    virtual void WriteErr(std::string_view text) = 0;
    // Pushes out what WriteOut may have kept back: 0 or the errno value of the failure.
    virtual int FlushOut() = 0;
};

// stdout and stderr through stdio.
class StdioOutput final : public Output {
public:
    int WriteOut(std::string_view text) override;
    void WriteErr(std::string_view text) override;
    int FlushOut() override;
};

// Sends WriteOut and WriteErr to output until FinishOutput, and forgets earlier failures.
// Between runs they go to stdout and stderr.
void BeginOutput(Output& output);

// Writing to stdout remembers the first failure; FinishOutput reports it.
void WriteOut(std::string_view text);
void WriteErr(std::string_view text);

// "quarvel-calc: REASON" and a newline on stderr. The reason may quote arguments, whatever bytes
// they hold: it is shown with its control characters escaped (EscapeControls), so that it stays
// one line of text on a terminal.
void WriteReason(std::string_view reason);

// Flushes stdout. False, after a one-line message on stderr, when anything written to stdout
// did not arrive (a full disk, a closed descriptor).
bool FinishOutput();

// The name of a failure in JSON output: "BaudRateZero", "RcdvTcdvMismatch", "CdvInvalid".
std::string_view CalcErrorName(CalcError error);

// The failure's message on stderr and, for --json, its JSON object on stdout.
ExitCode ReportCalcError(CalcError error, bool json);

}  // namespace quarvel::cli
