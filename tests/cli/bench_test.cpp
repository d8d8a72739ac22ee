// The firmware engineer's questions: which rates a clock makes (rates), which clock makes a set of
// rates (clocks), whether a link works (link); and the table for rates of one's own, in CSV too.
#include <gtest/gtest.h>

#include <algorithm>

#include "cli/csv_writer.h"
#include "expect_run.h"

namespace {

using quarvel::cli::CsvField;
using quarvel::cli::CsvLine;

// 14745600 / (2 x 235) = 31373 for CDV ea, +0.39%, but 14745600 / (2 x 236) = 31240 for CDV eb,
// -0.03%, so the closer eb is listed. At 3M no divisor comes within 2%, and the best is x1 CDV 2
// at 14745600 / 6 = 2457600.
TEST(CliRates, ListsEachRateWithItsBestDivisorAndMarksThoseWithin) {
    const CliRun run = RunCli(
        {"rates", "--clock", "14.7456M", "--rates", "9600,31250,250k,3M", "--tolerance", "2"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "CLOCK 14745600\n"
              "TOLERANCE 2%\n"
              "RATE      PRESCALER CDV       BCR          ACTUAL      ERROR     MARKS\n"
              "9600      x1        2ff       102ff        9600        0.00%     within\n"
              "31250     x1        eb        100eb        31240       -0.03%    within\n"
              "250000    x1        1c        1001c        254234      +1.69%    within\n"
              "3000000   x1        2         10002        2457600     -18.08%\n");

    // The standard rates from 300 to 4000000, or those between --from and --to.
    const CliRun all = RunCli({"rates", "--clock", "14745600"});
    // Three header lines, then one line per standard rate, 28 in all.
    EXPECT_EQ(std::count(all.out.begin(), all.out.end(), '\n'), 3 + 28);
    const CliRun some = RunCli({"rates", "--clock", "14745600", "--from", "100k", "--to", "1M"});
    EXPECT_NE(some.out.find("\n115200 "), std::string::npos);
    EXPECT_NE(some.out.find("\n1000000 "), std::string::npos);
    EXPECT_EQ(some.out.find("\n57600 "), std::string::npos);
    // From 100k to 1M, eight standard rates remain, 115200 and 1000000 among them but not 57600.
    EXPECT_EQ(std::count(some.out.begin(), some.out.end(), '\n'), 3 + 8);

    // For fixed-prescaler hardware, one prescaler.
    const CliRun x16 =
        RunCli({"rates", "--clock", "14745600", "--rates", "115200", "--prescaler", "x16"});
    // 14745600 / (2 x 115200 x 16) = 4 exactly, so x16 CDV 3 has no error.
    EXPECT_NE(x16.out.find("\n115200    x16       3         10003        115200      0.00%"),
              std::string::npos);
}

TEST(CliRates, ExitStatusAndUsage) {
    struct ExitCase {
        std::vector<std::string> arguments;
        int exitCode;
        std::string errStart;
    };
    // The exit status is 3 when no rate falls within the tolerance, 2 for usage errors and 1 for a
    // calculation failure. A rate typed as 1.5 reads as 1 with only a warning, and the status
    // stays 0.
    const ExitCase cases[] = {
        {{"rates", "--clock", "1M", "--rates", "3M", "--tolerance", "1"},
         3,
         "quarvel-calc: no rate is within --tolerance 1 at this clock\n"},
        {{"rates", "--clock", "1M", "--rates", "9600", "--from", "300"},
         2,
         "quarvel-calc: --rates goes without --from and --to\n"},
        {{"rates", "--clock", "1M", "--from", "5M"},
         2,
         "quarvel-calc: no standard rate lies from 5000000 to 4000000"},
        {{"rates", "--clock", "0"}, 2, "quarvel-calc: --clock takes values above 0, not 0\n"},
        {{"rates", "--clock", "1M", "--rates", "9600,,1"},
         2,
         "quarvel-calc: --rates \"9600,,1\" has an empty item\n"},
        {{"rates", "--clock", "1M", "--rates", "1.5"}, 0, ReadsAsWarning("rates", "1.5", "1")},
        {{"rates", "--clock", "1M", "--prescaler", "mmcrh", "--mmcrh", "200"}, 1, kMismatch},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(CommandLine(c.arguments));
        const CliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        // Compares only the start of the error output, so extra lines after the reason do not
        // matter.
        EXPECT_EQ(run.err.substr(0, c.errStart.size()), c.errStart);
    }
}

TEST(CliClocks, PutsTheUartCrystalsFirstForTheUsualRates) {
    const CliRun run = RunCli({"clocks", "--rates", "9600,115200,921600", "--tolerance", "1"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.substr(0, run.out.find("7372800")),
              "WANTED 9600 115200 921600\n"
              "TOLERANCE 1%\n"
              "CLOCK                  WORST     MARKS\n"
              "  RATE      PRESCALER CDV       BCR          ACTUAL      ERROR\n"
              "3686400                0.00%     UART within\n"
              "  9600      x1        bf        100bf        9600        0.00%\n"
              "  115200    x1        f         1000f        115200      0.00%\n"
              "  921600    x1        1         10001        921600      0.00%\n");
    // The clock lines in their order: the UART crystals that make 921600 first, then the round
    // ones that come closest.
    std::vector<std::string> clocks;
    // A line that starts with a digit is a clock line; rate lines are indented. Each clock is read
    // up to its first space.
    for (std::size_t at = 0; (at = run.out.find('\n', at)) != std::string::npos;) {
        ++at;
        if (at < run.out.size() && run.out[at] >= '0' && run.out[at] <= '9') {
            clocks.push_back(run.out.substr(at, run.out.find(' ', at) - at));
        }
    }
    ASSERT_GE(clocks.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(clocks.begin(), clocks.begin() + 9),
              (std::vector<std::string>{"3686400", "7372800", "11059200", "14745600", "18432000",
                                        "22118400", "29491200", "24000000", "48000000"}));
}

TEST(CliClocks, RanksAListOrARange) {
    const CliRun list = RunCli({"clocks", "--rates", "115200", "--clocks", "16M,14.7456M,12M"});
    EXPECT_EQ(list.exitCode, 0);
    // 14745600 is exact for 115200; 12M gives +0.16% at CDV 33 and 16M gives -0.79% at CDV 44,
    // hence that order.
    EXPECT_LT(list.out.find("\n14745600 "), list.out.find("\n12000000 "));
    EXPECT_LT(list.out.find("\n12000000 "), list.out.find("\n16000000 "));

    // Neighbouring clocks of the same worst error come as one run: 14745600 / 128 is 115200
    // exactly up to 14745727, and / 1536 is 9600.
    const CliRun range =
        RunCli({"clocks", "--rates", "9600,115200", "--range", "14.7M:14.8M", "--top", "2"});
    EXPECT_EQ(range.exitCode, 0);
    EXPECT_NE(range.out.find("\n14745600..14745727     0.00%     UART within\n"), std::string::npos)
        << range.out;

    // Each usage error exits 2, and its message starts with the program name and the reason.
    const std::pair<std::vector<std::string>, std::string> usage[] = {
        {{"clocks", "--rates", "9600", "--range", "1M"}, "--range needs LOW:HIGH, not \"1M\""},
        {{"clocks", "--rates", "9600", "--range", "5M:1M"},
         "--range needs 0 < LOW <= HIGH, not \"5M:1M\""},
        {{"clocks", "--rates", "9600", "--range", "1M:5M", "--clocks", "1M"},
         "--clocks and --range exclude each other"},
        {{"clocks", "--rates", "40M", "--range", "1M:50M"},
         "--range takes rates up to 33554431, not 40000000"},
        {{"clocks", "--rates", "9600", "--top", "0"}, "--top needs a whole number from 1 up"},
        {{"clocks", "--rates", "0"}, "--rates takes values above 0, not 0"},
        {{"clocks", "--rates", "9600", "--format", "c"},
         "unknown format \"c\" for the clocks command (use text or csv)"},
    };
    for (const auto& [arguments, reason] : usage) {
        SCOPED_TRACE(CommandLine(arguments));
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.exitCode, 2);
        // rfind with position 0 can match only at the start, so this checks that the error begins
        // with the reason.
        EXPECT_EQ(run.err.rfind("quarvel-calc: " + reason, 0), 0u) << run.err;
    }
}

TEST(CliLink, TheWorkedExample) {
    // 16 MHz from a ceramic resonator, x1 CDV 44 (hex): 16000000 / (2 x 69) = 115942 baud, 742
    // above 115200, +0.644%. The other end exact with a crystal. 8N1: 10 bits, the limit
    // (1/2 - 1/16) / 9.5 = 4.605%; the worst 0.644 + 0.5 + 0.005 = 1.149%; margin 3.456%.
    const CliRun run =
        RunCli({"link", "--clock", "16M", "--rate", "115200", "--clock-ppm", "resonator"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "RATE       115200 baud, frame 8N1: 10 bits, the last sample 9.5 bits after the "
              "start edge\n"
              "THIS END   16000000 Hz, x1 CDV 44 (BCR 10044, the best divisor): 115942 baud, "
              "+0.644%; clock +-5000 ppm (resonator)\n"
              "OTHER END  error 0.000% (an exact rate unless --other-error or --other-clock says "
              "otherwise); clock +-50 ppm (crystal)\n"
              "WORST      1.149% = |+0.644% - 0.000%| + 0.500% + 0.005%\n"
              "LIMIT      4.605% = (1/2 - 1/16) / (10 - 1/2)\n"
              "MARGIN     +3.456%\n"
              "VERDICT    works\n"
              "ASSUMES    sampling at the middle of each bit; the start bit's edge found within "
              "1/16 bit; the error accumulated up to the middle of the last stop bit\n");
}

TEST(CliLink, LongerFramesAndLooserClocksFail) {
    struct LinkCase {
        std::vector<std::string> arguments;
        std::string worst;
        std::string limit;
        bool works;
    };
    const std::vector<std::string> base = {"link", "--clock", "16M", "--rate", "115200"};
    const auto with = [&base](std::vector<std::string> more) {
        std::vector<std::string> all = base;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const LinkCase cases[] = {
        // 9E2 is 13 bits: (1/2 - 1/16) / 12.5 = 3.5%. An RC oscillator's 3% and the divisor's
        // 0.644% leave nothing.
        {with({"--clock-ppm", "rc", "--frame", "9E2"}), "3.649%", "3.500%", false},
        {with({"--clock-ppm", "rc", "--frame", "8N1"}), "3.649%", "4.605%", true},
        // The other end's error counts against this end's: both fast, the difference counts.
        {with({"--clock-ppm", "rc", "--frame", "9e2", "--other-error", "+0.5"}), "3.149%", "3.500%",
         true},
        // The other end another controller at 48 MHz, its best divisor x1 CDV cf: +0.160%.
        {with({"--clock-ppm", "10000", "--frame", "5N1", "--other-clock", "48M"}), "1.489%",
         "6.731%", true},
        // A divisor of one's own: x8 CDV 7 gives 125000 baud, +8.5%.
        {with({"--cdv", "7", "--prescaler", "x8"}), "8.517%", "4.605%", false},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(CommandLine(c.arguments));
        const CliRun run = RunCli(c.arguments);
        // A failing link is not a usage error: it exits 3 and names the worst error on the error
        // stream.
        EXPECT_EQ(run.exitCode, c.works ? 0 : 3);
        EXPECT_NE(run.out.find("\nWORST      " + c.worst + " = "), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("\nLIMIT      " + c.limit + " = "), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(c.works ? "\nVERDICT    works\n" : "\nVERDICT    fails\n"),
                  std::string::npos);
        if (!c.works) {
            EXPECT_EQ(run.err.rfind("quarvel-calc: the link fails: the worst error " + c.worst, 0),
                      0u);
        }
    }

    const std::pair<std::vector<std::string>, std::string> usage[] = {
        {with({"--frame", "8N3"}), "--frame needs data bits 5 to 9, parity N, E or O"},
        {with({"--frame", "4N1"}), "--frame needs data bits 5 to 9"},
        {with({"--clock-ppm", "quartz"}), "--clock-ppm needs a number of ppm or crystal"},
        {with({"--cdv", "7"}), "--cdv goes with --prescaler"},
        {with({"--other-cdv", "7"}), "--other-cdv goes with --other-clock"},
        {with({"--other-error", "1", "--other-clock", "1M"}),
         "--other-error and --other-clock exclude each other"},
        {with({"--other-error", "much"}), "--other-error needs a percentage"},
    };
    for (const auto& [arguments, reason] : usage) {
        SCOPED_TRACE(CommandLine(arguments));
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err.rfind("quarvel-calc: " + reason, 0), 0u) << run.err;
    }
}

TEST(CliTable, TakesRatesOfOnesOwn) {
    const CliRun run = RunCli({"table", "--clock", "16000000", "--rates", "31250,1M"});
    EXPECT_EQ(run.exitCode, 0);
    // One header line, then four prescaler rows for each of the two rates.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1 + 2 * 4);
    // 16000000 / (2 x 256) = 31250 exactly, so x1 CDV ff has no error.
    EXPECT_NE(run.out.find("\n31250    x1        ff        100ff        31250       0.00%\n"),
              std::string::npos)
        << run.out;
    // 16000000 / (2 x 1000000 x 8) = 1 gives CDV 0 at 16000000 / 8 = 2000000. The closer-neighbour
    // columns show CDV 1 at -50.00%.
    EXPECT_NE(run.out.find("\n1000000  x8        0         10000        2000000     +100.00% 1 "
                           "-50.00%\n"),
              std::string::npos)
        << run.out;
}

// Every --format csv parses with Python's csv module as RFC 4180 has it, one record per row of
// the text and a header, the same figures as the text.
TEST(CliCsv, TableRatesAndClocksGiveRfc4180) {
    struct CsvCase {
        std::vector<std::string> arguments;
        std::size_t records;
        std::vector<std::string> header;
        std::vector<std::string> someRecord;
    };
    const CsvCase cases[] = {
        {{"table", "--clock", "3686400", "--format", "csv"},
         1 + 40,
         {"baud", "prescaler", "cdv", "bcr", "actual", "error_percent", "closer_cdv",
          "closer_error_percent", "failure"},
         {"921600", "x8", "", "", "", "", "", "", "CdvInvalid"}},
        {{"table", "--clock", "10000000", "--rates", "57600", "--format", "csv"},
         1 + 4,
         {"baud", "prescaler", "cdv", "bcr", "actual", "error_percent", "closer_cdv",
          "closer_error_percent", "failure"},
         {"57600", "x8", "9", "10009", "62500", "8.5069", "a", "-1.3576", ""}},
        {{"rates", "--clock", "14745600", "--format", "csv"},
         1 + 28,
         {"rate", "prescaler", "cdv", "bcr", "actual", "error_percent", "within_tolerance"},
         {"31250", "x1", "eb", "100eb", "31240", "-0.0320", "true"}},
        {{"clocks", "--rates", "9600,921600", "--clocks", "16M", "--format", "csv"},
         1 + 2,
         {"clock_hz", "clock_high_hz", "kind", "worst_error_percent", "within_tolerance", "rate",
          "prescaler", "cdv", "bcr", "actual", "error_percent"},
         {"16000000", "16000000", "round", "-3.5495", "false", "921600", "x1", "8", "10008",
          "888888", "-3.5495"}},
    };
    for (const CsvCase& c : cases) {
        SCOPED_TRACE(CommandLine(c.arguments));
        const CliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.exitCode, 0);
        const auto records = ParseCsv(run.out);
        ASSERT_TRUE(records.has_value()) << run.out;
        EXPECT_EQ(records->size(), c.records);
        EXPECT_EQ(records->front(), c.header);
        // Every record must have the header's number of fields, including rows with failures.
        for (const auto& record : *records) EXPECT_EQ(record.size(), c.header.size());
        EXPECT_NE(std::find(records->begin(), records->end(), c.someRecord), records->end())
            << run.out;
    }
    // CSV and JSON output together are refused as a usage error.
    EXPECT_EQ(RunCli({"rates", "--clock", "1M", "--format", "csv", "--json"}).exitCode, 2);
}

TEST(CsvWriter, QuotesWhatMustBeQuoted) {
    const std::string line = CsvLine({"plain", "a,b", "say \"hi\"", "two\r\nlines", "", " x "});
    // Fields with a comma, a quote or CR LF are quoted, and quotes inside them are doubled. Empty
    // fields and fields with outer spaces stay bare, and each line ends in CR LF.
    EXPECT_EQ(line, "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\",, x \r\n");
    const auto records = ParseCsv(CsvLine({"h1", "h2"}) + CsvLine({"a,b", "c\"d"}));
    ASSERT_TRUE(records.has_value());
    EXPECT_EQ(records->back(), (std::vector<std::string>{"a,b", "c\"d"}));
    // A field with nothing to quote comes back unchanged.
    EXPECT_EQ(CsvField("9600"), "9600");
}

// Each new command answers --json with one object that Python reads.
TEST(CliBenchJson, EveryCommandAnswersInJson) {
    const std::vector<std::string> commandLines[] = {
        {"rates", "--clock", "14.7456M", "--rates", "9600,3M", "--json"},
        {"clocks", "--rates", "9600,115200", "--clocks", "16M,0.5k", "--json"},
        {"clocks", "--rates", "9600", "--range", "1M:2M", "--top", "3", "--json"},
        {"link", "--clock", "16M", "--rate", "115200", "--other-error=-0.5%", "--json"},
        {"table", "--clock", "16000000", "--rates", "1M", "--json"},
    };
    std::vector<std::string> outputs;
    for (const auto& arguments : commandLines) {
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.exitCode, 0) << CommandLine(arguments) << run.err;
        outputs.push_back(run.out);
    }
    // The whole batch goes to JsonVerdicts, which gives one verdict per output, and each must be
    // an object.
    for (const std::string& verdict : JsonVerdicts(outputs)) EXPECT_EQ(verdict, "object");

    const CliRun rates = RunCli(commandLines[0]);
    // The clock keeps its typed text next to its value in hertz, and error_percent has four
    // decimals with no plus sign.
    EXPECT_EQ(rates.out,
              "{\"clock\":\"14.7456M\",\"clock_hz\":14745600,\"source\":\"BCLK_in\","
              "\"tolerance_percent\":2,\"rates\":[{\"rate\":9600,\"prescaler\":\"x1\",\"cdv\":"
              "\"2ff\",\"bcr\":\"102ff\",\"actual\":9600,\"error_percent\":0.0000,"
              "\"within_tolerance\":true},{\"rate\":3000000,\"prescaler\":\"x1\",\"cdv\":\"2\","
              "\"bcr\":\"10002\",\"actual\":2457600,\"error_percent\":-18.0800,"
              "\"within_tolerance\":false}]}\n");
}

}  // namespace
