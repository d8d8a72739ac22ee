#pragma once

#include <optional>
#include <string>
#include <vector>

// One run of quarvel-calc with everything it gave back.
struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Where the program's standard output goes: into CliRun::out, into /dev/full, whose every write
// fails with ENOSPC, or nowhere, the descriptor closed.
enum class CliStdout { Captured, DevFull, Closed };

// Runs the built quarvel-calc with these arguments (no shell in between). On Windows the
// arguments go to the program in UTF-16, so a word that is not UTF-8 reaches it with U+FFFD in
// place of each invalid piece, as from any caller that converts it.
CliRun RunCli(const std::vector<std::string>& arguments, CliStdout out = CliStdout::Captured);

// The same arguments as one shell-like line, for failure messages.
std::string CommandLine(const std::vector<std::string>& arguments);

// One line of JSON, ending in its newline, and the string member to read from it.
struct JsonLine {
    std::string text;
    std::string key;
};

// Python's JSON parser on each line taken as strict UTF-8, all in one run: the value of the
// line's string member in UTF-8, or nothing when the line is not valid UTF-8, not valid JSON or
// has no such member.
std::vector<std::optional<std::string>> ParseJsonMembers(const std::vector<JsonLine>& lines);

// Python's verdict on each text, all in one run: "object" or "value" when the text is one JSON
// value in strict UTF-8 (NaN and Infinity refused, every string, member names too, encodable
// without a lone surrogate), "invalid" otherwise.
std::vector<std::string> JsonVerdicts(const std::vector<std::string>& texts);

// True when the C compiler of the host compiles the source as C11, warnings as errors.
bool CompilesAsC(const std::string& source);

// Compiles the source as a C11 object file, as a firmware build does (-c), warnings as errors;
// true when that succeeds. The compiler's messages go to messages.
bool CompilesToObject(const std::string& source, std::string& messages);

// Python's csv module, strict, on the text as RFC 4180 has it: the records and their fields;
// nothing when the module refuses the text or a line ends otherwise than in CR LF (quarvel-calc's
// fields hold no line breaks).
std::optional<std::vector<std::vector<std::string>>> ParseCsv(const std::string& text);
