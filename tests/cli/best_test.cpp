// The best divisor beside the truncated one: the best command, the C snippets of cdv and best,
// and the table's CLOSER column.
#include <gtest/gtest.h>

#include <algorithm>

#include "expect_run.h"

namespace {

// Takes the base arguments by value, so the shared constants stay unchanged while each case gets
// its own longer copy with the extra options appended at the end.
std::vector<std::string> With(std::vector<std::string> arguments,
                              const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// A 10 MHz clock at 57600 baud, given as a baud value rather than a list position. Every text, C
// and JSON check in this file that starts from it expects the candidates in kTenMegahertzTable.
const std::vector<std::string> kTenMegahertzAt57600 = {"best", "--clock", "10000000",
                                                       "--baud-index", "57600"};

// The truncated calculation gives q = 10000000 / (2 x 57600) = 86, so CDV 55 is marked calculated.
// CDV 56 gives 10000000 / 174 = 57471 (-0.22%) and is listed first because it comes closer. Rows
// run by growing absolute error, and tied rows (+8.51%, -9.58%) keep prescaler order. Only rows
// whose error lies within the 2% default are marked within.
const std::string kTenMegahertzTable =
    "WANTED 57600\n"
    "TOLERANCE 2%\n"
    "PRESCALER CDV       BCR          ACTUAL      ERROR     MARKS\n"
    "x1        56        10056        57471       -0.22%    within\n"
    "x1        55        10055        58139       +0.94%    calculated within\n"
    "x8        a         1000a        56818       -1.36%    within\n"
    "x8        9         10009        62500       +8.51%    calculated\n"
    "x16       4         10004        62500       +8.51%    calculated\n"
    "x16       5         10005        52083       -9.58%\n"
    "x32       2         10002        52083       -9.58%\n"
    "x32       1         10001        78125       +35.63%   calculated\n";

TEST(CliBest, ListsEveryCandidateClosestFirstWithItsMarks) {
    // The plainest form must produce the whole table, with nothing on stderr and exit 0.
    const CliRun run = RunCli(kTenMegahertzAt57600);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, kTenMegahertzTable);

    // The rate as a list position, as OTHER with the baud field, or typed with --rate, all read
    // by the form's rule.
    const std::vector<std::string> sameRate[] = {
        {"best", "--clock", "10000000", "--baud-index", "5"},
        {"best", "--clock", "10000000", "--baud-index", "OTHER", "--baud", "57600"},
        {"best", "--clock", "10000000", "--rate", "57600"},
        {"best", "--clock", " 10000000 Hz", "--rate", "+57600 baud", "--source", "BCLK_in"},
    };
    // Each spelling must give the byte-identical table. The last one shows that surrounding
    // spaces, a Hz or baud suffix, a leading plus and the default source written out all read the
    // same.
    for (const auto& arguments : sameRate) {
        SCOPED_TRACE(CommandLine(arguments));
        EXPECT_EQ(RunCli(arguments).out, kTenMegahertzTable);
    }

    // A tolerance of minus zero is zero, and shows so.
    const CliRun zero = RunCli(With(kTenMegahertzAt57600, {"--tolerance=-0"}));
    // rfind with position 0 only matches at the start, so this is a prefix check on the two header
    // lines.
    EXPECT_EQ(zero.out.rfind("WANTED 57600\nTOLERANCE 0%\n", 0), 0u) << zero.out;
}

TEST(CliBest, NotesWhatItLeavesOutAndWhatStandsIn) {
    const CliCase cases[] = {
        // At the 16-bit edge: x1 gives CDV ffff, whose CDV + 1 does not fit.
        Succeeds({"best", "--clock", "131072", "--rate", "1", "--source", "TCLK"},
                 "WANTED 1\nTOLERANCE 2%\n"
                 "PRESCALER CDV       BCR          ACTUAL      ERROR     MARKS\n"
                 "x1        ffff      21ffff       1           0.00%     calculated within\n"),
        // Just past it: CDV 10000 is left out and ffff stands in.
        Succeeds({"best", "--clock", "131074", "--rate", "1"},
                 "WANTED 1\nTOLERANCE 2%\n"
                 "PRESCALER CDV       BCR          ACTUAL      ERROR     MARKS\n"
                 "x1        ffff      1ffff        1           0.00%     within\n"),
        // A zero divisor: 2 x 268435456 x 8 wraps to zero.
        Succeeds({"best", "--clock", "10000000", "--baud-index", "10", "--baud", "268435456"},
                 "WANTED 268435456\nTOLERANCE 2%\n"
                 "PRESCALER CDV       BCR          ACTUAL      ERROR     MARKS\n"
                 "x1        0         10000        10000000    -96.27%\n"
                 "NOTE x1: the clock is below the rate x 1, so the calculation finds no CDV; "
                 "CDV 0, the fastest rate, stands in\n"
                 "NOTE x8: 2 x the rate x 8 wraps to zero in 32 bits, so the calculation finds "
                 "no CDV\n"),
    };
    for (const CliCase& c : cases) ExpectRun(c);

    // The notes come after the table, hence the leading newline in each search. The edge run uses
    // the default source, unlike its table case above.
    const CliRun edge = RunCli({"best", "--clock", "131072", "--rate", "1"});
    EXPECT_NE(edge.out.find("\nNOTE x1: CDV 10000 does not fit the 16-bit CDV field\n"),
              std::string::npos);
    const CliRun past = RunCli({"best", "--clock", "131074", "--rate", "1"});
    EXPECT_NE(past.out.find("\nNOTE x1: CDV 10000 and CDV + 1 do not fit the 16-bit CDV field; "
                            "ffff, its slowest rate, stands in\n"),
              std::string::npos);
}

// Exit 0 means a candidate serves, 1 a failed calculation, and 3 a --tolerance that no candidate
// meets. The closest error is always quoted in the message.
TEST(CliBest, ExitStatusSaysWhetherAnythingServes) {
    struct ExitCase {
        std::vector<std::string> arguments;
        int exitCode;
        std::string err;
    };
    // The 0.23% and 0.22% cases bracket the exact -0.224%. In the last case, 3686400 at -115200
    // baud has a closest error of -125%, so even a tolerance of 100 fails.
    const ExitCase cases[] = {
        {With(kTenMegahertzAt57600, {"--tolerance", "1"}), 0, ""},
        {With(kTenMegahertzAt57600, {"--tolerance", "0.23%"}), 0, ""},
        // The exact error, -0.224%, counts, not its two decimals.
        {With(kTenMegahertzAt57600, {"--tolerance", "0.22%"}), 3,
         "quarvel-calc: no candidate is within --tolerance 0.22% (the closest is -0.22%)\n"},
        // A tolerance that nothing meets.
        {With(kTenMegahertzAt57600, {"--tolerance", "0.2"}), 3,
         "quarvel-calc: no candidate is within --tolerance 0.2 (the closest is -0.22%)\n"},
        // Without --tolerance nothing is checked, though nothing is within the default either.
        {{"best", "--clock", "3686400", "--rate", "1000000"}, 0, ""},
        {{"best", "--clock", "10000000", "--rate", "0"}, 1, kBaudRateZero},
        {{"best", "--clock", "0", "--baud-index", "6"},
         1,
         "quarvel-calc: no CDV of the 16-bit field serves this clock and rate\n"},
        {{"best", "--clock", "3686400", "--rate=-115200", "--tolerance", "100"},
         3,
         "quarvel-calc: no candidate is within --tolerance 100 (the closest is -125.00%)\n"},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(CommandLine(c.arguments));
        const CliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.err, c.err);
    }
    // With a zero clock every prescaler gets a note and no row. The three header lines are still
    // printed, and exit is 1.
    const CliRun none = RunCli({"best", "--clock", "0", "--baud-index", "6"});
    EXPECT_EQ(none.out,
              "WANTED 115200\nTOLERANCE 2%\n"
              "PRESCALER CDV       BCR          ACTUAL      ERROR     MARKS\n"
              "NOTE x1: the clock is below the rate x 1, so the calculation finds no CDV\n"
              "NOTE x8: the clock is below the rate x 8, so the calculation finds no CDV\n"
              "NOTE x16: the clock is below the rate x 16, so the calculation finds no CDV\n"
              "NOTE x32: the clock is below the rate x 32, so the calculation finds no CDV\n");
}

