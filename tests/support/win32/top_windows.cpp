/*
 * Finds a visible top-level window by exact title, polling EnumWindows with Visit, which reads
 * each candidate's text through WindowText and stops the enumeration at the first match.
 */
#include "tests/support/win32/top_windows.h"

namespace quarvel::test {

namespace {

struct Search {
    const std::wstring* title;
    DWORD processId;
    HWND found;
};

// A process id of zero accepts a window of any process.
BOOL CALLBACK Visit(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (IsWindowVisible(window) && (search.processId == 0 || owner == search.processId) &&
        WindowText(window) == *search.title) {
        search.found = window;
        // Returning FALSE ends EnumWindows at this window.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND WaitForTopWindow(const std::wstring& title, DWORD processId,
                      std::chrono::milliseconds timeout) {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeout.count());
    // A do loop, so a zero timeout still searches once; the search repeats every 20 milliseconds.
    do {
        Search search{&title, processId, nullptr};
        EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) return search.found;
        Sleep(20);
    } while (GetTickCount64() < deadline);
    return nullptr;
}

std::wstring WindowText(HWND window) {
    DWORD_PTR length = 0;
    // A hung window or a failed send gives empty text instead of blocking; each send waits at most
    // five seconds.
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) {
        return {};
    }
    // One more character for the terminating null that WM_GETTEXT writes.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    // WM_GETTEXT reports the characters copied without the null; a failed second send leaves zero
    // and so empty text.
    text.resize(copied);
    return text;
}

}  // namespace quarvel::test
