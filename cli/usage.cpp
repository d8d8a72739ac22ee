/*
 * Holds the texts of the program's own messages: the synopsis, the longer help built from it, and
 * the version line. UsageText gives the synopsis alone, which a usage error writes to stderr after
 * its reason; HelpText joins the synopsis and the explanations for --help; VersionText names the
 * program and its version for --version. Each returns a view into storage that lasts for the whole
 * run, so callers may keep or write it without copying. The options and exit statuses described
 * here are those the commands check and return, so a change to a command's options or statuses
 * needs the matching text changed here too.
 */
#include "cli/usage.h"

#include <string>

namespace quarvel::cli {
namespace {

// Each command takes one or more lines, with continuation lines indented to sit under the options.
// Square brackets mark what may be left out, and parentheses with | mark a choice of one. The text
// ends in a newline, so it can be written on its own or have kExplanations appended directly. Its
// last line covers --strict for every command rather than repeating it in each synopsis line.
constexpr std::string_view kSynopsis =
    "usage: quarvel-calc cdv  --clock TEXT (--baud-index N [--baud TEXT] | --rate R)\n"
    "                         --prescaler P [--mmcrh TEXT] --source N [--check PCT]\n"
    "                         [--json | --format c [--name PREFIX]]\n"
    "       quarvel-calc baud --clock TEXT --cdv TEXT --prescaler P [--mmcrh TEXT] [--json]\n"
    "       quarvel-calc best --clock TEXT (--baud-index N [--baud TEXT] | --rate R)\n"
    "                         [--prescaler P [--mmcrh TEXT]] [--source N] [--tolerance PCT]\n"
    "                         [--json | --format c [--name PREFIX]]\n"
    "       quarvel-calc table --clock TEXT [--rates LIST] [--source N] [--json | --format csv]\n"
    "       quarvel-calc decode (--bcr HEX | --mmcrh HEX) [--json]\n"
    "       quarvel-calc rates --clock F [--tolerance PCT] [--from R --to R | --rates LIST]\n"
    "                         [--prescaler P [--mmcrh TEXT]] [--source N] [--json | --format csv]\n"
    "       quarvel-calc clocks --rates LIST [--tolerance PCT] [--clocks LIST | --range F:F]\n"
    "                         [--top N] [--prescaler P [--mmcrh TEXT]] [--source N]\n"
    "                         [--json | --format csv]\n"
    "       quarvel-calc link --clock F --rate R [--cdv TEXT --prescaler P [--mmcrh TEXT]]\n"
    "                         [--clock-ppm PPM] [--frame 8N1] [--other-error PCT |\n"
    "                         --other-clock F [--other-cdv TEXT --other-prescaler P\n"
    "                         [--other-mmcrh TEXT]]] [--other-clock-ppm PPM] [--source N]\n"
    "                         [--json]\n"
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
    "  table   every fixed rate (or those of --rates) against x1, x8, x16 and x32: CDV, BCR,\n"
    "          actual rate, error, and CLOSER, CDV + 1 with its error where it comes closer\n"
    "  decode  the fields of a BCR value (CDV, bit 16, clock source) or of an MMCRH value\n"
    "          (RCDV, TCDV, prescaler factor)\n"
    "  rates   every standard rate from 300 to 4000000 (or those of --rates) at one clock, with\n"
    "          its best divisor, the rate it gives and its error; \"within\" the tolerance\n"
    "  clocks  clocks ranked by their worst error over the rates, each with its best divisor\n"
    "          for every rate: the standard crystals (UART ones such as 14.7456 MHz and round\n"
    "          ones), the clocks of --clocks, or every clock of --range in 1 Hz steps, where\n"
    "          neighbouring clocks of the same worst error come as one run LOW..HIGH\n"
    "  link    will the link work: the worst error between the two ends (this end's divisor\n"
    "          error, the other end's, both clocks' tolerances) against the limit of the frame,\n"
    "          7 / (16 x bits - 8), and the margin; exit 3 when it fails\n"
    "\n"
    "Options\n"
    "  --clock TEXT       clock frequency in Hz (decimal); a frequency F for rates and link\n"
    "  --baud-index N     the fixed-baud-rate list: position 0 to 10 (2400 4800 9600 19200\n"
    "                     38400 57600 115200 230400 460800 921600 OTHER), or an item's text.\n"
    "                     A number 0 to 10 is always the position; 115200 or OTHER are texts.\n"
    "  --baud TEXT        the typed baud rate (decimal), read only with OTHER (position 10)\n"
    "  --rate R           for cdv and best: the wanted rate, in place of --baud-index\n"
    "  --rates LIST       rates separated by commas: 9600,115.2k,1M\n"
    "  --from R, --to R   for rates: the standard rates from one rate to another\n"
    "  --clocks LIST      for clocks: the clocks to rank, in place of the standard crystals\n"
    "  --range F:F        for clocks: every clock from one frequency to another, 1M:50M\n"
    "  --top N            for clocks: how many to show (all of a list, 10 runs of a range)\n"
    "  --clock-ppm PPM    for link: this end's clock tolerance in ppm, or crystal (50),\n"
    "                     resonator (5000) or rc (30000); crystal unless given\n"
    "  --frame 8N1        for link: data bits 5 to 9, parity N, E or O, stop bits 1 or 2\n"
    "  --other-error PCT  for link: the other end's rate error, such as -0.5 (0 unless given)\n"
    "  --other-clock F    for link: the other end's clock, with --other-cdv and\n"
    "                     --other-prescaler (best divisor unless given) and --other-mmcrh\n"
    "  --other-clock-ppm PPM   for link: the other end's clock tolerance, as --clock-ppm\n"
    "  --prescaler P      x1, x8, x16, x32, or mmcrh to take it from --mmcrh; for best, the\n"
    "                     one prescaler to search (all four unless given)\n"
    "  --mmcrh TEXT       MMCRH value (hex), read only with --prescaler mmcrh\n"
    "  --source N         the clock-source list: 0 BCLK_in, 1 TCLK, 2 SCLK0, 3 \"other clock\";\n"
    "                     the position or the item's text (default 0 for best and table)\n"
    "  --cdv TEXT         CDV (hex)\n"
    "  --bcr HEX          BCR value to decode (a leading \"???\" is allowed)\n"
    "  --check PCT        exit 3 when the rate error's magnitude exceeds PCT percent\n"
    "  --tolerance PCT    for best, rates and clocks: mark what is within PCT percent\n"
    "                     (default 2) and, when this option is given, exit 3 if nothing is\n"
    "  --format c         print #define lines for firmware: CDV, BCR and the MMCRH divide bits\n"
    "                     of the result (cdv) or of the closest candidate (best). With --check\n"
    "                     (cdv) or --tolerance (best) the lines guard themselves: an #error\n"
    "                     where the rate lies outside the limit, else a preprocessor check\n"
    "                     that stops the build when an edit takes it outside\n"
    "  --name PREFIX      the names' prefix in --format c, a C identifier (default UART)\n"
    "  --format csv       for table, rates and clocks: comma-separated values (RFC 4180)\n"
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
    "3 the --check limit was exceeded, nothing of best, rates or clocks is within --tolerance,\n"
    "or link finds that the link fails.\n";

}  // namespace

// This is the synopsis without the explanations, so a usage error's report stays short; it is the
// same text that opens the help.
std::string_view UsageText() {
    return kSynopsis;
}

// The help is built on the first call as the synopsis followed by the explanations, whose leading
// newline leaves one blank line between them. A function-local static is initialised only once,
// even when first called from several threads, and the returned view stays valid for the rest of
// the program.
std::string_view HelpText() {
    static const std::string help = std::string(kSynopsis).append(kExplanations);
    return help;
}

// QUARVEL_VERSION must expand to a string literal, because it is joined to the surrounding
// literals at compile time; the result is one static string ending in a newline.
std::string_view VersionText() {
    return "quarvel-calc " QUARVEL_VERSION "\n";
}

}  // namespace quarvel::cli