TEST(CliBest, UsageErrors) {
    // Each pair holds the arguments and the start of the expected usage message. Every case must
    // exit 2.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"best", "--clock", "1"}, "the best command needs exactly one of --baud-index and --rate"},
        {{"best", "--clock", "1", "--baud-index", "5", "--rate", "9600"},
         "the best command needs exactly one of --baud-index and --rate"},
        {{"best", "--clock", "1", "--rate", "9600", "--baud", "9600"},
         "--baud goes with --baud-index, not with --rate"},
        {{"best", "--rate", "9600"}, "the best command needs --clock"},
        {{"best", "--clock", "1", "--rate", "9600", "--tolerance=-1"},
         "--tolerance needs a percentage of 0 or more, not \"-1\""},
        {{"best", "--clock", "1", "--rate", "9600", "--tolerance", "two"},
         "--tolerance needs a percentage of 0 or more, not \"two\""},
        {{"best", "--clock", "1", "--rate", "9600", "--prescaler", "x4"},
         "unknown prescaler \"x4\""},
        {{"best", "--clock", "1", "--rate", "9600", "--mmcrh", "200"},
         "--mmcrh goes with --prescaler mmcrh"},
        {{"best", "--clock", "1", "--rate", "9600", "--format", "c", "--json"},
         "--format c and --json exclude each other"},
        {{"best", "--clock", "1", "--rate", "9600", "--format", "h"},
         "unknown format \"h\" for the best command (use text or c)"},
        {{"cdv", "--clock", "1", "--baud-index", "6", "--prescaler", "x8", "--source", "0",
          "--format", "c", "--name", "2UART"},
         "--name needs a C identifier (letters, digits and _, not starting with a digit), not "
         "\"2UART\""},
        {{"best", "--clock", "1", "--rate", "9600", "--format", "c", "--name", "U*/"},
         "--name needs a C identifier"},
        {{"table", "--clock", "1", "--format", "c"},
         "unknown format \"c\" for the table command (use text or csv)"},
    };
    for (const auto& [arguments, reason] : cases) {
        SCOPED_TRACE(CommandLine(arguments));
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.exitCode, 2);
        // With --json a usage error is written to stdout as JSON (see the cdv --json usage case in
        // the other test file), so stdout is only required empty without it.
        if (std::find(arguments.begin(), arguments.end(), "--json") == arguments.end()) {
            EXPECT_EQ(run.out, "");
        }
        // A prefix match, because some reasons, such as the --name one, quote only the start of a
        // longer message.
        EXPECT_EQ(run.err.rfind("quarvel-calc: " + reason, 0), 0u) << run.err;
    }
}

