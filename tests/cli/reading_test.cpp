// How quarvel-calc reads the numbers of its options: the form's rule for the form's fields, with
// a warning where a text is not read whole and --strict refusing it; units on rates and
// frequencies.
#include <gtest/gtest.h>

#include "expect_run.h"

namespace {

// Takes the arguments by value, so each call appends to its own copy and kCdvAt14745600 is left as
// it is for the next case.
std::vector<std::string> With(std::vector<std::string> arguments,
                              const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// A cdv command at a 14745600 Hz clock with the x8 prescaler and source 0; the tests add either a
// --baud-index or a --rate to it.
const std::vector<std::string> kCdvAt14745600 = {"cdv", "--clock",  "14745600", "--prescaler",
                                                 "x8",  "--source", "0"};

// Each case runs twice, once with the misread text and once with the number it reads as, and the
// two runs must agree on stdout and exit status.
TEST(CliReading, MisreadTextsWarnAndKeepTheFormsAnswer) {
    struct MisreadCase {
        std::vector<std::string> arguments;
        std::string warning;
        // The same command with the number that the text reads as: stdout and exit status must
        // be the same to the byte.
        std::vector<std::string> plain;
    };
    // A text is read up to its first character that cannot continue the number: "14.7456MHz" stops
    // at the point and gives 14, and "3,686,400" stops at the comma and gives 3. "0x06000600;"
    // reads as 6000600, the leading zeros dropped. The --clock warnings add a hint with the whole
    // number of Hz. In the fifth case "2000200 " keeps its trailing space, yet only the --cdv
    // warning is expected, because the rest of stderr must match the plain run.
    const MisreadCase cases[] = {
        {{"best", "--clock", "14.7456MHz", "--rate", "115200"},
         "quarvel-calc: warning: --clock \"14.7456MHz\" reads as 14 (a field's text takes no "
         "unit: write 14745600)\n",
         {"best", "--clock", "14", "--rate", "115200"}},
        {{"best", "--clock", "14745600", "--rate", "115k2"},
         ReadsAsWarning("rate", "115k2", "115"),
         {"best", "--clock", "14745600", "--rate", "115"}},
        {With(kCdvAt14745600, {"--baud-index", "OTHER", "--baud", "9600 baud"}),
         ReadsAsWarning("baud", "9600 baud", "9600"),
         With(kCdvAt14745600, {"--baud-index", "OTHER", "--baud", "9600"})},
        {{"cdv", "--clock", "3,686,400", "--baud-index", "0", "--prescaler", "x1", "--source", "0"},
         ReadsAsWarning("clock", "3,686,400", "3"),
         {"cdv", "--clock", "3", "--baud-index", "0", "--prescaler", "x1", "--source", "0"}},
        {{"baud", "--clock", "14745600", "--cdv", "0x7h", "--prescaler", "mmcrh", "--mmcrh",
          "2000200 "},
         ReadsAsWarning("cdv", "0x7h", "7"),
         {"baud", "--clock", "14745600", "--cdv", "7", "--prescaler", "mmcrh", "--mmcrh",
          "2000200"}},
        {{"decode", "--mmcrh", "0x06000600;"},
         ReadsAsWarning("mmcrh", "0x06000600;", "6000600"),
         {"decode", "--mmcrh", "6000600"}},
        {{"table", "--clock", "10 MHz"},
         "quarvel-calc: warning: --clock \"10 MHz\" reads as 10 (a field's text takes no unit: "
         "write 10000000)\n",
         {"table", "--clock", "10"}},
    };
    for (const MisreadCase& c : cases) {
        SCOPED_TRACE(CommandLine(c.arguments));
        const CliRun run = RunCli(c.arguments);
        const CliRun plain = RunCli(c.plain);
        EXPECT_EQ(run.exitCode, plain.exitCode);
        EXPECT_EQ(run.out, plain.out);
        // The warning must open stderr, and whatever follows it must be exactly the plain run's
        // stderr, so the misread run may add no other message.
        EXPECT_EQ(run.err.substr(0, c.warning.size()), c.warning);
        EXPECT_EQ(run.err.substr(c.warning.size()), plain.err);
    }
}

// With --strict the same misread is refused with exit status 2 and nothing on stdout. The first
// line of stderr joins the warning's text and the strict reason. If stderr held no newline, find's
// npos plus one would wrap to 0 and the compared prefix would be empty.
TEST(CliReading, StrictRefusesWhatIsNotReadWhole) {
    const std::vector<std::string> misread = {"best",   "--clock", "14.7456MHz",
                                              "--rate", "115200",  "--strict"};
    const CliRun run = RunCli(misread);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1),
              "quarvel-calc: --clock \"14.7456MHz\" reads as 14 (a field's text takes no unit: "
              "write 14745600); --strict takes only texts that are read whole\n");

