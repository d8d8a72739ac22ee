// The frame on Win32: a top-level window of the layer's class with the menu bar from the
// resource, its bars along the client area's sides and the view filling what they leave.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "frame/bar_places.h"
#include "frame/menu_resources.h"
#include "system/wide_text.h"
#include "windows/resource_pictures.h"
#include "windows/window_objects.h"

namespace {

// The part of a command's string after its "\n": the tooltip's short name.
std::wstring ShortName(UINT id) {
    const char* text = AfxFindString(id);
    const std::string full = text != nullptr ? text : "";
    const size_t newline = full.find('\n');
    return newline == std::string::npos ? std::wstring() : AfxWide(full.substr(newline + 1));
}

CControlBar* BarOf(HWND hWnd) {
    return dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(hWnd));
}

// A toolbar's tooltip asks for its text, or the mouse moves on or off one of its buttons.
LRESULT OnBarNotify(CFrameWnd* frame, const NMHDR& header) {
    if (header.code == TTN_GETDISPINFOW) {
        // Tooltips of toolbar buttons name the button's command as their id.
        auto& info = const_cast<NMTTDISPINFOW&>(reinterpret_cast<const NMTTDISPINFOW&>(header));
        CControlBar* bar = BarOf(::GetParent(header.hwndFrom));
        if (bar == nullptr) {
            bar = BarOf(::GetWindow(header.hwndFrom, GW_OWNER));
        }
        static std::wstring text;
        text = bar == nullptr || (bar->GetBarStyle() & CBRS_TOOLTIPS) != 0
                   ? ShortName(static_cast<UINT>(header.idFrom))
                   : std::wstring();
        info.lpszText = text.data();
        return 0;
    }
    if (header.code == TBN_HOTITEMCHANGE) {
        const auto& hot = reinterpret_cast<const NMTBHOTITEM&>(header);
        CControlBar* bar = BarOf(header.hwndFrom);
        if (bar != nullptr && (bar->GetBarStyle() & CBRS_FLYBY) != 0) {
            const bool leaving = (hot.dwFlags & HICF_LEAVING) != 0 || hot.idNew == 0;
            frame->SendMessage(WM_SETMESSAGESTRING,
                               leaving ? AFX_IDS_IDLEMESSAGE : static_cast<UINT>(hot.idNew));
        }
        return 0;
    }
    return 0;
}

// Where the focus was inside the frame when it was last made inactive (a message box came up, or
// the user went to another window): a property of the frame's window.
constexpr const wchar_t* kFocusBeforeLeaving = L"QuarvelFocusBeforeLeaving";

void RememberFocus(HWND hFrame) {
    HWND focus = ::GetFocus();
    if (focus != nullptr && ::IsChild(hFrame, focus)) {
        ::SetPropW(hFrame, kFocusBeforeLeaving, focus);
    } else {
        ::RemovePropW(hFrame, kFocusBeforeLeaving);
    }
}

// The remembered window, if it can take the focus again.
HWND RememberedFocus(HWND hFrame) {
    auto* focus = static_cast<HWND>(::RemovePropW(hFrame, kFocusBeforeLeaving));
    return focus != nullptr && ::IsWindow(focus) && ::IsChild(hFrame, focus) &&
                   ::IsWindowVisible(focus) && ::IsWindowEnabled(focus)
               ? focus
               : nullptr;
}

LRESULT FrameBehaviour(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCDESTROY) {
        ::RemovePropW(hWnd, kFocusBeforeLeaving);
    }
    auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hWnd));
    if (frame != nullptr) {
        switch (message) {
            case WM_SIZE:
                if (wParam != SIZE_MINIMIZED) {
                    frame->RecalcLayout();
                }
                return 0;
            case WM_ACTIVATE:
                // Made inactive, the frame remembers which of its controls had the focus, and
                // made active again it gives the focus back there (WM_SETFOCUS), as the system's
                // dialogs do: after a message box the focus is on the button that raised it, not
                // on the form's first control.
                if (LOWORD(wParam) == WA_INACTIVE) {
                    RememberFocus(hWnd);
                }
                break;
            case WM_SETFOCUS:
                if (HWND focus = RememberedFocus(hWnd)) {
                    ::SetFocus(focus);
                    return 0;
                }
                // Else the focus goes on to the view, which gives it to its own control.
                if (CView* view = frame->GetActiveView(); view != nullptr && view->m_hWnd) {
                    ::SetFocus(view->m_hWnd);
                    return 0;
                }
                break;
            case WM_NOTIFY:
                if (lParam != 0) {
                    return OnBarNotify(frame, *reinterpret_cast<const NMHDR*>(lParam));
                }
                break;
            default:
                break;
        }
    }
    return AfxCallWindowClass(hWnd, message, wParam, lParam);
}

