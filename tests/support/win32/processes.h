#pragma once

// Programs that a Windows test program starts: command lines quoted as the C runtime splits
// them again, a program run to its end together with every process it starts (an uninstaller
// hands its work to a copy of itself and returns at once), a program's output, and a program
// left running while the test drives it.
#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quarvel::test {

using namespace std::chrono_literals;

// One word of a command line: in quotes, each quote escaped by a backslash, and the backslashes
// before a quote or before the closing quote doubled.
std::wstring QuotedArgument(const std::wstring& word);

// The program and its arguments as one quoted command line.
std::wstring CommandLine(const std::wstring& program, const std::vector<std::wstring>& arguments);

// The folder of the running test program, where the build puts the programs too; it ends in a
// backslash.
std::wstring ThisProgramsFolder();

// This process's environment with some variables set to other values, as CreateProcessW takes
// it (CREATE_UNICODE_ENVIRONMENT).
std::wstring EnvironmentWith(const std::vector<std::pair<std::wstring, std::wstring>>& changes);

// Runs the command line and waits until it and every process it started have ended, at most
// the timeout (then they are all ended and this throws). Gives the exit code of the process
// that ended last: the one that did the work, where the first hands it on to another.
// The environment, when given, is one that EnvironmentWith made.
DWORD RunToEnd(std::wstring commandLine, std::chrono::milliseconds timeout = 120s,
               const std::wstring* environment = nullptr);

struct ProgramOutput {
    DWORD exitCode = 0;
    std::string out;  // what it wrote on its standard output, as bytes
};

// Runs the command line with its standard output captured and waits for it to end.
ProgramOutput RunForOutput(std::wstring commandLine);

// A program started and left running; ended, if it still runs, when this goes away.
class StartedProgram {
public:
    explicit StartedProgram(std::wstring commandLine);
    // Takes a process that some other call started (ShellExecuteEx, say).
    explicit StartedProgram(HANDLE process);
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;
    ~StartedProgram();

    DWORD Id() const;
    // The exit code once it has ended within the timeout; nothing while it still runs.
    std::optional<DWORD> WaitForExit(std::chrono::milliseconds timeout);

private:
    HANDLE m_process = nullptr;
};

}  // namespace quarvel::test
