// The command-line contract: output lines, option forms, usage errors and exit codes.
#include <gtest/gtest.h>

#include "expect_run.h"

namespace {

TEST(CliContract, CdvPrintsCdvAndBcrFirst) {
    const CliRun run = RunCli(
        {"cdv", "--clock", "3686400", "--baud-index", "6", "--prescaler", "x8", "--source", "0"});
    EXPECT_EQ(run.exitCode, 0);
    // The whole stdout is compared, so the ACTUAL and ERROR lines after CDV and BCR belong to the
    // contract too. At 3686400 Hz with x8 and CDV 1, the divisor (1 + 1) x 8 x 2 = 32 gives
    // exactly 115200, hence 0.00%.
    EXPECT_EQ(run.out, "CDV 1\nBCR 10001\nACTUAL 115200\nERROR 0.00%\n");
    EXPECT_EQ(run.err, "");
}

TEST(CliContract, BaudPrintsOneLine) {
    const CliRun run = RunCli({"baud", "--clock", "3686400", "--cdv", "1", "--prescaler", "x8"});
    EXPECT_EQ(run.exitCode, 0);
    // The baud command prints only this line: 3686400 / ((1 + 1) x 8 x 2) = 115200.
    EXPECT_EQ(run.out, "BAUD 115200\n");
    EXPECT_EQ(run.err, "");
}

TEST(CliContract, OptionsTakeBothFormsInAnyOrder) {
    // Every case expects the same CDV and BCR lines, so neither the spelling of an option nor its
    // place may change the answer. The cases also pin down that an empty --cdv reads as 0, and
    // that a separate value may be an empty argument.
    const CliCase cases[] = {
        Succeeds({"cdv", "--clock=3686400", "--baud-index=6", "--prescaler=x8", "--source=0"},
                 "CDV 1\nBCR 10001\n"),
        Succeeds({"cdv", "--source", "0", "--prescaler", "x8", "--baud-index", "6", "--clock",
                  "3686400"},
                 "CDV 1\nBCR 10001\n"),
        // Only the "=" form takes a value that begins with "-" or is empty.
        Succeeds({"baud", "--clock=-3686400", "--cdv", "1", "--prescaler", "x8"}, "BAUD -115200\n"),
        Succeeds({"baud", "--clock", "3686400", "--cdv=", "--prescaler", "x8"}, "BAUD 460800\n"),
        Succeeds({"baud", "--clock", "3686400", "--cdv", "", "--prescaler", "x8"}, "BAUD 460800\n"),
        // A value may hold "=" and spaces; texts are read as the form reads its fields, with a
        // warning where that is not the whole text.
        Warning(Succeeds({"baud", "--clock=3686400 = clock", "--cdv", "1", "--prescaler", "x8"},
                         "BAUD 115200\n"),
                ReadsAsWarning("clock", "3686400 = clock", "3686400")),
        Warning(Succeeds({"baud", "--clock", "00000000000000000003686400", "--cdv", "0",
                          "--prescaler", "x1"},
                         "BAUD 0\n"),
                ReadsAsWarning("clock", "00000000000000000003686400", "0")),
        // --baud counts only for OTHER and --mmcrh only for mmcrh.
        Succeeds({"cdv", "--clock", "3686400", "--baud-index", "6", "--baud", "9600", "--prescaler",
                  "x8", "--mmcrh", "200", "--source", "0"},
                 "CDV 1\nBCR 10001\n"),
        Succeeds({"cdv", "--clock", "3686400", "--baud-index", "10", "--baud", "9600",
                  "--prescaler", "x16", "--source", "0"},
                 "CDV b\nBCR 1000b\n"),
    };
    for (const CliCase& c : cases) ExpectRun(c);
}

// One refused command line, and the reason that must open the first stderr line after the
// program-name prefix.
struct UsageCase {
    std::vector<std::string> arguments;
    std::string reason;
};

TEST(CliContract, BadUsageExitsTwoWithReasonAndUsage) {
    // A cdv command lacking only --source, so each case built from it carries exactly the one
    // fault it adds.
    const std::vector<std::string> cdv = {"cdv", "--clock",     "3686400", "--baud-index",
                                          "6",   "--prescaler", "x8"};
    // Takes the additions by value and appends them to a copy, so cdv stays the same base for
    // every case.
    const auto with = [&cdv](std::vector<std::string> more) {
        std::vector<std::string> all = cdv;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // Some cases fix which check wins. A separate "-1" after --source is not taken as its value,
    // while --source=-1 reaches the range check. --cdv, which the baud command takes, is reported
    // as lacking a value rather than as unknown.
    const UsageCase cases[] = {
        {{}, "no command given"},
        {{"divide"}, "unknown command \"divide\""},
        {cdv, "the cdv command needs --source"},
        {with({"--source", "4"}), "clock source 4 is out of range (0 to 3)"},
        {with({"--source=-1"}), "clock source -1 is out of range (0 to 3)"},
        {with({"--source", "HCLK"}), "unknown clock source \"HCLK\""},
        {with({"--source", "0", "--speed", "9600"}), "the cdv command takes no option --speed"},
        {with({"--source", "0", "--clock", "1"}), "option --clock is given twice"},
        {with({"--source", "0", "extra"}), "unexpected argument \"extra\""},
        {with({"--source", "0", "--json=yes"}), "option --json takes no value"},
        {with({"--source"}), "option --source needs a value"},
        {with({"--source", "-1"}), "option --source needs a value"},
        // An option that no command takes is named as such where nothing can be its value.
        {{"--x"}, "unknown option --x"},
        {with({"--source", "0", "--verbose"}), "unknown option --verbose"},
        {{"table", "--colour", "--clock", "1"}, "unknown option --colour"},
        {with({"--cdv"}), "option --cdv needs a value"},
        {{"--version=1"}, "option --version takes no value"},
        {{"cdv", "--clock", "3686400", "--baud-index", "11", "--prescaler", "x8", "--source", "0"},
         "baud index 11 is out of range"},
        {{"cdv", "--clock", "3686400", "--baud-index=-1", "--prescaler", "x8", "--source", "0"},
         "baud index -1 is out of range"},
        {{"cdv", "--clock", "3686400", "--baud-index", "6", "--prescaler", "x4", "--source", "0"},
         "unknown prescaler \"x4\""},
        {{"baud", "--clock", "3686400", "--prescaler", "x8"}, "the baud command needs --cdv"},
        {{"baud", "--clock", "1", "--cdv", "1", "--prescaler", "x8", "--source", "0"},
         "the baud command takes no option --source"},
        {{"decode"}, "the decode command needs exactly one of --bcr and --mmcrh"},
        {{"decode", "--bcr", "1", "--mmcrh", "1"},
         "the decode command needs exactly one of --bcr and --mmcrh"},
        {{"table"}, "the table command needs --clock"},
        {with({"--source", "0", "--check", "much"}), "--check needs a percentage"},
        {with({"--source", "0", "--check=-1"}), "--check needs a percentage"},
    };
    for (const UsageCase& c : cases) {
        SCOPED_TRACE(CommandLine(c.arguments));
        const CliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        // Up to the first newline, or all of stderr when there is none, since find then returns
        // npos and substr takes everything.
        const std::string firstLine = run.err.substr(0, run.err.find('\n'));
        // rfind starting at 0 can match only at position 0, so this is a prefix test that lets the
        // reason line go on past the expected text.
        EXPECT_EQ(firstLine.rfind("quarvel-calc: " + c.reason, 0), 0u) << firstLine;
        // Whatever the command or fault, the usage block follows on a later line and opens with
        // the cdv form.
        EXPECT_NE(run.err.find("\nusage: quarvel-calc cdv "), std::string::npos);
    }
}

TEST(CliContract, VersionPrintsTheProjectVersionAndExitsZero) {
    // table alone is a usage error for lacking --clock, so the second command line shows that
    // --version is honoured before that check.
    const std::vector<std::string> commandLines[] = {{"--version"}, {"table", "--version"}};
    for (const std::vector<std::string>& arguments : commandLines) {
        SCOPED_TRACE(CommandLine(arguments));
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        // QUARVEL_VERSION has to expand to a string literal for these literals to join into one
        // expected line.
        EXPECT_EQ(run.out, "quarvel-calc " QUARVEL_VERSION "\n");
    }
}

TEST(CliContract, HelpExplainsTheChoicesAndExitsZero) {
    // Help goes to stdout with exit 0 for both spellings, even though the cdv command's required
    // options are absent.
    for (const char* help : {"--help", "-h"}) {
        const CliRun run = RunCli({"cdv", help});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out.rfind("usage: quarvel-calc cdv ", 0), 0u);
        // These fragments tie the help to the contract: what a numbered choice means, exit code 3
        // for a failed --check, and the --version form on a line of its own.
        EXPECT_NE(run.out.find("A number 0 to 10 is always the position"), std::string::npos);
        EXPECT_NE(run.out.find("3 the --check limit was exceeded"), std::string::npos);
        EXPECT_NE(run.out.find("\n       quarvel-calc --version\n"), std::string::npos);
    }
}

}  // namespace
