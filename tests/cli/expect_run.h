#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_cli.h"

inline const std::string kBaudRateZero = "Baud rate cannot be zero. Re-enter the baud rate.\n";
inline const std::string kMismatch =
    "RCDV value is different than TCDV value. These values must be identical.\n";
inline const std::string kCdvInvalid = "The calculated CDV value invalid. Re-enter parameters.\n";

// One command line and what it must give: on success the first lines of stdout and on stderr
// nothing but the warnings; on a failure exactly the warnings and the message on stderr and
// nothing on stdout.
struct CliCase {
    std::vector<std::string> arguments;
    std::string outStart;
    std::string err;
    int exitCode = 0;
    // The warnings about texts not read whole, before anything else on stderr.
    std::string warnings = {};
};

inline CliCase Succeeds(std::vector<std::string> arguments, std::string outStart) {
    return {std::move(arguments), std::move(outStart), "", 0};
}

inline CliCase FailsWith(std::vector<std::string> arguments, std::string message) {
    return {std::move(arguments), "", std::move(message), 1};
}

// The warning that a text of an option is not read whole and what it reads as.
inline std::string ReadsAsWarning(const std::string& option, const std::string& text,
                                  const std::string& value) {
    return "quarvel-calc: warning: --" + option + " \"" + text + "\" reads as " + value + "\n";
}

// The case with these warnings first on stderr.
inline CliCase Warning(CliCase c, const std::string& warnings) {
    c.warnings += warnings;
    return c;
}

inline void ExpectRun(const CliCase& c) {
    SCOPED_TRACE(CommandLine(c.arguments));
    const CliRun run = RunCli(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.err, c.warnings + c.err);
    if (c.exitCode == 0) {
        EXPECT_EQ(run.out.substr(0, c.outStart.size()), c.outStart);
    } else {
        EXPECT_EQ(run.out, "");
    }
}
