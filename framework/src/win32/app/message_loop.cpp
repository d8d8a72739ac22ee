/*
 * Lets key messages from the thread's queue be taken before they are translated and dispatched,
 * and runs the messages already waiting without blocking. A key goes to the application's
 * PreTranslateMessage or, without an application, to each window from the key's window up; if
 * nobody takes it, it goes to the dialog manager of the outermost dialog-class window around it.
 * AfxPumpWaitingMessages runs each message it removes through that step first.
 */
#include "app/message_loop.h"

#include <array>

#include "controls/dialog_keys.h"

namespace {

// The outermost dialog (the dialog class's window) among the window and its parents below their
// top-level window; null when none is.
HWND OutermostDialog(HWND hWnd) {
    HWND dialog = nullptr;
    std::array<wchar_t, 16> className{};
    // The walk checks each window before stopping at the first one without WS_CHILD, so a
    // top-level window can count too, and the last match, the outermost dialog, is kept.
    for (HWND w = hWnd; w != nullptr; w = ::GetParent(w)) {
        if (::GetClassNameW(w, className.data(), static_cast<int>(className.size())) > 0 &&
            std::wstring_view(className.data()) == L"#32770") {
            dialog = w;
        }
        if ((::GetWindowLongW(w, GWL_STYLE) & WS_CHILD) == 0) {
            break;
        }
    }
    return dialog;
}

bool IsKeyMessage(UINT message) {
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

}  // namespace

BOOL AfxPreTranslateMessage(Win32MSG& msg) {
    if (!IsKeyMessage(msg.message)) {
        return FALSE;
    }
    MSG layerMessage{msg.hwnd, msg.message, msg.wParam, msg.lParam};
    if (CWinApp* app = AfxGetApp()) {
        if (app->PreTranslateMessage(&layerMessage)) {
            return TRUE;
        }
    } else {
        for (CWnd* wnd = CWnd::FromHandle(msg.hwnd); wnd != nullptr; wnd = wnd->GetParent()) {
            if (wnd->PreTranslateMessage(&layerMessage)) {
                return TRUE;
            }
        }
    }
    HWND dialog = OutermostDialog(msg.hwnd);
    return dialog != nullptr && AfxDialogKeys(dialog, msg);
}

BOOL AfxPumpWaitingMessages() {
    Win32MSG msg{};
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_QUIT) {
            return FALSE;
        }
        ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);
        if (!AfxPreTranslateMessage(msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return TRUE;
}