TEST(CliBest, JsonParsesAndCarriesTheCandidatesAndNotes) {
    const CliRun run = RunCli(With(kTenMegahertzAt57600, {"--json"}));
    EXPECT_EQ(run.exitCode, 0);
    // The first candidate is the CDV + 1 row, with calculated false and error_percent to four
    // decimals. Text shows the same error as -0.22%.
    EXPECT_EQ(
        run.out.rfind("{\"clock\":\"10000000\",\"clock_hz\":10000000,\"source\":\"BCLK_in\","
                      "\"wanted\":57600,\"tolerance_percent\":2,\"candidates\":[{\"prescaler\""
                      ":\"x1\",\"cdv\":\"56\",\"bcr\":\"10056\",\"actual\":57471,"
                      "\"error_percent\":-0.2240,\"calculated\":false,"
                      "\"within_tolerance\":true},",
                      0),
        0u)
        << run.out;
    EXPECT_NE(run.out.find("{\"prescaler\":\"x8\",\"cdv\":\"9\",\"bcr\":\"10009\",\"actual\":62500,"
                           "\"error_percent\":8.5069,\"calculated\":true,"
                           "\"within_tolerance\":false}"),
              std::string::npos);
    // The notes array closes the object and is empty when no prescaler is left out.
    EXPECT_NE(run.out.find("],\"notes\":[]}\n"), std::string::npos);

    // 268435456 baud meets no 0.5% tolerance, so this exits 3 while still printing JSON. The
    // tolerance appears as the plain number 0.5, without the percent sign.
    const CliRun zero = RunCli(
        {"best", "--clock", "10000000", "--rate", "268435456", "--json", "--tolerance", "0.5%"});
    EXPECT_EQ(zero.exitCode, 3);
    EXPECT_NE(zero.out.find("\"tolerance_percent\":0.5,"), std::string::npos);
    EXPECT_NE(zero.out.find("{\"prescaler\":\"x16\",\"kind\":\"zero_divisor\",\"text\":\"x16: 2 x "
                            "the rate x 16 wraps to zero in 32 bits, so the calculation finds no "
                            "CDV\"}"),
              std::string::npos);

    // A rate of "x" is reported as BaudRateZero and exits 1. The JSON holds only error and
    // message.
    const CliRun failed = RunCli({"best", "--clock", "1", "--rate", "x", "--json"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.out,
              "{\"error\":\"BaudRateZero\",\"message\":\"Baud rate cannot be zero. Re-enter the "
              "baud rate.\"}\n");

    // No candidate at all: a failure like every other, with an error and a message, and the
    // notes that say why.
    const CliRun none = RunCli({"best", "--clock", "0", "--rate", "1", "--json"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out.rfind("{\"error\":\"NoCandidate\",\"message\":\"no CDV of the 16-bit field "
                             "serves this clock and rate\",\"clock\":\"0\",",
                             0),
              0u)
        << none.out;
    EXPECT_NE(none.out.find("\"kind\":\"clock_below_product\""), std::string::npos);
    EXPECT_EQ(none.err, "quarvel-calc: no CDV of the 16-bit field serves this clock and rate\n");

    std::vector<JsonLine> lines;
    for (const CliRun& json : {run, zero, RunCli({"best", "--clock", "0", "--rate", "1", "--json"}),
                               RunCli({"best", "--clock", "131074", "--rate", "1", "--json"})}) {
        lines.push_back({json.out, "source"});
    }
    for (const auto& value : ParseJsonMembers(lines)) EXPECT_EQ(value, "BCLK_in");
}

// A snippet pasted into C: it must compile, warnings as errors, and give the values stated.
// Compiles the snippet and the checks after it as C11; true when that succeeds.
bool Compiles(const std::string& snippet, const std::string& checks) {
    // The empty main completes the translation unit. Any _Static_assert in the checks that
    // disagrees with a define makes the compile fail.
    return CompilesAsC(snippet + checks + "int main(void) { return 0; }\n");
}

// The snippet in a C file of its own that uses it, compiled as a firmware build does (-c).
bool CompilesAsUartFile(const std::string& snippet, std::string& messages) {
    // Adds a function that reads UART_BCR, so the snippet is used as it would be in firmware. The
    // compiler's output lands in messages so the tests can search it for the #error text.
    return CompilesToObject(snippet + "unsigned uart_bcr(void) { return UART_BCR; }\n", messages);
}

TEST(CSnippetTest, CdvAndBestPrintDefinesThatCompile) {
    // At x8 from 133000000 Hz, CDV 47 gives 133000000 / (2 x 72 x 8) = 115451 baud, +0.22%.
    const CliRun cdv = RunCli({"cdv", "--clock", "133000000", "--baud-index", "6", "--prescaler",
                               "x8", "--source", "1", "--format", "c"});
    EXPECT_EQ(cdv.exitCode, 0);
    EXPECT_EQ(cdv.out,
              "/* 115200 baud from 133000000 Hz (TCLK), prescaler x8 */\n"
              "#define UART_CDV 0x0047u\n"
              "#define UART_BCR 0x00210047u /* 115451 baud, +0.22% against 115200 */\n"
              "#define UART_MMCRH_DIVIDE 0x02000200u /* RCDV and TCDV 1: x8 */\n"
              "#define UART_MMCRH_DIVIDE_MASK 0x06000600u\n");
    // The low 16 bits of BCR must equal the CDV define.
    EXPECT_TRUE(Compiles(cdv.out,
                         "_Static_assert(UART_BCR == 0x210047u, \"BCR\");\n"
                         "_Static_assert((UART_BCR & 0xffffu) == UART_CDV, \"CDV\");\n"));

    // --name replaces the UART prefix of every define. The chosen candidate is the table's first
    // row (CDV 56, x1).
    const CliRun best = RunCli(With(kTenMegahertzAt57600, {"--format", "c", "--name", "SER0"}));
    EXPECT_EQ(best.exitCode, 0);
    EXPECT_EQ(best.out,
              "/* 57600 baud from 10000000 Hz (BCLK_in), prescaler x1 */\n"
              "#define SER0_CDV 0x0056u\n"
              "#define SER0_BCR 0x00010056u /* 57471 baud, -0.22% against 57600 */\n"
              "#define SER0_MMCRH_DIVIDE 0x00000000u /* RCDV and TCDV 0: x1 */\n"
              "#define SER0_MMCRH_DIVIDE_MASK 0x06000600u\n");
    // Every bit of the divide value must lie inside its mask.
    EXPECT_TRUE(Compiles(best.out,
                         "_Static_assert(SER0_CDV == 0x56u, \"CDV\");\n"
                         "_Static_assert((SER0_MMCRH_DIVIDE & ~SER0_MMCRH_DIVIDE_MASK) == 0, "
                         "\"mask\");\n"));

    // Other clock's "???" stays out of the C value; the select code is in it.
    const CliRun other = RunCli({"cdv", "--clock", "3686400", "--baud-index", "6", "--prescaler",
                                 "x8", "--source", "3", "--format=c"});
    EXPECT_NE(other.out.find("#define UART_BCR 0x000d0001u /*"), std::string::npos);
    EXPECT_TRUE(Compiles(other.out, "_Static_assert(UART_BCR == 0xd0001u, \"BCR\");\n"));

    // A check that fails still prints the snippet, and exits 3.
    const CliRun checked = RunCli({"cdv", "--clock", "10000000", "--baud-index", "5", "--prescaler",
                                   "x8", "--source", "0", "--format", "c", "--check", "2"});
    EXPECT_EQ(checked.exitCode, 3);
    EXPECT_NE(checked.out.find("#define UART_CDV 0x0009u\n"), std::string::npos);
}

TEST(CSnippetTest, ACdvOutsideItsFieldStopsTheBuild) {
    // At x1, 3686400 / (2 x 1) = 1843200 = 1c2000, so CDV 1c1fff. Exit stays 0 because nothing is
    // checked, but the snippet carries an #error.
    const CliRun run = RunCli({"cdv", "--clock", "3686400", "--baud-index", "OTHER", "--baud", "1",
                               "--prescaler", "x1", "--source", "0", "--format", "c"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("#error \"UART_CDV: CDV 1c1fff does not fit the 16-bit CDV field of "
                           "BCR\"\n"),
              std::string::npos);
    EXPECT_FALSE(Compiles(run.out, ""));
    // Dropping everything before the first #define leaves out the #error, and the rest compiles.
    // This shows that the #error alone stops the build.
    EXPECT_TRUE(Compiles(run.out.substr(run.out.find("#define")), ""));
}

// With a tolerance the snippet guards itself: outside it the build stops at its #error; within
// it the build goes on, until a hand edit takes the rate outside or the BCR away from the CDV.
TEST(CSnippetTest, WithAToleranceTheSnippetGuardsItself) {
    std::string message;
    // The best candidate at 3M from 16 MHz, 2666666 baud, is -11.11% off. That is outside 2%, so
    // this exits 3 and the snippet carries its #error.
    const CliRun outside = RunCli(
        {"best", "--clock", "16000000", "--rate", "3M", "--format", "c", "--tolerance", "2"});
    EXPECT_EQ(outside.exitCode, 3);
    EXPECT_NE(outside.out.find("\n#error \"UART: 2666666 baud is -11.11% from 3000000 baud, "
                               "outside the tolerance of 2%\"\n"),
              std::string::npos);
    // The build must fail, and the compiler's messages must quote the #error text.
    EXPECT_FALSE(CompilesAsUartFile(outside.out, message));
    EXPECT_NE(message.find("UART: 2666666 baud is -11.11% from 3000000 baud, outside the "
                           "tolerance of 2%"),
              std::string::npos)
        << message;

    const CliRun within = RunCli({"cdv", "--clock", "133000000", "--baud-index", "6", "--prescaler",
                                  "x8", "--source", "1", "--format", "c", "--check", "2"});
    EXPECT_EQ(within.exitCode, 0);
    EXPECT_TRUE(CompilesAsUartFile(within.out, message)) << message;

    // Replaces only the first occurrence of from in a copy of the within snippet. from must be
    // present.
    const auto edited = [&within](const std::string& from, const std::string& to) {
        std::string text = within.out;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::pair<std::string, std::string> edits[] = {
        // 133000000 / (2 x 0x41 x 8) = 127884 baud, +11%.
        {edited("#define UART_CDV 0x0047u", "#define UART_CDV 0x0040u"),
         "UART_CDV gives a rate outside 2% of 115200 baud"},
        {edited("#define UART_BCR 0x00210047u", "#define UART_BCR 0x00210046u"),
         "UART_BCR does not hold UART_CDV"},
    };
    for (const auto& [text, error] : edits) {
        EXPECT_FALSE(CompilesAsUartFile(text, message)) << text;
        EXPECT_NE(message.find(error), std::string::npos) << message;
    }
    // One step the other way, CDV 48 with its BCR, still lies within: 113869 baud, -1.16%.
    std::string nextCdv = edited("UART_CDV 0x0047u", "UART_CDV 0x0048u");
    // 11 is the length of "0x00210047u". Changing BCR along with CDV keeps the "does not hold
    // UART_CDV" guard quiet, so only the rate guard is tested.
    nextCdv.replace(nextCdv.find("0x00210047u"), 11, "0x00210048u");
    EXPECT_TRUE(CompilesAsUartFile(nextCdv, message)) << message;
}

TEST(CSnippetTest, NothingToPasteWhenNothingServesOrTheCalculationFails) {
    // A zero clock finds no CDV, and a zero rate is rejected, for best and for cdv alike.
    const std::vector<std::string> failing[] = {
        {"best", "--clock", "0", "--baud-index", "6", "--format", "c"},
        {"best", "--clock", "1", "--rate", "0", "--format", "c"},
        {"cdv", "--clock", "0", "--baud-index", "6", "--prescaler", "x8", "--source", "0",
         "--format", "c"},
    };
    for (const auto& arguments : failing) {
        SCOPED_TRACE(CommandLine(arguments));
        const CliRun run = RunCli(arguments);
        // Exit 1 with an empty stdout, so no partial snippet can be pasted. The reason goes to
        // stderr.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err, "");
    }
}

// Where CDV + 1 comes closer, the table says so; other rows end with their error as before.
TEST(CliTable, CloserColumnMarksTheRowsWhereCdvPlusOneIsCloser) {
    // The header gains a CLOSER column after ERROR.
    const CliRun run = RunCli({"table", "--clock", "10000000"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "BAUD     PRESCALER CDV       BCR          ACTUAL      ERROR    CLOSER");
    // The x8 row is CDV 9 at +8.51%, and CDV a at -1.36% comes closer, so the row ends with a and
    // its error. The x16 row ends at its error because CDV 5 gives -9.58%, which is further off.
    EXPECT_NE(run.out.find("\n57600    x8        9         10009        62500       +8.51%   a "
                           "-1.36%\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("\n57600    x16       4         10004        62500       +8.51%\n"),
              std::string::npos);

    const CliRun json = RunCli({"table", "--clock", "10000000", "--json"});
    // In JSON the closer candidate becomes a nested object with its own cdv, bcr, actual and
    // error_percent.
    EXPECT_NE(json.out.find("{\"baud\":57600,\"prescaler\":\"x8\",\"cdv\":\"9\",\"bcr\":\"10009\","
                            "\"actual\":62500,\"error_percent\":8.5069,\"closer\":{\"cdv\":\"a\","
                            "\"bcr\":\"1000a\",\"actual\":56818,\"error_percent\":-1.3576}}"),
              std::string::npos);
    EXPECT_EQ(ParseJsonMembers({{json.out, "source"}}).front(), "BCLK_in");

    // The claim of docs/command-line-calculator.md: of the 37 rows that succeed at 10 MHz, 15 have
    // a closer CDV + 1.
    const auto count = [&json](const std::string& member) {
        std::size_t found = 0;
        for (std::size_t at = json.out.find(member); at != std::string::npos;
             at = json.out.find(member, at + 1)) {
            ++found;
        }
        return found;
    };
    // There are 40 row objects, 3 of which carry an error, which leaves the 37 successful rows.
    EXPECT_EQ(count("{\"baud\":"), 40u);
    EXPECT_EQ(count("\"error\":"), 3u);
    EXPECT_EQ(count("\"closer\":"), 15u);
}

}  // namespace
