// "quarvel --help" and "quarvel --version", as users of any Linux program expect them:
// answered on standard output before the program touches the display, and the program
// then ends. Only these two exact words count; every other argument, "-help" and
// "/version" among them, keeps the rules of the command line.
#pragma once

#include <optional>

struct VersionInfo;

// The exit status when an argument asks for the help or the version (0, or 1 when the
// answer could not be written), nothing otherwise.
std::optional<int> AnswerHelpOrVersion(int argc, const char* const argv[],
                                       const VersionInfo& version);
