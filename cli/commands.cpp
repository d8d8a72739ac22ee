/*
 * Holds the table of command words, each with the options it accepts and the function that runs
 * it, and answers lookups against that table. FindCommand finds a word by exact, case-sensitive
 * match. IsKnownOption asks whether any command takes an option, so an option can be known without
 * being taken by the chosen command.
 */
#include "cli/commands.h"

#include <algorithm>

namespace quarvel::cli {
namespace {

// Option names are stored without their leading dashes. A name added to any of these lists also
// becomes known to IsKnownOption.
constexpr std::string_view kCdvOptions[] = {"clock", "baud-index", "baud",  "rate",   "prescaler",
                                            "mmcrh", "source",     "check", "format", "name"};
constexpr std::string_view kBaudOptions[] = {"clock", "cdv", "prescaler", "mmcrh"};
constexpr std::string_view kTableOptions[] = {"clock", "source", "rates", "format"};
constexpr std::string_view kDecodeOptions[] = {"bcr", "mmcrh"};
constexpr std::string_view kBestOptions[] = {"clock",     "baud-index", "baud",   "rate",
                                             "prescaler", "mmcrh",      "source", "tolerance",
                                             "format",    "name"};

constexpr std::string_view kRatesOptions[] = {"clock",     "tolerance", "from",   "to",    "rates",
                                              "prescaler", "mmcrh",     "source", "format"};
constexpr std::string_view kClocksOptions[] = {"rates",     "tolerance", "clocks", "range", "top",
                                               "prescaler", "mmcrh",     "source", "format"};
constexpr std::string_view kLinkOptions[] = {
    "clock",       "rate",           "cdv",         "prescaler",   "mmcrh",     "source",
    "clock-ppm",   "frame",          "other-error", "other-clock", "other-cdv", "other-prescaler",
    "other-mmcrh", "other-clock-ppm"};

// Each entry's span points at one of the static lists above, so the table stays valid for the
// whole run. The words are distinct, so each lookup finds its own entry.
constexpr Command kCommands[] = {
    {"cdv", kCdvOptions, RunCdvCommand},          {"baud", kBaudOptions, RunBaudCommand},
    {"table", kTableOptions, RunTableCommand},    {"decode", kDecodeOptions, RunDecodeCommand},
    {"best", kBestOptions, RunBestCommand},       {"rates", kRatesOptions, RunRatesCommand},
    {"clocks", kClocksOptions, RunClocksCommand}, {"link", kLinkOptions, RunLinkCommand},
};

}  // namespace

const Command* FindCommand(std::string_view name) {
    const auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                                 [name](const Command& command) { return command.name == name; });
    // Returns a pointer into the static table, or nullptr for an unknown word.
    return it == std::end(kCommands) ? nullptr : it;
}

bool IsKnownOption(std::string_view name) {
    return std::any_of(std::begin(kCommands), std::end(kCommands), [name](const Command& command) {
        // Searches every command's list. The first match ends the search, so an option that
        // several commands share is found once.
        return std::find(command.options.begin(), command.options.end(), name) !=
               command.options.end();
    });
}

}  // namespace quarvel::cli
