#pragma once

// Another program's windows, found as a test tool or a screen reader finds them: a top-level
// window by its title, waited for while the program starts.
#include <windows.h>

#include <chrono>
#include <string>

namespace quarvel::test {

using namespace std::chrono_literals;

// The first shown top-level window with exactly this title (of this process, when an id is
// given), once one appears within the timeout; null otherwise.
HWND WaitForTopWindow(const std::wstring& title, DWORD processId = 0,
                      std::chrono::milliseconds timeout = 60s);

// The window's text (WM_GETTEXT, which another process's window answers too).
std::wstring WindowText(HWND window);

}  // namespace quarvel::test