    // With --json the refusal goes to stdout as an object that starts with error "usage" and the
    // message; rfind at position 0 checks only that prefix.
    const CliRun json = RunCli(With(misread, {"--json"}));
    EXPECT_EQ(json.exitCode, 2);
    EXPECT_EQ(json.out.rfind("{\"error\":\"usage\",\"message\":\"--clock \\\"14.7456MHz\\\" reads "
                             "as 14",
                             0),
              0u)
        << json.out;

    // Texts read whole, and units that agree with the number, pass.
    const CliCase passing[] = {
        Succeeds(With(kCdvAt14745600, {"--baud-index", "6", "--strict"}), "CDV 7\nBCR 10007\n"),
        Succeeds(
            {"baud", "--clock", " 14745600 Hz ", "--cdv", "7", "--prescaler", "x8", "--strict"},
            "BAUD 115200\n"),
        Succeeds({"best", "--clock", "14745600", "--rate", "115.2k", "--strict"},
                 "WANTED 115200\n"),
    };
    for (const CliCase& c : passing) ExpectRun(c);
}

// Every spelling here comes to exactly 115200 Hz. The test holds --rate to the same output as
// --baud-index 6, for both cdv and best.
TEST(CliReading, RatesTakeUnitsReadExactly) {
    const CliRun plain = RunCli(With(kCdvAt14745600, {"--baud-index", "6"}));
    for (const std::string rate : {"115200", "115.2k", "115.2kHz", "0.1152M", "115200 Hz"}) {
        SCOPED_TRACE(rate);
        const CliRun cdv = RunCli(With(kCdvAt14745600, {"--rate", rate}));
        EXPECT_EQ(cdv.exitCode, 0);
        EXPECT_EQ(cdv.err, "");
        EXPECT_EQ(cdv.out, plain.out);
        EXPECT_EQ(RunCli({"best", "--clock", "14745600", "--rate", rate}).out,
                  RunCli({"best", "--clock", "14745600", "--baud-index", "6"}).out);
    }

    // The first refusal reads as 1234567.89 Hz and the second as 12.5 Hz, so neither is a whole
    // number of Hz. The third, 3000M, is 3000000000 Hz, which is above 2147483647.
    const std::pair<std::string, std::string> refused[] = {
        {"1.23456789M", "--rate \"1.23456789M\" is not a whole number of Hz"},
        {"12.5Hz", "--rate \"12.5Hz\" is not a whole number of Hz"},
        {"3000M", "--rate \"3000M\" is beyond the 32-bit range of 2147483647 Hz"},
    };
    for (const auto& [rate, reason] : refused) {
        SCOPED_TRACE(rate);
        const CliRun run = RunCli({"best", "--clock", "14745600", "--rate", rate});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("quarvel-calc: " + reason + "\n", 0), 0u) << run.err;
    }
}

// Given --prescaler x8, best lists only x8 rows. The errors are traced from the shown numbers:
// (56818 - 57600) / 57600 = -1.36%, inside the 2% tolerance, and (62500 - 57600) / 57600 = +8.51%,
// outside it.
TEST(CliReading, BestSearchesOneGivenPrescaler) {
    const CliRun run =
        RunCli({"best", "--clock", "10000000", "--rate", "57600", "--prescaler", "x8"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out,
              "WANTED 57600\nTOLERANCE 2%\n"
              "PRESCALER CDV       BCR          ACTUAL      ERROR     MARKS\n"
              "x8        a         1000a        56818       -1.36%    within\n"
              "x8        9         10009        62500       +8.51%    calculated\n");

    const CliRun mmcrh = RunCli({"best", "--clock", "10000000", "--rate", "57600", "--prescaler",
                                 "mmcrh", "--mmcrh", "02000200"});
    // An --mmcrh of 02000200 must give the very same table as x8. An --mmcrh of 200 disagrees with
    // the prescaler, so the run fails with exit status 1 and the kMismatch text.
    EXPECT_EQ(mmcrh.out, run.out);
    const CliRun mismatch = RunCli({"best", "--clock", "10000000", "--rate", "57600", "--prescaler",
                                    "mmcrh", "--mmcrh", "200"});
    EXPECT_EQ(mismatch.exitCode, 1);
    EXPECT_EQ(mismatch.err, kMismatch);
}

}  // namespace
