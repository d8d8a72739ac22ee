#pragma once

// quarvel-calc's stdout and stderr on Windows. A pipe or a file gets the UTF-8 byte for byte, in
// binary mode, so "\n" stays "\n" as scripts on both platforms expect. A console gets the
// characters themselves, written in UTF-16: it would read the bytes in its own code page and
// show "café" as "cafÃ©".
#include <string_view>

#include "cli/console.h"

namespace quarvel::cli {

// Windows's wide characters are UTF-16 code units, so its wide strings convert as char16_t.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

class WindowsOutput final : public Output {
public:
    WindowsOutput();

    int WriteOut(std::string_view text) override;
    void WriteErr(std::string_view text) override;
    int FlushOut() override;

private:
    StdioOutput m_stdio;
    // The console behind stdout or stderr, or null where it leads to a pipe, a file or nowhere
    // (a HANDLE, kept out of this header's callers).
    void* m_outConsole;
    void* m_errConsole;
};

}  // namespace quarvel::cli
