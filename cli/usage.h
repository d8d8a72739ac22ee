#pragma once

#include <string_view>

namespace quarvel::cli {

// The command synopsis, shown after a usage error.
std::string_view UsageText();

// The synopsis with every option and rule explained, for --help.
std::string_view HelpText();

// "quarvel-calc" and the project's version, for --version.
std::string_view VersionText();

}  // namespace quarvel::cli
