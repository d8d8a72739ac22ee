// What only Windows has: arguments in UTF-16, which may hold a surrogate without its pair, and a
// console, which shows characters rather than bytes. The other tests cover pipes and files,
// where the output must arrive byte for byte with "\n" as it was written.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "run_cli_windows.h"

namespace {

TEST(CliWindows, SurrogateWithoutItsPairReachesTheCalculatorAsReplacementCharacter) {
    struct Case {
        const char* what;
        std::wstring word;
        std::string echoed;
    };
    const std::wstring high(1, L'\xd83d');
    const std::wstring low(1, L'\xde00');
    const Case cases[] = {
        {"high surrogate last", L"z" + high, "z\xef\xbf\xbd"},
        {"low surrogate first", L"z" + low + L"a",
         "z\xef\xbf\xbd"
         "a"},
        {"the pair reversed", L"z" + low + high, "z\xef\xbf\xbd\xef\xbf\xbd"},
        {"the pair in order", L"z" + high + low, "z\xf0\x9f\x98\x80"},
    };
    std::vector<JsonLine> lines;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CliRun run = RunCliWide({c.word, L"--json"});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')),
                  "quarvel-calc: unknown command \"" + c.echoed + "\"");
        lines.push_back({run.out, "message"});
    }
    const auto values = ParseJsonMembers(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(values[i], "unknown command \"" + cases[i].echoed + "\"") << lines[i].text;
    }
}

// A console of the test's own, which quarvel-calc.exe writes to as its stdout; afterwards its
// screen shows what a user would have read.
class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreeConsole();
        ASSERT_TRUE(AllocConsole()) << GetLastError();
        SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
        m_screen =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(m_screen, INVALID_HANDLE_VALUE) << GetLastError();
    }
    void TearDown() override {
        CloseHandle(m_screen);
        FreeConsole();
    }

    // The screen's lines up to the cursor, without the blanks that fill each line.
    std::vector<std::wstring> ScreenLines() const {
        CONSOLE_SCREEN_BUFFER_INFO info;
        EXPECT_TRUE(GetConsoleScreenBufferInfo(m_screen, &info));
        const auto width = static_cast<DWORD>(info.dwSize.X);
        std::vector<std::wstring> lines;
        for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
            std::wstring line(width, L' ');
            DWORD read = 0;
            ReadConsoleOutputCharacterW(m_screen, line.data(), width, {0, row}, &read);
            line.resize(read);
            line.erase(line.find_last_not_of(L' ') + 1);
            lines.push_back(line);
        }
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines;
    }

    HANDLE m_screen = INVALID_HANDLE_VALUE;
};

TEST_F(ConsoleTest, ShowsTheCharactersNotTheirBytes) {
    const CliRun run = RunCliWithStdout(m_screen, {L"z\u00e9\u20ac\u03a9", L"--json"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    const std::vector<std::wstring> expected = {
        L"{\"error\":\"usage\",\"message\":\"unknown command \\\"z\u00e9\u20ac\u03a9\\\"\"}"};
    EXPECT_EQ(ScreenLines(), expected);
}

}  // namespace
