#include "cli/windows_output.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#include "cli/unicode.h"

namespace quarvel::cli {
namespace {

HANDLE ConsoleBehind(DWORD standardHandle) {
    const HANDLE handle = GetStdHandle(standardHandle);
    DWORD mode = 0;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return nullptr;
    return GetConsoleMode(handle, &mode) ? handle : nullptr;
}

// 0, or the errno value that stands for the console's failure.
int WriteToConsole(HANDLE console, std::string_view text) {
    const std::u16string utf16 = Utf16FromUtf8(text);
    std::wstring wide(utf16.begin(), utf16.end());
    // A console takes a long text in parts, and says how much of it each call wrote.
    constexpr DWORD kMostPerCall = 8192;
    std::wstring_view left = wide;
    while (!left.empty()) {
        DWORD written = 0;
        const auto asked = static_cast<DWORD>(std::min<std::size_t>(left.size(), kMostPerCall));
        if (!WriteConsoleW(console, left.data(), asked, &written, nullptr) || written == 0) {
            return EIO;
        }
        left.remove_prefix(written);
    }
    return 0;
}

}  // namespace

WindowsOutput::WindowsOutput()
    : m_outConsole(ConsoleBehind(STD_OUTPUT_HANDLE)),
      m_errConsole(ConsoleBehind(STD_ERROR_HANDLE)) {
    // Text mode would write "\r\n" for each "\n". A stream that is not open (a closed handle)
    // refuses the mode; its writes fail later and are reported there.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

int WindowsOutput::WriteOut(std::string_view text) {
    if (m_outConsole != nullptr) return WriteToConsole(m_outConsole, text);
    return m_stdio.WriteOut(text);
}

void WindowsOutput::WriteErr(std::string_view text) {
    if (m_errConsole != nullptr) {
        WriteToConsole(m_errConsole, text);
        return;
    }
    m_stdio.WriteErr(text);
}

int WindowsOutput::FlushOut() {
    // The console has taken each text as it was written.
    if (m_outConsole != nullptr) return 0;
    return m_stdio.FlushOut();
}

}  // namespace quarvel::cli
