/*
 * Turns argv into an Arguments record and gives commands their lookups on it. ParseArguments walks
 * the words once: help switches anywhere, one leading command word, the no-value flags that
 * FindFlag knows, and every other option kept as a name/value pair in the order written. A command
 * then calls CheckOptionNames with the names it takes, which refuses strangers and repeats. After
 * that, FindOption and RequireOption read values, and the first match is the only one. AsksForJson
 * scans the raw words on its own, so a UsageError thrown while parsing can still be answered in
 * JSON.
 */
#include "cli/arguments.h"

#include <algorithm>

#include "cli/commands.h"
#include "cli/text.h"
#include "cli/usage_error.h"

namespace quarvel::cli {
namespace {

// The options that take no value, and what each one sets.
bool* FindFlag(Arguments& arguments, std::string_view name) {
    if (name == "help") return &arguments.help;
    if (name == "json") return &arguments.json;
    if (name == "version") return &arguments.version;
    if (name == "strict") return &arguments.strict;
    return nullptr;
}

}  // namespace

Arguments ParseArguments(int argc, const char* const argv[]) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        // Handled before every other rule, so "-h" may stand anywhere, even after options or where
        // a value could go.
        if (word == "-h" || word == "--help") {
            arguments.help = true;
            continue;
        }
        if (!word.starts_with("--")) {
            // Only a bare word that comes before any option can be the command; "baud --clock 1
            // extra", a second bare word or "-x" all throw.
            if (arguments.command.empty() && arguments.options.empty() && !word.starts_with("-")) {
                arguments.command = word;
                continue;
            }
            throw UsageError(Concat({"unexpected argument \"", word, "\""}));
        }

        const std::string_view body = word.substr(2);
        const std::size_t equals = body.find('=');
        const std::string name(body.substr(0, equals));
        // "--" alone or "--=5" leaves no name and is refused.
        if (name.empty()) throw UsageError(Concat({"unexpected argument \"", word, "\""}));

        if (bool* flag = FindFlag(arguments, name)) {
            // "--json=1" is refused rather than read as a flag.
            if (equals != std::string_view::npos) {
                throw UsageError(Concat({"option --", name, " takes no value"}));
            }
            *flag = true;
            continue;
        }
        // The value is everything after the first "=", so "--mmcrh=" stores an empty value and
        // "--a=b=c" stores "b=c".
        if (equals != std::string_view::npos) {
            arguments.options.emplace_back(name, body.substr(equals + 1));
            continue;
        }
        // A following word that begins with "-" is never taken as a value, so "--cdv -5" fails
        // here and needs "--cdv=-5". A name unknown to every command gets its own message only in
        // this case; otherwise it waits for CheckOptionNames.
        if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("-")) {
            if (!IsKnownOption(name)) throw UsageError(Concat({"unknown option --", name}));
            throw UsageError(Concat({"option --", name, " needs a value (write --", name,
                                     "=VALUE for a value that begins with \"-\" or is empty)"}));
        }
        // Consumes the value word so the loop does not read it as an option.
        arguments.options.emplace_back(name, argv[++i]);
    }
    return arguments;
}

bool AsksForJson(int argc, const char* const argv[]) {
    // Only the exact word counts; "--json=1" does not ask for JSON here.
    return std::any_of(argv + 1, argv + argc,
                       [](const char* word) { return std::string_view(word) == "--json"; });
}

void CheckOptionNames(const Arguments& arguments, std::span<const std::string_view> allowed) {
    for (auto it = arguments.options.begin(); it != arguments.options.end(); ++it) {
        const std::string& name = it->first;
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
            throw UsageError(
                Concat({"the ", arguments.command, " command takes no option --", name}));
        }
        const auto same = [&name](const auto& option) { return option.first == name; };
        // Searches only the entries before this one, so the second occurrence is the one reported,
        // and only after its name has passed the allowed check.
        if (std::find_if(arguments.options.begin(), it, same) != it) {
            throw UsageError(Concat({"option --", name, " is given twice"}));
        }
    }
}

std::optional<std::string_view> FindOption(const Arguments& arguments, std::string_view name) {
    for (const auto& [optionName, value] : arguments.options) {
        if (optionName == name) return value;
    }
    return std::nullopt;
}

std::string_view RequireOption(const Arguments& arguments, std::string_view name) {
    if (const auto value = FindOption(arguments, name)) return *value;
    throw UsageError(Concat({"the ", arguments.command, " command needs --", name}));
}

}  // namespace quarvel::cli
