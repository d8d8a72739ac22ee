/*
 * Runs one command line: binds the output, parses the arguments, answers --help and --version
 * directly or hands off to the named command, and turns a thrown UsageError into the usage report
 * with kExitUsage. Whatever status the command returns is replaced by kExitOutputFailed when the
 * output could not be finished.
 */
#include "cli/run.h"

#include <string>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/json_writer.h"
#include "cli/text.h"
#include "cli/usage.h"
#include "cli/usage_error.h"

namespace quarvel::cli {
namespace {

ExitCode RunCommand(const Arguments& arguments) {
    if (arguments.command.empty()) throw UsageError("no command given");
    const Command* command = FindCommand(arguments.command);
    if (command == nullptr)
        throw UsageError(Concat({"unknown command \"", arguments.command, "\""}));
    // Option names are checked against the command's own list before it runs, so an option that
    // belongs to another command is a usage error rather than being ignored.
    CheckOptionNames(arguments, command->options);
    return command->run(arguments);
}

ExitCode ReportUsageError(const UsageError& error, bool json) {
    WriteReason(error.what());
    WriteErr(UsageText());
    if (json) {
        JsonObject object;
        object.AddString("error", "usage").AddString("message", error.what());
        WriteOut(Concat({object.Text(), "\n"}));
    }
    return kExitUsage;
}

ExitCode RunCommandLine(int argc, const char* const argv[]) {
    try {
        const Arguments arguments = ParseArguments(argc, argv);
        if (arguments.help) {
            WriteOut(HelpText());
            return kExitSuccess;
        }
        if (arguments.version) {
            WriteOut(VersionText());
            return kExitSuccess;
        }
        return RunCommand(arguments);
    } catch (const UsageError& error) {
        // JSON is detected from the raw argv because parsing itself may have thrown before any
        // Arguments existed.
        return ReportUsageError(error, AsksForJson(argc, argv));
    }
}

}  // namespace

int RunQuarvelCalc(int argc, const char* const argv[], Output& output) {
    BeginOutput(output);
    const ExitCode code = RunCommandLine(argc, argv);
    // An answer that did not arrive is no success, whatever the command made of it.
    return FinishOutput() ? code : kExitOutputFailed;
}

}  // namespace quarvel::cli
