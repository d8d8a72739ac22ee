// What reaches the caller: an answer that cannot be written is a failure, JSON is always
// valid JSON in valid UTF-8, and a message on stderr is one line that a terminal shows as text,
// whatever bytes the arguments hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "expect_run.h"

namespace {

const std::vector<std::string> kCdv = {
    "cdv", "--clock", "3686400", "--baud-index", "6", "--prescaler", "x8", "--source", "0"};

std::vector<std::string> With(std::vector<std::string> arguments,
                              const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

std::string LastLine(const std::string& text) {
    const std::size_t start = text.rfind('\n', text.size() >= 2 ? text.size() - 2 : 0);
    return start == std::string::npos ? text : text.substr(start + 1);
}

struct WriteFailureCase {
    std::vector<std::string> arguments;
    // What the run would exit with, had its output arrived.
    int exitCodeWritten;
};

TEST(CliOutput, AnAnswerThatCannotBeWrittenFailsTheRun) {
    const WriteFailureCase cases[] = {
        {kCdv, 0},
        {With(kCdv, {"--json"}), 0},
        {{"baud", "--clock", "3686400", "--cdv", "1", "--prescaler", "x8"}, 0},
        {{"table", "--clock", "3686400"}, 0},
        // Larger than stdio's buffer: the write itself fails, not only the final flush.
        {{"table", "--clock=" + std::string(6000, '7'), "--json"}, 0},
        {{"decode", "--bcr", "210047"}, 0},
        {{"--help"}, 0},
        {{"--version"}, 0},
        {With(kCdv, {"--check", "0"}), 0},
        // The answer was printed before the check failed; it did not arrive either.
        {{"cdv", "--clock", "133000000", "--baud-index", "6", "--prescaler", "x8", "--source", "1",
          "--check", "0.1"},
         3},
        {{"cdv", "--clock", "0", "--baud-index", "6", "--prescaler", "x8", "--source", "0",
          "--json"},
         1},
        {{"decode", "--mmcrh", "200"}, 1},
        {{"table", "--json"}, 2},
        {{"best", "--clock", "10000000", "--rate", "57600"}, 0},
        {{"best", "--clock", "10000000", "--rate", "57600", "--json"}, 0},
        {{"best", "--clock", "10000000", "--rate", "57600", "--format", "c"}, 0},
        {With(kCdv, {"--format", "c"}), 0},
        {{"best", "--clock", "10000000", "--rate", "57600", "--tolerance", "0.1"}, 3},
        {{"best", "--clock", "0", "--rate", "1"}, 1},
    };
    const std::pair<CliStdout, std::string> targets[] = {
        {CliStdout::DevFull, "quarvel-calc: cannot write the output: No space left on device\n"},
        {CliStdout::Closed, "quarvel-calc: cannot write the output: Bad file descriptor\n"},
    };
    for (const WriteFailureCase& c : cases) {
        SCOPED_TRACE(CommandLine(c.arguments));
        ASSERT_EQ(RunCli(c.arguments).exitCode, c.exitCodeWritten);
        for (const auto& [target, message] : targets) {
            const CliRun run = RunCli(c.arguments, target);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(LastLine(run.err), message);
        }
    }
}

TEST(CliOutput, NothingWrittenToStdoutMeansNothingFailed) {
    // A usage error without --json writes only to stderr: still exit 2, no write message.
    const CliRun run = RunCli({"table"}, CliStdout::DevFull);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err.find("cannot write"), std::string::npos);
}

// U+FFFD in UTF-8.
const std::string kReplacement = "\xEF\xBF\xBD";

std::string Replaced(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += kReplacement;
    return text;
}

struct NastyText {
    const char* what;
    std::string bytes;
    // What a JSON parser reads back: valid sequences kept, one U+FFFD for each invalid piece.
    std::string parsed;
};

TEST(CliOutput, JsonIsValidUtf8WhateverBytesTheArgumentsHold) {
    const NastyText texts[] = {
        {"stray byte after digits", "12\xff", "12" + kReplacement},
        {"lead byte without continuation", "\xc3(", kReplacement + "("},
        {"two-byte letter", "caf\xc3\xa9", "caf\xc3\xa9"},
        {"three-byte sign", "\xe2\x82\xac", "\xe2\x82\xac"},
        {"four-byte emoji", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        {"noncharacter U+FFFF is still UTF-8", "\xef\xbf\xbf", "\xef\xbf\xbf"},
        {"cut three-byte sequence", "\xe2\x82", Replaced(1)},
        {"cut four-byte sequence, then ASCII", "\xf0\x9f\x98x", Replaced(1) + "x"},
        {"surrogate", "\xed\xa0\x80", Replaced(3)},
        {"past U+10FFFF", "\xf4\x90\x80\x80", Replaced(4)},
        {"overlong slash", "\xc0\xaf", Replaced(2)},
        {"lone continuation bytes", "\x80\xbf", Replaced(2)},
        {"bytes that never occur", "\xfe\xff", Replaced(2)},
        {"quote, backslash and control characters", "\"\\\x01\x1f\x7f\t", "\"\\\x01\x1f\x7f\t"},
    };
    struct Echo {
        const char* where;
        std::vector<std::string> (*arguments)(const std::string& text);
        const char* member;
        std::string before;
        std::string after;
    };
    const Echo echoes[] = {
        {"table's clock",
         [](const std::string& t) -> std::vector<std::string> {
             return {"table", "--clock=" + t, "--json"};
         },
         "clock", "", ""},
        {"best's clock",
         [](const std::string& t) -> std::vector<std::string> {
             return {"best", "--clock=" + t, "--baud-index", "6", "--json"};
         },
         "clock", "", ""},
        {"clock source in a usage error",
         [](const std::string& t) -> std::vector<std::string> {
             return {"cdv", "--clock",       "1",     "--baud-index", "6", "--prescaler",
                     "x8",  "--source=" + t, "--json"};
         },
         "message", "unknown clock source \"",
         "\" (use 0 to 3, BCLK_in, TCLK, SCLK0 or \"other clock\")"},
        {"unknown command",
         [](const std::string& t) -> std::vector<std::string> {
             return {"z" + t, "--json"};
         },
         "message", "unknown command \"z", "\""},
        {"option name no command takes",
         [](const std::string& t) -> std::vector<std::string> {
             return {"table", "--clock", "1", "--z" + t, "--json"};
         },
         "message", "unknown option --z", ""},
    };
    std::vector<JsonLine> lines;
    std::vector<std::string> expected;
    std::vector<std::string> traces;
    for (const Echo& echo : echoes) {
        for (const NastyText& text : texts) {
            traces.push_back(std::string(echo.where) + ", " + text.what);
            SCOPED_TRACE(traces.back());
            const CliRun run = RunCli(echo.arguments(text.bytes));
            ASSERT_FALSE(run.out.empty());
            EXPECT_EQ(run.out.back(), '\n');
            ASSERT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
            lines.push_back({run.out, echo.member});
            expected.push_back(echo.before + text.parsed + echo.after);
        }
    }
    const std::vector<std::optional<std::string>> values = ParseJsonMembers(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(traces[i]);
        ASSERT_TRUE(values[i].has_value()) << "not valid JSON in UTF-8: " << lines[i].text;
        EXPECT_EQ(*values[i], expected[i]);
    }
}

// A terminal takes ESC, C1 controls and other bytes as commands, and a newline would split the
// one-line reason. Such bytes in an argument that a message quotes show as C escapes; in JSON the
// text stays as it was (its own escapes keep it safe there).
TEST(CliOutput, MessagesShowControlCharactersEscaped) {
    // A Windows command line is UTF-16, so bytes that are no UTF-8 reach quarvel-calc.exe as
    // U+FFFD, which a message shows as it is.
#ifdef _WIN32
    constexpr bool kArgumentsAreUtf16 = true;
#else
    constexpr bool kArgumentsAreUtf16 = false;
#endif
    struct EscapeCase {
        std::string bytes;
        std::string shown;
        std::string shownFromUtf16;
    };
    const EscapeCase cases[] = {
        {"\x1b]0;x\a", "\\x1b]0;x\\a", ""},
        {"a\nb", "a\\nb", ""},
        {"\t\r\v\f\b\x01\x1f", "\\t\\r\\v\\f\\b\\x01\\x1f", ""},
        {"\x7f", "\\x7f", ""},
        // C1: CSI (here erasing the line) as U+009B in UTF-8, and as the one byte that a
        // Latin-1 terminal reads.
        {"\xc2\x9bK", "\\xc2\\x9bK", ""},
        {"\x9bK", "\\x9bK", "\xef\xbf\xbdK"},
        {"12\xff", "12\\xff", "12\xef\xbf\xbd"},
        {"back\\slash", "back\\\\slash", ""},
        {"caf\xc3\xa9 \xe2\x82\xac \xc2\xa0", "caf\xc3\xa9 \xe2\x82\xac \xc2\xa0", ""},
    };
    for (const EscapeCase& escapeCase : cases) {
        const std::string& bytes = escapeCase.bytes;
        const std::string& shown = kArgumentsAreUtf16 && !escapeCase.shownFromUtf16.empty()
                                       ? escapeCase.shownFromUtf16
                                       : escapeCase.shown;
        SCOPED_TRACE(escapeCase.shown);
        const std::pair<std::vector<std::string>, std::string> echoes[] = {
            {{"z" + bytes}, "unknown command \"z" + shown + "\""},
            {{"cdv", "--clock", "1", "--baud-index", "6", "--prescaler", "x8", "--source=" + bytes},
             "unknown clock source \"" + shown + "\""},
            {{"table", "--clock", "1", "--z" + bytes}, "unknown option --z" + shown},
        };
        for (const auto& [arguments, reason] : echoes) {
            const CliRun run = RunCli(arguments);
            EXPECT_EQ(run.exitCode, 2);
            const std::size_t end = run.err.find('\n');
            ASSERT_NE(end, std::string::npos);
            EXPECT_EQ(run.err.substr(0, end).rfind("quarvel-calc: " + reason, 0), 0u)
                << run.err.substr(0, end);
            EXPECT_EQ(run.err.substr(end + 1).rfind("usage: quarvel-calc ", 0), 0u);
            const bool anyControl = std::any_of(run.err.begin(), run.err.end(), [](char c) {
                const auto byte = static_cast<unsigned char>(c);
                return (byte < 0x20 && c != '\n') || byte == 0x7f;
            });
            EXPECT_FALSE(anyControl) << run.err;
        }
    }
}

}  // namespace
