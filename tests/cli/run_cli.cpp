// What the command-line tests share on every platform: the command line shown in messages, and
// the host's checks of JSON and of C. The runs themselves are each platform's
// (run_cli_posix.cpp, run_cli_windows.cpp).
#include "run_cli.h"

#include <sstream>
#include <stdexcept>

#include "host_checks.h"

// Frames the bytes as their decimal length, a newline, then the raw bytes, so the bytes may hold
// newlines or NUL. For example, "ab\n" becomes "3\nab\n".
std::string HostCheckItem(std::string_view bytes) {
    return std::to_string(bytes.size()) + "\n" + std::string(bytes);
}

// A word that is empty or holds a space, tab or double quote is put inside double quotes as it
// stands. For example, the words --clock and 10 MHz show as: quarvel-calc --clock "10 MHz".
std::string CommandLine(const std::vector<std::string>& arguments) {
    std::ostringstream line;
    line << "quarvel-calc";
    for (const std::string& word : arguments) {
        if (word.empty() || word.find_first_of(" \t\"") != std::string::npos) {
            line << " \"" << word << '"';
        } else {
            line << ' ' << word;
        }
    }
    return line.str();
}

// Each item sends the key first and the line's text second. The host answers "-" for no value, or
// else a length line followed by that many bytes.
std::vector<std::optional<std::string>> ParseJsonMembers(const std::vector<JsonLine>& lines) {
    std::string request;
    for (const JsonLine& line : lines)
        request += HostCheckItem(line.key) + HostCheckItem(line.text);
    std::istringstream answers(AskHost("members", request));
    std::vector<std::optional<std::string>> values;
    std::string length;
    // The loop stops once every line has a value, or when the answer runs out. resize then fills
    // any missing places with nothing, so the result always has one entry per line.
    while (values.size() < lines.size() && std::getline(answers, length)) {
        if (length == "-") {
            values.emplace_back();
            continue;
        }
        std::string value(std::stoul(length), '\0');
        answers.read(value.data(), static_cast<std::streamsize>(value.size()));
        values.emplace_back(std::move(value));
    }
    values.resize(lines.size());
    return values;
}

std::vector<std::string> JsonVerdicts(const std::vector<std::string>& texts) {
    std::string request;
    for (const std::string& text : texts) request += HostCheckItem(text);
    std::istringstream answers(AskHost("verdicts", request));
    std::vector<std::string> verdicts;
    for (std::string verdict; std::getline(answers, verdict);) verdicts.push_back(verdict);
    // Every text must get one verdict line back; a shorter or longer answer is an error, not a
    // partial result.
    if (verdicts.size() != texts.size()) throw std::runtime_error("python3 left texts unjudged");
    return verdicts;
}

bool CompilesAsC(const std::string& source) {
    return AskHost("compiles", HostCheckItem(source)) == "yes\n";
}

// The answer's first line is "yes" or something else, and everything after the first newline is
// the compiler's messages. messages is set even when the compile succeeds.
bool CompilesToObject(const std::string& source, std::string& messages) {
    const std::string answer = AskHost("object", HostCheckItem(source));
    messages = answer.substr(answer.find('\n') + 1);
    return answer.starts_with("yes\n");
}

std::optional<std::vector<std::vector<std::string>>> ParseCsv(const std::string& text) {
    // Fields come back separated by US (0x1f), records ended by RS (0x1e); "invalid" alone when
    // the text is refused.
    const std::string answer = AskHost("csv", HostCheckItem(text));
    if (answer == "invalid") return std::nullopt;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    // Each US or RS closes a field, and an RS also closes its record. Bytes after the last RS are
    // dropped. For example, "a\x1fb\x1e" gives one record, {"a", "b"}, and an empty answer gives
    // no records.
    for (const char c : answer) {
        if (c == '\x1f' || c == '\x1e') {
            row.push_back(field);
            field.clear();
            if (c == '\x1e') {
                rows.push_back(row);
                row.clear();
            }
        } else {
            field += c;
        }
    }
    return rows;
}