// The frame's children that are bars, status bars first (they stand outermost at the bottom),
// then the top and bottom bars, then the left and right ones.
std::vector<CControlBar*> DockedBars(HWND hFrame) {
    std::vector<CControlBar*> bars;
    for (HWND child = ::GetWindow(hFrame, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        // The bar's own visibility: the frame itself may not be shown yet.
        const bool shown = (::GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) != 0;
        if (CControlBar* bar = BarOf(child); bar != nullptr && shown) {
            bars.push_back(bar);
        }
    }
    const auto rank = [](const CControlBar* bar) {
        if (dynamic_cast<const CStatusBar*>(bar) != nullptr) {
            return 0;
        }
        return (bar->m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0 ? 1 : 2;
    };
    std::stable_sort(bars.begin(), bars.end(), [&rank](const CControlBar* a, const CControlBar* b) {
        return rank(a) < rank(b);
    });
    return bars;
}

}  // namespace

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if ((cs.style & static_cast<LONG>(FWS_ADDTOTITLE)) != 0) {
        cs.style |= static_cast<LONG>(FWS_PREFIXTITLE);
    }
    // The sunken edge goes to the view between the bars (CreateView).
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    AfxSetWindowBehaviour(m_hWnd, &FrameBehaviour);
    AfxInstallKeyTranslation();
    if (const UINT id = std::exchange(m_nIDMenuPending, 0); id != 0) {
        if (const auto menu = AfxFindMenu(id); !menu.empty()) {
            ::SetMenu(m_hWnd, AfxMakeMenuBar(menu));
        }
        if (HICON icon = AfxLoadIcon(id, ::GetSystemMetrics(SM_CXICON))) {
            ::SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        }
        if (HICON icon = AfxLoadIcon(id, ::GetSystemMetrics(SM_CXSMICON))) {
            ::SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        }
    }
    auto* context = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    return OnCreateClient(lpCreateStruct, context) ? 0 : -1;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
    CObject* object = pContext->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CWnd*>(object);
    if (view == nullptr) {
        delete object;
        return nullptr;
    }
    // The frame's sunken client edge frames the view alone, between the bars.
    const bool edge = (GetExStyle() & WS_EX_CLIENTEDGE) != 0;
    // A view whose window came to exist deletes itself when it goes (PostNcDestroy).
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{}, this, nID, pContext)) {
        return nullptr;
    }
    if (edge) {
        ::SetWindowLongW(view->m_hWnd, GWL_EXSTYLE,
                         ::GetWindowLongW(view->m_hWnd, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
        ::SetWindowLongW(m_hWnd, GWL_EXSTYLE,
                         ::GetWindowLongW(m_hWnd, GWL_EXSTYLE) & ~WS_EX_CLIENTEDGE);
        ::SetWindowPos(view->m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    RecalcLayout();
    return view;
}

void CFrameWnd::RecalcLayout(BOOL /*bNotify*/) {
    if (m_hWnd == nullptr || ::IsIconic(m_hWnd)) {
        return;
    }
    Win32RECT room{};
    ::GetClientRect(m_hWnd, &room);
    for (CControlBar* bar : DockedBars(m_hWnd)) {
        HWND hBar = bar->m_hWnd;
        const DWORD side = bar->m_dwStyle & CBRS_ALIGN_ANY;
        if (dynamic_cast<CStatusBar*>(bar) != nullptr) {
            // The status bar takes the height its font needs.
            ::SendMessageW(hBar, WM_SIZE, 0, 0);
            Win32RECT own{};
            ::GetWindowRect(hBar, &own);
            const int height = own.bottom - own.top;
            ::MoveWindow(hBar, room.left, room.bottom - height, room.right - room.left, height,
                         TRUE);
            room.bottom -= height;
            continue;
        }
        const SIZE size = AfxLayOutDockedToolBar(hBar, side);
        if (side == CBRS_ALIGN_BOTTOM) {
            ::MoveWindow(hBar, room.left, room.bottom - size.cy, size.cx, size.cy, TRUE);
            room.bottom -= size.cy;
        } else if (side == CBRS_ALIGN_LEFT) {
            ::MoveWindow(hBar, room.left, room.top, size.cx, size.cy, TRUE);
            room.left += size.cx;
        } else if (side == CBRS_ALIGN_RIGHT) {
            ::MoveWindow(hBar, room.right - size.cx, room.top, size.cx, size.cy, TRUE);
            room.right -= size.cx;
        } else {
            ::MoveWindow(hBar, room.left, room.top, size.cx, size.cy, TRUE);
            room.top += size.cy;
        }
    }
    if (CWnd* pane = GetDlgItem(static_cast<int>(AFX_IDW_PANE_FIRST))) {
        ::MoveWindow(pane->m_hWnd, room.left, room.top, std::max(0L, room.right - room.left),
                     std::max(0L, room.bottom - room.top), TRUE);
    }
}

const ACCEL* CFrameWnd::FindAccelerator(const MSG* pMsg) const {
    if (m_accelTable.empty() || m_hWnd == nullptr || pMsg == nullptr || pMsg->hwnd == nullptr) {
        return nullptr;
    }
    // Keys of the frame's own window only: not those of a dialog it owns or of a bar floating
    // in a window of its own, nor any while a modal window keeps the frame disabled.
    if (::GetAncestor(pMsg->hwnd, GA_ROOT) != m_hWnd || !::IsWindowEnabled(m_hWnd)) {
        return nullptr;
    }
    return AfxFindAccelerator(m_accelTable, pMsg);
}
