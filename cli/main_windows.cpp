// quarvel-calc.exe: the calculator of the window program, for the Windows command line and for
// scripts. Windows hands a program its arguments in UTF-16: the wide entry point reads them as
// typed, whatever the console's code page, and the calculator gets them in UTF-8. (cli/main.cpp
// is the entry on Linux, where arguments are bytes already.)
#include <string>
#include <vector>

#include "cli/run.h"
#include "cli/unicode.h"
#include "cli/windows_output.h"

int wmain(int argc, wchar_t* argv[]) {
    std::vector<std::string> words;
    for (int i = 0; i < argc; ++i) {
        const std::wstring_view word(argv[i]);
        words.push_back(quarvel::cli::Utf8FromUtf16(std::u16string(word.begin(), word.end())));
    }
    std::vector<const char*> arguments;
    for (const std::string& word : words) arguments.push_back(word.c_str());
    arguments.push_back(nullptr);

    quarvel::cli::WindowsOutput output;
    return quarvel::cli::RunQuarvelCalc(argc, arguments.data(), output);
}
