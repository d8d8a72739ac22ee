// Keys on Win32: the key state of the thread's input, and accelerator tables made into the
// system's own (CreateAcceleratorTableW) and translated by it (TranslateAcceleratorW).
#include <unordered_map>
#include <vector>

#include "system/win32_api.h"

namespace {

// The system's table for one of the layer's tables (a resource, which lives as long as the
// program), made when it is first used.
HACCEL SystemTable(std::span<const ACCEL> table) {
    static std::unordered_map<const ACCEL*, HACCEL> tables;
    HACCEL& made = tables[table.data()];
    if (made == nullptr) {
        std::vector<Win32ACCEL> entries;
        for (const ACCEL& entry : table) {
            // The end mark belongs to the resource, not to the table the system makes.
            entries.push_back(
                Win32ACCEL{static_cast<BYTE>(entry.fVirt & ~ACCEL_END), entry.key, entry.cmd});
            if ((entry.fVirt & ACCEL_END) != 0) {
                break;
            }
        }
        made = ::CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size()));
    }
    return made;
}

}  // namespace

SHORT GetKeyState(int nVirtKey) {
    BYTE keys[256] = {};
    if (nVirtKey < 0 || nVirtKey > 255 || !::GetKeyboardState(keys)) {
        return 0;
    }
    const BYTE state = keys[nVirtKey];
    SHORT result = 0;
    if ((state & 0x80) != 0) {
        result |= KEYSTATE_DOWN;
    }
    if ((state & 0x01) != 0) {
        result |= KEYSTATE_TOGGLED;
    }
    return result;
}

// The message loop passes every key through PreTranslateMessage already.
void AfxInstallKeyTranslation() {}

// The frame's PreTranslateMessage asks only for keys that its table holds (FindAccelerator);
// such a key is taken, whether or not the system then sends the command (it does not for a
// command whose menu item is greyed).
BOOL AfxTranslateAccelerator(CWnd* pWnd, std::span<const ACCEL> table, MSG* pMsg) {
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr || pMsg == nullptr ||
        AfxFindAccelerator(table, pMsg) == nullptr) {
        return FALSE;
    }
    Win32MSG msg{};
    msg.hwnd = pMsg->hwnd;
    msg.message = pMsg->message;
    msg.wParam = pMsg->wParam;
    msg.lParam = pMsg->lParam;
    ::TranslateAcceleratorW(pWnd->m_hWnd, SystemTable(table), &msg);
    return TRUE;
}
