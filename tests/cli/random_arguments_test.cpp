// Random command lines through the real quarvel-calc: whatever the words, the exit status is 0 to
// 3, and with --json stdout is one line that Python's json module reads as an object in strict
// UTF-8 (the help and version texts apart), with an "error" member when the run failed.
// QUARVEL_RANDOM_SEED picks another seed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "run_cli.h"

namespace {

const std::vector<std::string> kCommands = {"cdv", "baud", "table", "decode", "best", "z\xff"};
const std::vector<std::string> kOptions = {"clock",     "baud-index", "baud", "prescaler", "mmcrh",
                                           "source",    "check",      "cdv",  "bcr",       "rate",
                                           "tolerance", "format",     "name", "zz",        "json"};
// Values the options take, texts that read as no number, and bytes that are no UTF-8.
const std::vector<std::string> kGoodValues = {
    "3686400", "133000000", "0",           "6",         "10",  "OTHER", "115200", "x1", "x8",
    "mmcrh",   "TCLK",      "other clock", "0x2000200", "200", "-1",    "0.5%",   "c",  "UART1"};
const std::vector<std::string> kOddValues = {
    "",     "99999999999999999999", "???d0001", "12\xff",          "caf\xc3\xa9", "\xed\xa0\x80",
    "\"\\", "\x01\x1f\t",           "\xe2\x82", "\xf0\x9f\x98\x80"};

std::string RandomBytes(std::mt19937& random) {
    std::string text(random() % 12, '\0');
    // Any byte but NUL, which no argument can hold.
    for (char& c : text) c = static_cast<char>(1 + random() % 255);
    return text;
}

std::string Pick(const std::vector<std::string>& pool, std::mt19937& random) {
    return pool[random() % pool.size()];
}

std::vector<std::string> RandomCommandLine(std::mt19937& random) {
    std::vector<std::string> words;
    if (random() % 8 != 0) words.push_back(Pick(kCommands, random));
    const int options = static_cast<int>(random() % 9);
    for (int i = 0; i < options; ++i) {
        const std::string name = random() % 10 == 0 ? RandomBytes(random) : Pick(kOptions, random);
        const int kind = static_cast<int>(random() % 4);
        const std::string value = kind == 0   ? RandomBytes(random)
                                  : kind == 1 ? Pick(kOddValues, random)
                                              : Pick(kGoodValues, random);
        switch (random() % 4) {
            case 0:
                words.push_back("--" + name + "=" + value);
                break;
            case 1:
                words.push_back("--" + name);
                break;
            default:
                words.push_back("--" + name);
                words.push_back(value);
                break;
        }
    }
    if (random() % 30 == 0) words.push_back(random() % 2 == 0 ? "--help" : "--version");
    words.insert(words.begin() + static_cast<long>(random() % (words.size() + 1)), "--json");
    return words;
}

bool IsHelpOrVersion(const std::string& out) {
    return out.starts_with("usage: quarvel-calc") || out.starts_with("quarvel-calc ");
}

TEST(CliRandomArguments, JsonOutputAlwaysParses) {
    const char* seedText = std::getenv("QUARVEL_RANDOM_SEED");
    const unsigned seed = seedText != nullptr ? std::strtoul(seedText, nullptr, 10) : 20261212;
    std::mt19937 random(seed);

    std::vector<std::string> outputs;
    std::vector<std::string> commandLines;
    std::vector<JsonLine> failures;
    std::vector<std::string> failedCommandLines;
    for (int i = 0; i < 400; ++i) {
        const std::vector<std::string> words = RandomCommandLine(random);
        const CliRun run = RunCli(words);
        SCOPED_TRACE(CommandLine(words));
        EXPECT_GE(run.exitCode, 0);
        EXPECT_LE(run.exitCode, 3);
        if (IsHelpOrVersion(run.out)) continue;
        ASSERT_FALSE(run.out.empty());
        EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "more than one line";
        outputs.push_back(run.out);
        commandLines.push_back(CommandLine(words));
        if (run.exitCode == 1 || run.exitCode == 2) {
            failures.push_back({run.out, "error"});
            failedCommandLines.push_back(commandLines.back());
        }
    }
    const std::vector<std::string> verdicts = JsonVerdicts(outputs);
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        EXPECT_EQ(verdicts[i], "object") << commandLines[i] << "\n" << outputs[i];
    }
    // A run that failed says why in the same way every time: a string member "error".
    const std::vector<std::optional<std::string>> errors = ParseJsonMembers(failures);
    for (std::size_t i = 0; i < failures.size(); ++i) {
        EXPECT_TRUE(errors[i].has_value()) << failedCommandLines[i] << "\n" << failures[i].text;
    }
}

}  // namespace
