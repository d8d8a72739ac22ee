#pragma once

// The host's own tools, Python's json module and the C compiler, as the command-line tests use
// them through tests/cli/host_checks.py (its comment names the checks and their requests). Each
// platform's run_cli file reaches the script its own way.
#include <string>
#include <string_view>

// One item of a request: its length on a line, then its bytes.
std::string HostCheckItem(std::string_view bytes);

// The answer of host_checks.py to one request.
std::string AskHost(std::string_view check, const std::string& request);
