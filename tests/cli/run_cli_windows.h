#pragma once

// On Windows a program's arguments are UTF-16, which may hold what UTF-8 cannot: a surrogate
// without its pair. This runs quarvel-calc.exe with such arguments as they are.
#include <string>
#include <vector>

#include "run_cli.h"

CliRun RunCliWide(const std::vector<std::wstring>& arguments, CliStdout out = CliStdout::Captured);

// Runs quarvel-calc.exe with this handle as its stdout (a console, say); CliRun::out stays empty.
CliRun RunCliWithStdout(void* stdoutHandle, const std::vector<std::wstring>& arguments);
