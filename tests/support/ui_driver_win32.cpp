// The user at the windows on Win32: real mouse and key messages posted to the real windows, with
// the message loop's own work on each (PreTranslateMessage, accelerators, the dialog manager)
// running them. A message box runs its own modal loop inside the action; a thread timer, which
// that loop runs too, reads each box and clicks its OK button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/message_loop.h"
#include "system/wide_text.h"
#include "system/win32_api.h"
#include "tests/support/ui_driver.h"

namespace {

// How often the watcher looks for message boxes, and how long one may stay before the test
// closes it as a failure.
constexpr UINT kWatchEveryMs = 20;
constexpr int kBoxPatienceTicks = 250;
// How long Settle lets the system work after the queue has emptied (timers that fall due, posted
// paints), and how long at most it runs: a list dropped down with the mouse captured scrolls on a
// timer while the pointer is outside it. A timer alone does not end a quiet spell: the box
// watcher ticks every 20 ms, and counted as work it kept every Settle of a click or a key running
// to the end, a second each.
constexpr Win32DWORD kQuietMs = 30;
constexpr int kQuietRounds = 3;
constexpr ULONGLONG kSettleAtMostMs = 1000;

std::string TextOf(HWND hWnd) {
    const int length = ::GetWindowTextLengthW(hWnd);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(hWnd, text.data(), length + 1)));
    return AfxUtf8(text);
}

std::wstring ClassOf(HWND hWnd) {
    wchar_t name[64] = {};
    ::GetClassNameW(hWnd, name, 64);
    return name;
}

// Posts a left click at the point (client coordinates) of the window, with the pointer moved
// there first: a dropped list follows the pointer where it really is while it holds the mouse.
void PostClick(HWND hWnd, Win32POINT at) {
    Win32POINT onScreen = at;
    ::ClientToScreen(hWnd, &onScreen);
    ::SetCursorPos(onScreen.x, onScreen.y);
    const LPARAM where = MAKELPARAM(at.x, at.y);
    ::PostMessageW(hWnd, WM_MOUSEMOVE, 0, where);
    ::PostMessageW(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, where);
    ::PostMessageW(hWnd, WM_LBUTTONUP, 0, where);
}

Win32POINT CentreOf(HWND hWnd) {
    Win32RECT client{};
    ::GetClientRect(hWnd, &client);
    return Win32POINT{client.right / 2, client.bottom / 2};
}

// The message boxes met while an action runs: read, then closed with their OK button.
class BoxWatcher {
public:
    explicit BoxWatcher(HWND window) : m_window(window) {
        s_current = this;
        m_timer = ::SetTimer(nullptr, 0, kWatchEveryMs, &Tick);
    }
    ~BoxWatcher() {
        ::KillTimer(nullptr, m_timer);
        s_current = nullptr;
    }
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;

    std::vector<BoxSeen> Seen() const { return m_seen; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, Win32DWORD) {
        if (s_current != nullptr) {
            s_current->Look();
        }
    }

    // The thread's top-level dialogs that are up: message boxes, in a program with no other
    // top-level dialog open meanwhile.
    void Look() {
        std::vector<HWND> boxes;
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND w, LPARAM found) -> BOOL {
                if (::IsWindowVisible(w) && ClassOf(w) == L"#32770") {
                    reinterpret_cast<std::vector<HWND>*>(found)->push_back(w);
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&boxes));
        for (HWND box : boxes) {
            if (box == m_answered) {
                if (++m_waited > kBoxPatienceTicks) {
                    ADD_FAILURE() << "a message box stayed up: " << TextOf(box);
                    ::EndDialog(box, IDCANCEL);
                }
                continue;
            }
            Answer(box);
        }
    }

    void Answer(HWND box) {
        BoxSeen seen;
        seen.title = TextOf(box);
        seen.ownedByTheWindow = ::GetWindow(box, GW_OWNER) == m_window;
        int buttons = 0;
        HWND ok = nullptr;
        for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            const std::wstring kind = ClassOf(child);
            const auto style = static_cast<Win32DWORD>(::GetWindowLongW(child, GWL_STYLE));
            if (kind == L"Button" && (style & WS_VISIBLE) != 0) {
                ++buttons;
                if (::GetDlgCtrlID(child) == IDOK) {
                    ok = child;
                }
            } else if (kind == L"Static" && (style & SS_TYPEMASK) == SS_ICON) {
                seen.hasIcon = seen.hasIcon || ((style & WS_VISIBLE) != 0 &&
                                                ::SendMessageW(child, STM_GETICON, 0, 0) != 0);
            } else if (kind == L"Static" && seen.text.empty()) {
                seen.text = TextOf(child);
            }
        }
        seen.okOnly = buttons == 1 && ok != nullptr;
        m_seen.push_back(seen);
        m_answered = box;
        m_waited = 0;
        HWND button = ok != nullptr ? ok : ::GetWindow(box, GW_CHILD);
        PostClick(button, CentreOf(button));
    }

    static BoxWatcher* s_current;
    HWND m_window;
    UINT_PTR m_timer = 0;
    HWND m_answered = nullptr;
    int m_waited = 0;
    std::vector<BoxSeen> m_seen;
};

BoxWatcher* BoxWatcher::s_current = nullptr;

// The window that holds the keyboard focus, or the active window.
HWND FocusWindow() {
    HWND focus = ::GetFocus();
    return focus != nullptr ? focus : ::GetActiveWindow();
}

