#include "controls/dialog_keys.h"

namespace {

bool IsArrowKeyDown(const Win32MSG& msg) {
    return msg.message == WM_KEYDOWN && msg.wParam >= VK_LEFT && msg.wParam <= VK_DOWN;
}

// A label or a group box: a control that shows no focus and takes no keys.
bool ShowsNoFocus(HWND control) {
    return (::SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_STATIC) != 0;
}

int ChildCount(HWND dialog) {
    int count = 0;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        ++count;
    }
    return count;
}

}  // namespace

BOOL AfxDialogKeys(HWND dialog, Win32MSG& msg) {
    HWND before = ::GetFocus();
    if (!::IsDialogMessageW(dialog, &msg)) {
        return FALSE;
    }
    if (!IsArrowKeyDown(msg)) {
        return TRUE;
    }
    // The same key again from where the focus landed, at most once round the dialog's controls.
    HWND focus = ::GetFocus();
    for (int left = ChildCount(dialog); left > 0 && focus != nullptr && focus != before &&
                                        ::IsChild(dialog, focus) && ShowsNoFocus(focus);
         --left) {
        Win32MSG again = msg;
        again.hwnd = focus;
        ::IsDialogMessageW(dialog, &again);
        HWND next = ::GetFocus();
        if (next == focus) {
            break;  // the dialog manager goes no further from here
        }
        focus = next;
    }
    if (focus != nullptr && focus != before && ::IsChild(dialog, focus) && ShowsNoFocus(focus)) {
        ::SetFocus(before);  // nowhere to go but labels: the focus stays where it was
    }
    return TRUE;
}
