#pragma once

#include <span>
#include <string_view>

#include "cli/arguments.h"
#include "cli/console.h"

namespace quarvel::cli {

// A command word, the options it takes besides the flags (--json, --help, --version), and what
// carries it out. main checks the options before the command runs; the command reads them
// (throwing UsageError), prints its answer and says how the process should exit.
struct Command {
    std::string_view name;
    std::span<const std::string_view> options;
    ExitCode (*run)(const Arguments& arguments);
};

// The command of that word, or nullptr.
const Command* FindCommand(std::string_view name);

// True when some command takes the option of that name.
bool IsKnownOption(std::string_view name);

ExitCode RunCdvCommand(const Arguments& arguments);
ExitCode RunBaudCommand(const Arguments& arguments);
ExitCode RunTableCommand(const Arguments& arguments);
ExitCode RunDecodeCommand(const Arguments& arguments);
ExitCode RunBestCommand(const Arguments& arguments);
ExitCode RunRatesCommand(const Arguments& arguments);
ExitCode RunClocksCommand(const Arguments& arguments);
ExitCode RunLinkCommand(const Arguments& arguments);

}  // namespace quarvel::cli