// The state of the keys as the key's handlers ask it (GetKeyState): the modifiers held.
class HeldModifiers {
public:
    explicit HeldModifiers(unsigned modifiers) {
        ::GetKeyboardState(m_saved);
        BYTE keys[256];
        ::GetKeyboardState(keys);
        const auto hold = [&keys](WORD key, bool held) {
            keys[key] = held ? (keys[key] | 0x80) : (keys[key] & 0x7F);
        };
        hold(VK_SHIFT, (modifiers & ui::kShift) != 0);
        hold(VK_LSHIFT, (modifiers & ui::kShift) != 0);
        hold(VK_CONTROL, (modifiers & ui::kControl) != 0);
        hold(VK_LCONTROL, (modifiers & ui::kControl) != 0);
        hold(VK_MENU, (modifiers & ui::kAlt) != 0);
        hold(VK_LMENU, (modifiers & ui::kAlt) != 0);
        ::SetKeyboardState(keys);
    }
    ~HeldModifiers() { ::SetKeyboardState(m_saved); }
    HeldModifiers(const HeldModifiers&) = delete;
    HeldModifiers& operator=(const HeldModifiers&) = delete;

private:
    BYTE m_saved[256] = {};
};

// A key message's lParam: one press, the key's scan code, and the bits for an extended key,
// Alt held and (on release) a key that was down.
LPARAM KeyData(WORD key, unsigned modifiers, bool release) {
    LPARAM data = 1;
    data |= static_cast<LPARAM>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC) & 0xFF) << 16;
    const bool extended = (modifiers & ui::kKeypad) != 0 ||
                          (key >= ui::kKeyLeft && key <= ui::kKeyDown) || key == VK_INSERT ||
                          key == VK_DELETE;
    data |= extended ? LPARAM{1} << 24 : 0;
    data |= (modifiers & ui::kAlt) != 0 ? LPARAM{1} << 29 : 0;
    data |= release ? (LPARAM{1} << 30) | (LPARAM{1} << 31) : 0;
    return data;
}

}  // namespace

namespace ui {

void Activate(CWnd& window) {
    HWND top = ::GetAncestor(window.m_hWnd, GA_ROOT);
    ::SetForegroundWindow(top);
    ::SetActiveWindow(top);
    Settle();
    EXPECT_EQ(::GetActiveWindow(), top);
}

void Settle() {
    const ULONGLONG until = ::GetTickCount64() + kSettleAtMostMs;
    for (int quiet = 0; quiet < kQuietRounds && ::GetTickCount64() < until;) {
        if (!AfxPumpWaitingMessages()) {
            return;
        }
        const Win32DWORD woke =
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, kQuietMs, QS_ALLINPUT & ~QS_TIMER);
        quiet = woke == WAIT_TIMEOUT ? quiet + 1 : 0;
    }
}

std::vector<BoxSeen> Click(CWnd& control) {
    const BoxWatcher watcher(::GetAncestor(control.m_hWnd, GA_ROOT));
    PostClick(control.m_hWnd, CentreOf(control.m_hWnd));
    Settle();
    return watcher.Seen();
}

std::vector<BoxSeen> Key(KeyStroke stroke) {
    HWND focus = FocusWindow();
    const BoxWatcher watcher(::GetAncestor(focus, GA_ROOT));
    {
        const HeldModifiers held(stroke.modifiers);
        const bool system = (stroke.modifiers & kAlt) != 0;
        ::PostMessageW(focus, system ? WM_SYSKEYDOWN : WM_KEYDOWN, stroke.key,
                       KeyData(stroke.key, stroke.modifiers, false));
        ::PostMessageW(focus, system ? WM_SYSKEYUP : WM_KEYUP, stroke.key,
                       KeyData(stroke.key, stroke.modifiers, true));
        Settle();
    }
    return watcher.Seen();
}

void Pick(CWnd& comboBox, int index) {
    HWND combo = comboBox.m_hWnd;
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(::GetComboBoxInfo(combo, &info));
    // A click on the arrow drops the list down.
    PostClick(combo, Win32POINT{(info.rcButton.left + info.rcButton.right) / 2,
                                (info.rcButton.top + info.rcButton.bottom) / 2});
    Settle();
    ASSERT_TRUE(::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    HWND list = info.hwndList;
    // The item is scrolled into the list's view, then clicked.
    ::SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    Win32RECT item{};
    ASSERT_NE(::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index),
                             reinterpret_cast<LPARAM>(&item)),
              LB_ERR);
    PostClick(list, Win32POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    Settle();
    ASSERT_FALSE(::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
}

void TypeInto(CWnd& field, std::string_view text) {
    HWND control = field.m_hWnd;
    // A combo box's field is its edit child.
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    HWND edit =
        ::GetComboBoxInfo(control, &info) && info.hwndItem != nullptr ? info.hwndItem : control;
    PostClick(edit, CentreOf(edit));
    Settle();
    ::SendMessageW(edit, EM_SETSEL, 0, -1);
    if (text.empty()) {
        Key(KeyStroke{VK_DELETE});
        return;
    }
    for (const wchar_t c : AfxWide(text)) {
        ::PostMessageW(edit, WM_CHAR, c, 1);
    }
    Settle();
}

CWnd* FocusedControl(CWnd& dialog) {
    HWND focus = ::GetFocus();
    if (focus == nullptr || !::IsChild(dialog.m_hWnd, focus)) {
        return nullptr;
    }
    while (::GetParent(focus) != dialog.m_hWnd) {
        focus = ::GetParent(focus);
    }
    return CWnd::FromHandle(focus);
}

}  // namespace ui
