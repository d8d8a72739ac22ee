#include "cli/usage.h"

#include <string>

namespace quarvel::cli {
namespace {

constexpr std::string_view kSynopsis =
    "usage: quarvel-calc cdv  --clock TEXT (--baud-index N [--baud TEXT] | --rate R)\n"
    "                         --prescaler P [--mmcrh TEXT] --source N [--check PCT]\n"
    "                         [--json | --format c [--name PREFIX]]\n"
    "       quarvel-calc baud --clock TEXT --cdv TEXT --prescaler P [--mmcrh TEXT] [--json]\n"
    "       quarvel-calc best --clock TEXT (--baud-index N [--baud TEXT] | --rate R)\n"
    "                         [--prescaler P [--mmcrh TEXT]] [--source N] [--tolerance PCT]\n"
    "                         [--json | --format c [--name PREFIX]]\n"
    "       quarvel-calc table --clock TEXT [--source N] [--json]\n"
    "       quarvel-calc decode (--bcr HEX | --mmcrh HEX) [--json]\n"
    "       quarvel-calc --help\n"
    "       quarvel-calc --version\n"
    "Every command also takes --strict.\n";

// What --help adds after the synopsis.
constexpr std::string_view kExplanations =
    "\n"
    "Commands\n"
    "  cdv     the divisor CDV and the BCR value for a baud rate; prints CDV and BCR (hex),\n"
    "          then ACTUAL, the rate that CDV really gives, and ERROR, its deviation in percent\n"
    "  baud    the baud rate that a CDV gives; prints BAUD (decimal)\n"
    "  best    the closest divisor: for x1, x8, x16 and x32 the CDV that cdv gives (truncated)\n"
    "          and CDV + 1, each with its BCR, actual rate and error, closest first. MARKS\n"
    "          says \"calculated\" for the CDV that cdv gives and \"within\" for an error\n"
    "          within the tolerance; NOTE lines say what is left out (a CDV outside the 16-bit\n"
    "          field, a zero divisor) and what stands in for it\n"
    "  table   every fixed rate against x1, x8, x16 and x32: CDV, BCR, actual rate, error,\n"
    "          and CLOSER, CDV + 1 with its error where it comes closer than the CDV\n"
    "  decode  the fields of a BCR value (CDV, bit 16, clock source) or of an MMCRH value\n"
    "          (RCDV, TCDV, prescaler factor)\n"
    "\n"
    "Options\n"
    "  --clock TEXT       clock frequency in Hz (decimal)\n"
    "  --baud-index N     the fixed-baud-rate list: position 0 to 10 (2400 4800 9600 19200\n"
    "                     38400 57600 115200 230400 460800 921600 OTHER), or an item's text.\n"
    "                     A number 0 to 10 is always the position; 115200 or OTHER are texts.\n"
    "  --baud TEXT        the typed baud rate (decimal), read only with OTHER (position 10)\n"
    "  --rate R           for cdv and best: the wanted rate, in place of --baud-index\n"
    "  --prescaler P      x1, x8, x16, x32, or mmcrh to take it from --mmcrh; for best, the\n"
    "                     one prescaler to search (all four unless given)\n"
    "  --mmcrh TEXT       MMCRH value (hex), read only with --prescaler mmcrh\n"
    "  --source N         the clock-source list: 0 BCLK_in, 1 TCLK, 2 SCLK0, 3 \"other clock\";\n"
    "                     the position or the item's text (default 0 for best and table)\n"
    "  --cdv TEXT         CDV (hex)\n"
    "  --bcr HEX          BCR value to decode (a leading \"???\" is allowed)\n"
    "  --check PCT        exit 3 when the rate error's magnitude exceeds PCT percent\n"
    "  --tolerance PCT    for best: mark the candidates within PCT percent (default 2) and,\n"
    "                     when this option is given, exit 3 if none is\n"
    "  --format c         print #define lines for firmware: CDV, BCR and the MMCRH divide bits\n"
    "                     of the result (cdv) or of the closest candidate (best). With --check\n"
    "                     (cdv) or --tolerance (best) the lines guard themselves: an #error\n"
    "                     where the rate lies outside the limit, else a preprocessor check\n"
    "                     that stops the build when an edit takes it outside\n"
    "  --name PREFIX      the names' prefix in --format c, a C identifier (default UART)\n"
    "  --json             print the results, or the failure, as one JSON object\n"
    "  --strict           refuse, with exit 2 and no result, a text that the reading rule does\n"
    "                     not read whole, where otherwise a warning goes to stderr\n"
    "  --help             this text\n"
    "  --version          the program's name and version\n"
    "\n"
    "Every TEXT is read as the window program reads its field: only the first 19 characters\n"
    "count; leading white space and one sign are skipped, hex may start with 0x, and reading\n"
    "stops at the first character that is no digit (no digits read as 0). Values are 32-bit.\n"
    "Where a text is not read whole (more than white space after the number, more than 19\n"
    "characters, a value beyond 32 bits), a warning says what it reads as, for example\n"
    "--clock \"14.7456MHz\" reads as 14. A rate R or frequency F is read the same way, or\n"
    "exactly with the unit k or M and an optional Hz (115.2k, 14.7456M, 48MHz); one that\n"
    "is not a whole number of Hz is refused.\n"
    "Write --opt VALUE or --opt=VALUE; a VALUE that begins with \"-\" or is empty needs the "
    "\"=\".\n"
    "\n"
    "Exit status: 0 success, 1 the calculation failed (its message goes to stderr), best found\n"
    "no candidate, or the output could not be written, 2 bad usage or, with --strict, a text\n"
    "not read whole,\n"
    "3 the --check limit was exceeded, or no candidate of best is within --tolerance.\n";

}  // namespace

std::string_view UsageText() {
    return kSynopsis;
}

std::string_view HelpText() {
    static const std::string help = std::string(kSynopsis).append(kExplanations);
    return help;
}

std::string_view VersionText() {
    return "quarvel-calc " QUARVEL_VERSION "\n";
}

}  // namespace quarvel::cli
