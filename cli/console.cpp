#include "cli/console.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/json_writer.h"
#include "cli/text.h"

namespace quarvel::cli {
namespace {

// The errno of the first write to stdout that failed; stdio keeps only that one did.
int g_outputError = 0;

void NoteOutputError() {
    if (g_outputError == 0) g_outputError = errno != 0 ? errno : EIO;
}

}  // namespace

void WriteOut(std::string_view text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) NoteOutputError();
}

void WriteErr(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
}

bool FinishOutput() {
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) NoteOutputError();
    if (g_outputError == 0) return true;
    WriteErr(
        Concat({"quarvel-calc: cannot write the output: ", std::strerror(g_outputError), "\n"}));
    return false;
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
    return "CdvInvalid";
}

ExitCode ReportCalcError(CalcError error, bool json) {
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
