/*
 * Routes all of a run's writes through one Output, by default stdout and stderr through stdio, and
 * keeps the first stdout failure until the run ends. BeginOutput picks the sink and clears the old
 * failure. WriteOut and WriteErr send text, and FinishOutput flushes, reports any failure on
 * stderr and switches back to stdio. Failures on stderr are not recorded. ReportCalcError writes a
 * calculation failure as text and, for JSON, also as an object.
 */
#include "cli/console.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/escaped_text.h"
#include "cli/json_writer.h"
#include "cli/text.h"

namespace quarvel::cli {
namespace {

// Where the current run writes, and the errno of its first write to stdout that failed.
StdioOutput g_stdio;
Output* g_output = &g_stdio;
int g_outputError = 0;

void NoteOutputError(int error) {
    // Only the first error is kept, so a later failure can't hide the one that caused it.
    if (g_outputError == 0) g_outputError = error;
}

// A failed stdio call that left errno at 0 still failed.
int ErrnoOrIo() {
    return errno != 0 ? errno : EIO;
}

}  // namespace

int StdioOutput::WriteOut(std::string_view text) {
    // errno is cleared first so that ErrnoOrIo does not report a value left over from earlier
    // calls. A short write counts as a failure.
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) return ErrnoOrIo();
    return 0;
}

void StdioOutput::WriteErr(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
}

int StdioOutput::FlushOut() {
    errno = 0;
    // ferror also reports an error flag left set by an earlier buffered write, even when fflush
    // itself succeeds.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) return ErrnoOrIo();
    return 0;
}

void BeginOutput(Output& output) {
    g_output = &output;
    g_outputError = 0;
}

void WriteOut(std::string_view text) {
    if (const int error = g_output->WriteOut(text)) NoteOutputError(error);
}

void WriteErr(std::string_view text) {
    g_output->WriteErr(text);
}

void WriteReason(std::string_view reason) {
    WriteErr(Concat({"quarvel-calc: ", EscapeControls(reason), "\n"}));
}

bool FinishOutput() {
    if (const int error = g_output->FlushOut()) NoteOutputError(error);
    // The flush error is noted first, so a failure that only shows at flush time still fails the
    // run.
    const bool arrived = g_outputError == 0;
    if (!arrived) {
        WriteReason(Concat({"cannot write the output: ", std::strerror(g_outputError)}));
    }
    // The run's output may end with the run.
    g_output = &g_stdio;
    return arrived;
}

std::string_view CalcErrorName(CalcError error) {
    switch (error) {
        case CalcError::BaudRateZero:
            return "BaudRateZero";
        case CalcError::RcdvTcdvMismatch:
            return "RcdvTcdvMismatch";
        case CalcError::CdvInvalid:
            break;
    }
    // Returning after the switch gives every value a name.
    return "CdvInvalid";
}

ExitCode ReportCalcError(CalcError error, bool json) {
    // The message always goes to stderr. JSON output gets the same failure as an object on stdout
    // as well.
    WriteErr(Concat({ErrorMessageText(error), "\n"}));
    if (json) {
        JsonObject object;
        object.AddString("error", CalcErrorName(error));
        object.AddString("message", ErrorMessageText(error));
        WriteOut(Concat({object.Text(), "\n"}));
    }
    return kExitCalculationFailed;
}

}  // namespace quarvel::cli
