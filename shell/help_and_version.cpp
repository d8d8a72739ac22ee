/*
 * Answers "--help" and "--version" before the window starts. AnswerHelpOrVersion scans the
 * arguments in order, and the first of the two exact words it finds decides the reply. VersionText
 * builds the version reply from the product-version parts of the given VersionInfo. Write sends
 * either reply to standard output and turns a short write or a failed flush into status 1, so the
 * caller gets 0 only when the whole text went out.
 */
#include "shell/help_and_version.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "layer/resources.h"

namespace {

constexpr const char* kHelp =
    "Usage: quarvel [FILE]\n"
    "       quarvel -p FILE\n"
    "       quarvel -pt FILE PRINTER DRIVER PORT\n"
    "       quarvel -Unregister\n"
    "Calculates the divisor CDV and the BCR value for the baud-rate generator of a serial\n"
    "controller (registers MMCRH and BCR), or the baud rate that a CDV gives.\n"
    "\n"
    "  FILE               open FILE as the document (the calculator reads nothing from it)\n"
    "  -p FILE            print FILE to the default printer without showing the window\n"
    "  -pt FILE PRINTER DRIVER PORT\n"
    "                     print FILE to the printer named PRINTER\n"
    "  -dde               start as without arguments\n"
    "  -Unregister, -Unregserver\n"
    "                     remove the program's settings and end\n"
    "  -Embedding         with -Unregister: show no message\n"
    "  -Automation        no effect\n"
    "  --help             show this help and end\n"
    "  --version          show the version and end\n"
    "\n"
    "A switch begins with \"-\" or \"/\". An argument that begins with \"/\" and holds a\n"
    "further \"/\" is a path, not a switch. p, pt and dde must be written in small\n"
    "letters; the other switches in any case. Other switches are ignored.\n"
    "\n"
    "The command-line calculator is quarvel-calc; see quarvel-calc --help.\n";

// Puts a space after the name and a dot between later parts, so parts 1, 2, 3 give "quarvel
// 1.2.3\n"; an empty productVersion gives "quarvel\n".
std::string VersionText(const VersionInfo& version) {
    std::string text = "quarvel";
    char separator = ' ';
    for (const WORD part : version.productVersion) {
        text += separator;
        text += std::to_string(part);
        separator = '.';
    }
    return text + '\n';
}

// A full disk or a closed pipe is a failure, not an answer.
int Write(const std::string& text) {
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    // The flush is checked too, because buffered text can fail only when it is flushed. A failure
    // on either step gives the same message and status.
    if (!written || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "quarvel: cannot write to standard output\n");
        return 1;
    }
    return 0;
}

}  // namespace

std::optional<int> AnswerHelpOrVersion(int argc, const char* const argv[],
                                       const VersionInfo& version) {
    // Starts at 1 to pass over the program name. The first match returns, so "--version --help"
    // prints only the version.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            return Write(kHelp);
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            return Write(VersionText(version));
        }
    }
    return std::nullopt;
}
