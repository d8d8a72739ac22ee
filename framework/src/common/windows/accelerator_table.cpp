// Finding a key in an accelerator table and carrying out its command.
#include "layer/keyboard.h"
#include "layer/wnd.h"
#include "windows/accelerators.h"

namespace {

constexpr BYTE kModifierFlags = FSHIFT | FCONTROL | FALT;

bool KeyIsDown(int nVirtKey) {
    // GetKeyState sets the high bit, which makes the value negative, while the key is down.
    return GetKeyState(nVirtKey) < 0;
}

}  // namespace

const ACCEL* AfxFindAccelerator(std::span<const ACCEL> table, const MSG* pMsg) {
    if (pMsg == nullptr || (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN)) {
        return nullptr;
    }
    // The modifiers held now must equal the entry's exactly: an entry for Ctrl+S does not match
    // Ctrl+Shift+S.
    BYTE held = 0;
    held |= KeyIsDown(VK_SHIFT) ? FSHIFT : 0;
    held |= KeyIsDown(VK_CONTROL) ? FCONTROL : 0;
    held |= KeyIsDown(VK_MENU) ? FALT : 0;
    for (const ACCEL& entry : table) {
        if ((entry.fVirt & FVIRTKEY) != 0 && entry.key == pMsg->wParam &&
            (entry.fVirt & kModifierFlags) == held) {
            return &entry;
        }
        // The end mark is tested after the match, so the marked entry itself can still match.
        if ((entry.fVirt & ACCEL_END) != 0) {
            break;
        }
    }
    return nullptr;
}

BOOL AfxTranslateAccelerator(CWnd* pWnd, std::span<const ACCEL> table, MSG* pMsg) {
    const ACCEL* entry = AfxFindAccelerator(table, pMsg);
    if (entry == nullptr || pWnd == nullptr) {
        return FALSE;
    }
    // lParam 0 is what makes CWnd::OnCommand treat this as a menu or key command and check its
    // enabled state first.
    pWnd->SendMessage(WM_COMMAND, MAKEWPARAM(entry->cmd, 1), 0);
    return TRUE;
}
