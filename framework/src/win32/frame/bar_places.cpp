#include "frame/bar_places.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "windows/window_objects.h"

namespace {

constexpr const wchar_t* kMiniFrameClass = L"QuarvelMiniFrame";
// How near a side of the frame's client area a dropped bar docks there, in pixels.
constexpr int kDockReach = 24;
// A drag starts once the mouse has moved this far (the system's drag rectangle otherwise).
constexpr int kDragThreshold = 3;

bool IsMiniFrame(HWND hWnd) {
    wchar_t name[32] = {};
    return hWnd != nullptr && ::GetClassNameW(hWnd, name, 32) > 0 &&
           std::wstring_view(name) == kMiniFrameClass;
}

CToolBar* ToolBarOf(HWND hWnd) {
    return dynamic_cast<CToolBar*>(CWnd::FromHandlePermanent(hWnd));
}

bool IsVertical(DWORD side) {
    return (side & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0;
}

// The bounding box of the toolbar's buttons as they are laid out now.
SIZE ButtonsExtent(HWND hToolBar) {
    const auto count = static_cast<int>(::SendMessageW(hToolBar, TB_BUTTONCOUNT, 0, 0));
    SIZE extent{};
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        ::SendMessageW(hToolBar, TB_GETBUTTON, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(&button));
        if ((button.fsState & TBSTATE_HIDDEN) != 0) {
            continue;
        }
        Win32RECT item{};
        if (::SendMessageW(hToolBar, TB_GETITEMRECT, static_cast<WPARAM>(i),
                           reinterpret_cast<LPARAM>(&item))) {
            extent.cx = std::max<LONG>(extent.cx, item.right);
            extent.cy = std::max<LONG>(extent.cy, item.bottom);
        }
    }
    return extent;
}

// Every button wraps (a column) or none does (a row).
void SetColumn(HWND hToolBar, bool column) {
    const auto count = static_cast<int>(::SendMessageW(hToolBar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        ::SendMessageW(hToolBar, TB_GETBUTTON, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(&button));
        auto state = static_cast<BYTE>(
            ::SendMessageW(hToolBar, TB_GETSTATE, static_cast<WPARAM>(button.idCommand), 0));
        state = column ? (state | TBSTATE_WRAP) : (state & ~TBSTATE_WRAP);
        // Separators share their ids (0), so they are set through their button info by index.
        TBBUTTONINFOW info{};
        info.cbSize = sizeof(info);
        info.dwMask = TBIF_STATE | TBIF_BYINDEX;
        info.fsState = state;
        ::SendMessageW(hToolBar, TB_SETBUTTONINFOW, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(&info));
    }
}

void SetStyleBits(HWND hWnd, DWORD bits, bool on) {
    const auto style = static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_STYLE));
    const DWORD wanted = on ? style | bits : style & ~bits;
    if (wanted != style) {
        ::SetWindowLongW(hWnd, GWL_STYLE, static_cast<Win32LONG>(wanted));
    }
}

// The gripper's rectangle in the bar's window coordinates, for a docked bar.
Win32RECT GripperRect(HWND hBar) {
    Win32RECT window{};
    ::GetWindowRect(hBar, &window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    if ((::GetWindowLongW(hBar, GWL_STYLE) & CCS_VERT) != 0) {
        return Win32RECT{0, 0, width, kGripperSize};
    }
    return Win32RECT{0, 0, kGripperSize, height};
}

void PaintGripper(HWND hBar) {
    HDC dc = ::GetWindowDC(hBar);
    Win32RECT grip = GripperRect(hBar);
    ::FillRect(dc, &grip, ::GetSysColorBrush(COLOR_BTNFACE));
    // Two raised lines along the bar, as the system draws a gripper.
    const bool vertical = (::GetWindowLongW(hBar, GWL_STYLE) & CCS_VERT) != 0;
    for (int line = 0; line < 2; ++line) {
        Win32RECT edge = vertical ? Win32RECT{2, 2 + 3 * line, grip.right - 2, 5 + 3 * line}
                                  : Win32RECT{2 + 3 * line, 2, 5 + 3 * line, grip.bottom - 2};
        ::DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
    }
    ::ReleaseDC(hBar, dc);
}

// The floating window's size for a toolbar laid out in `rows` rows: its buttons' extent and the
// window's frame around it.
SIZE MiniFrameSizeForRows(HWND hMiniFrame, HWND hToolBar, int rows) {
    Win32RECT extent{};
    ::SendMessageW(hToolBar, TB_SETROWS, MAKEWPARAM(rows, FALSE),
                   reinterpret_cast<LPARAM>(&extent));
    const SIZE buttons = ButtonsExtent(hToolBar);
    Win32RECT window{0, 0, buttons.cx, buttons.cy};
    ::AdjustWindowRectEx(&window, static_cast<DWORD>(::GetWindowLongW(hMiniFrame, GWL_STYLE)),
                         FALSE, static_cast<DWORD>(::GetWindowLongW(hMiniFrame, GWL_EXSTYLE)));
    return SIZE{window.right - window.left, window.bottom - window.top};
}

int ButtonCount(HWND hToolBar) {
    return static_cast<int>(::SendMessageW(hToolBar, TB_BUTTONCOUNT, 0, 0));
}

// While the user drags an edge of the floating window, the buttons wrap into as many rows as
// the width asks for, and the window takes the size of that layout.
void SnapMiniFrame(HWND hMiniFrame, WPARAM edge, Win32RECT& sizing) {
    HWND bar = ::GetWindow(hMiniFrame, GW_CHILD);
    if (bar == nullptr) {
        return;
    }
    const int wanted = sizing.right - sizing.left;
    const int wantedHeight = sizing.bottom - sizing.top;
    const bool byHeight = edge == WMSZ_TOP || edge == WMSZ_BOTTOM;
    const int most = std::max(1, ButtonCount(bar));
    int chosenRows = most;
    for (int rows = 1; rows <= most; ++rows) {
        const SIZE size = MiniFrameSizeForRows(hMiniFrame, bar, rows);
        if (byHeight ? size.cy >= wantedHeight : size.cx <= wanted) {
            chosenRows = rows;
            break;
        }
    }
    // The layout of the rows chosen stays on the bar.
    const SIZE chosen = MiniFrameSizeForRows(hMiniFrame, bar, chosenRows);
    if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT) {
        sizing.left = sizing.right - chosen.cx;
    } else {
        sizing.right = sizing.left + chosen.cx;
    }
    if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT) {
        sizing.top = sizing.bottom - chosen.cy;
    } else {
        sizing.bottom = sizing.top + chosen.cy;
    }
}

CFrameWnd* FrameOf(CControlBar* bar) {
    return bar != nullptr ? bar->GetDockingFrame() : nullptr;
}

LRESULT CALLBACK MiniFrameProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hBar = ::GetWindow(hWnd, GW_CHILD);
    CToolBar* bar = ToolBarOf(hBar);
    switch (message) {
        case WM_SIZE:
            if (hBar != nullptr) {
                ::MoveWindow(hBar, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            }
            return 0;
        case WM_SIZING:
            SnapMiniFrame(hWnd, wParam, *reinterpret_cast<Win32RECT*>(lParam));
            return TRUE;
        case WM_CLOSE:
            // Closing the floating window hides the bar; View shows it there again.
            if (CFrameWnd* frame = FrameOf(bar)) {
                frame->ShowControlBar(bar, FALSE, FALSE);
            } else {
                ::ShowWindow(hWnd, SW_HIDE);
            }
            return 0;
        case WM_NCLBUTTONDOWN:
            if (wParam == HTCAPTION && bar != nullptr) {
                ::SetForegroundWindow(::GetWindow(hWnd, GW_OWNER));
                AfxDragControlBar(bar, POINT{static_cast<short>(LOWORD(lParam)),
                                             static_cast<short>(HIWORD(lParam))});
                return 0;
            }
            break;
        case WM_NCLBUTTONDBLCLK:
            // A double click on the caption docks the bar where it last was.
            if (wParam == HTCAPTION && bar != nullptr) {
                if (CFrameWnd* frame = FrameOf(bar)) {
                    frame->DockControlBar(bar);
                }
                return 0;
            }
            break;
        case WM_MOUSEACTIVATE:
            // Clicking a button leaves the main window active, as its own bars do.
            return MA_NOACTIVATE;
        default:
            break;
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

HWND MakeMiniFrame(HWND hFrame) {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = &MiniFrameProc;
        windowClass.hInstance = AfxInstance();
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kMiniFrameClass;
        return ::RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
    return ::CreateWindowExW(WS_EX_TOOLWINDOW, kMiniFrameClass, L"",
                             WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN,
                             0, 0, 0, 0, hFrame, nullptr, AfxInstance(), nullptr);
}

// Where on the frame a bar dropped at `at` (screen) docks: the side of the client area that `at`
// lies near, if the bar and the frame both allow it; 0 to float.
DWORD DockSideAt(CFrameWnd* frame, CControlBar* bar, Win32POINT at) {
    Win32RECT client{};
    ::GetClientRect(frame->m_hWnd, &client);
    ::MapWindowPoints(frame->m_hWnd, nullptr, reinterpret_cast<Win32POINT*>(&client), 2);
    Win32RECT reach = client;
    ::InflateRect(&reach, kDockReach, kDockReach);
    if (!::PtInRect(&reach, at)) {
        return 0;
    }
    const DWORD allowed = bar->m_dwDockStyle & frame->m_dwDockStyle;
    const struct {
        DWORD side;
        long distance;
    } sides[] = {
        {CBRS_ALIGN_TOP, std::abs(at.y - client.top)},
        {CBRS_ALIGN_BOTTOM, std::abs(at.y - client.bottom)},
        {CBRS_ALIGN_LEFT, std::abs(at.x - client.left)},
        {CBRS_ALIGN_RIGHT, std::abs(at.x - client.right)},
    };
    DWORD nearest = 0;
    long best = kDockReach + 1;
    for (const auto& side : sides) {
        if ((allowed & side.side) != 0 && side.distance < best) {
            nearest = side.side;
            best = side.distance;
        }
    }
    return nearest;
}

UINT DockBarOf(DWORD side) {
    switch (side) {
        case CBRS_ALIGN_TOP:
            return AFX_IDW_DOCKBAR_TOP;
        case CBRS_ALIGN_BOTTOM:
            return AFX_IDW_DOCKBAR_BOTTOM;
        case CBRS_ALIGN_LEFT:
            return AFX_IDW_DOCKBAR_LEFT;
        default:
            return AFX_IDW_DOCKBAR_RIGHT;
    }
}

// The outline of the bar's window as the drag goes, drawn and taken away again on the screen.
void ToggleOutline(const Win32RECT& outline) {
    HDC screen = ::GetDC(nullptr);
    ::DrawFocusRect(screen, &outline);
    ::ReleaseDC(nullptr, screen);
}

}  // namespace

HWND AfxMiniFrameOf(HWND hBar) {
    HWND parent = hBar != nullptr ? ::GetParent(hBar) : nullptr;
    return IsMiniFrame(parent) ? parent : nullptr;
}

std::vector<HWND> AfxFloatingBars(HWND hFrame) {
    struct Search {
        HWND frame;
        std::vector<HWND> bars;
    } search{hFrame, {}};
    // The floating windows are the frame's thread's top-level windows that the frame owns.
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND w, LPARAM context) -> BOOL {
            auto* found = reinterpret_cast<Search*>(context);
            if (IsMiniFrame(w) && ::GetWindow(w, GW_OWNER) == found->frame) {
                if (HWND bar = ::GetWindow(w, GW_CHILD)) {
                    found->bars.push_back(bar);
                }
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.bars;
}

SIZE AfxLayOutDockedToolBar(HWND hToolBar, DWORD side) {
    const bool vertical = IsVertical(side);
    SetStyleBits(hToolBar, TBSTYLE_WRAPABLE, false);
    SetStyleBits(hToolBar, CCS_VERT, vertical);
    SetColumn(hToolBar, vertical);
    ::SendMessageW(hToolBar, TB_AUTOSIZE, 0, 0);
    const SIZE buttons = ButtonsExtent(hToolBar);
    // The gripper stands before the buttons, along the bar.
    return vertical ? SIZE{buttons.cx, buttons.cy + kGripperSize}
                    : SIZE{buttons.cx + kGripperSize, buttons.cy};
}

void AfxFloatControlBar(CControlBar* pBar, POINT topLeft) {
    CFrameWnd* frame = FrameOf(pBar);
    if (pBar == nullptr || pBar->m_hWnd == nullptr || frame == nullptr) {
        return;
    }
    HWND bar = pBar->m_hWnd;
    HWND miniFrame = AfxMiniFrameOf(bar);
    if (miniFrame == nullptr) {
        miniFrame = MakeMiniFrame(frame->m_hWnd);
        ::SetParent(bar, miniFrame);
    }
    pBar->m_dwStyle |= CBRS_FLOATING;
    SetStyleBits(bar, CCS_VERT, false);
    SetColumn(bar, false);
    SetStyleBits(bar, TBSTYLE_WRAPABLE, true);
    // The frame changes (no gripper while floating) before the window's size is taken.
    ::SetWindowPos(bar, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    const SIZE size = MiniFrameSizeForRows(miniFrame, bar, 1);
    ::SetWindowPos(miniFrame, nullptr, topLeft.x, topLeft.y, size.cx, size.cy,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    if (::IsWindowVisible(bar)) {
        ::ShowWindow(miniFrame, SW_SHOWNA);
    }
    frame->RecalcLayout();
}

void AfxUnfloatControlBar(CControlBar* pBar, CFrameWnd* pFrame) {
    HWND miniFrame = AfxMiniFrameOf(pBar->m_hWnd);
    if (miniFrame == nullptr) {
        return;
    }
    pBar->m_dwStyle &= ~CBRS_FLOATING;
    ::SetParent(pBar->m_hWnd, pFrame->m_hWnd);
    ::DestroyWindow(miniFrame);
    ::SetWindowPos(pBar->m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void AfxDragControlBar(CControlBar* pBar, POINT start) {
    CFrameWnd* frame = FrameOf(pBar);
    if (pBar == nullptr || pBar->m_hWnd == nullptr || frame == nullptr) {
        return;
    }
    HWND bar = pBar->m_hWnd;
    HWND moved = AfxMiniFrameOf(bar) != nullptr ? AfxMiniFrameOf(bar) : bar;
    Win32RECT from{};
    ::GetWindowRect(moved, &from);
    const Win32POINT grab{start.x - from.left, start.y - from.top};
    Win32RECT outline = from;
    bool dragging = false;
    bool dropped = false;
    Win32POINT at{start.x, start.y};
    ::SetCapture(bar);
    while (::GetCapture() == bar) {
        Win32MSG msg{};
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
            at = Win32POINT{static_cast<short>(LOWORD(msg.lParam)),
                            static_cast<short>(HIWORD(msg.lParam))};
            ::ClientToScreen(msg.hwnd, &at);
            if (msg.message == WM_MOUSEMOVE && (msg.wParam & MK_LBUTTON) == 0) {
                // The button went up where the drag did not see it.
                dropped = dragging;
                break;
            }
            if (!dragging && (std::abs(at.x - start.x) > kDragThreshold ||
                              std::abs(at.y - start.y) > kDragThreshold)) {
                dragging = true;
                ToggleOutline(outline);
            }
            if (dragging) {
                ToggleOutline(outline);
                ::OffsetRect(&outline, at.x - grab.x - outline.left, at.y - grab.y - outline.top);
                ToggleOutline(outline);
            }
            if (msg.message == WM_LBUTTONUP) {
                dropped = dragging;
                break;
            }
        } else if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            break;
        } else {
            ::DispatchMessageW(&msg);
        }
    }
    if (dragging) {
        ToggleOutline(outline);
    }
    if (::GetCapture() == bar) {
        ::ReleaseCapture();
    }
    if (!dropped) {
        return;
    }
    if (const DWORD side = DockSideAt(frame, pBar, at); side != 0) {
        frame->DockControlBar(pBar, DockBarOf(side));
    } else {
        AfxFloatControlBar(pBar, POINT{at.x - grab.x, at.y - grab.y});
    }
}

LRESULT AfxToolBarBehaviour(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool docked = AfxMiniFrameOf(hWnd) == nullptr;
    switch (message) {
        case WM_NCCALCSIZE:
            if (docked) {
                const LRESULT result = AfxCallWindowClass(hWnd, message, wParam, lParam);
                auto* client = reinterpret_cast<Win32RECT*>(lParam);  // first of the rectangles
                if ((::GetWindowLongW(hWnd, GWL_STYLE) & CCS_VERT) != 0) {
                    client->top += kGripperSize;
                } else {
                    client->left += kGripperSize;
                }
                return result;
            }
            break;
        case WM_NCPAINT:
            if (docked) {
                const LRESULT result = AfxCallWindowClass(hWnd, message, wParam, lParam);
                PaintGripper(hWnd);
                return result;
            }
            break;
        case WM_NCHITTEST:
            if (docked) {
                Win32RECT window{};
                ::GetWindowRect(hWnd, &window);
                Win32RECT grip = GripperRect(hWnd);
                ::OffsetRect(&grip, window.left, window.top);
                const Win32POINT at{static_cast<short>(LOWORD(lParam)),
                                    static_cast<short>(HIWORD(lParam))};
                if (::PtInRect(&grip, at)) {
                    return HTCAPTION;
                }
            }
            break;
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCAPTION) {
                ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
                return TRUE;
            }
            break;
        case WM_NCLBUTTONDOWN:
            if (wParam == HTCAPTION) {
                AfxDragControlBar(ToolBarOf(hWnd), POINT{static_cast<short>(LOWORD(lParam)),
                                                         static_cast<short>(HIWORD(lParam))});
                return 0;
            }
            break;
        case WM_NCLBUTTONDBLCLK:
            // A double click on the gripper floats the bar near where it was.
            if (wParam == HTCAPTION) {
                Win32RECT window{};
                ::GetWindowRect(hWnd, &window);
                AfxFloatControlBar(ToolBarOf(hWnd), POINT{window.left, window.top + kDockReach});
                return 0;
            }
            break;
        case WM_MOUSEMOVE: {
            // The bar wants to know when the pointer leaves it (WM_MOUSELEAVE below).
            TRACKMOUSEEVENT tracking{sizeof(TRACKMOUSEEVENT), TME_LEAVE, hWnd, 0};
            ::TrackMouseEvent(&tracking);
            break;
        }
        case WM_MOUSELEAVE:
            // The pointer has left the bar: the message pane says "Ready" again. The toolbar
            // control says so itself when the pointer leaves an enabled button, which it makes
            // its hot one; it tells the prompt of a greyed button too, but never that the
            // pointer has left it, and the prompt stayed.
            if (CToolBar* bar = ToolBarOf(hWnd);
                bar != nullptr && (bar->GetBarStyle() & CBRS_FLYBY) != 0) {
                if (CFrameWnd* frame = FrameOf(bar)) {
                    frame->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
                }
            }
            break;
        case WM_SHOWWINDOW:
            // The floating window shows and hides with its bar.
            if (HWND miniFrame = AfxMiniFrameOf(hWnd)) {
                ::ShowWindow(miniFrame, wParam != 0 ? SW_SHOWNA : SW_HIDE);
            }
            break;
        default:
            break;
    }
    return AfxCallWindowClass(hWnd, message, wParam, lParam);
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle) {
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (auto* bar = dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(child))) {
            bar->ApplyDockingRules();
        }
    }
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, const RECT* /*lpRect*/) {
    if (pBar == nullptr || pBar->m_hWnd == nullptr || m_hWnd == nullptr) {
        return;
    }
    const DWORD side = AfxChooseDockSide(*pBar, m_dwDockStyle, nDockBarID);
    if (side == 0) {
        return;
    }
    AfxUnfloatControlBar(pBar, this);
    pBar->m_dwStyle = (pBar->m_dwStyle & ~CBRS_ALIGN_ANY) | side;
    pBar->ApplyDockingRules();
    RecalcLayout();
}

// A bar is the frame's child while docked, and its floating window's while it floats.
CControlBar* CFrameWnd::GetControlBar(UINT nID) const {
    if (CWnd* child = GetDlgItem(static_cast<int>(nID))) {
        return dynamic_cast<CControlBar*>(child);
    }
    for (HWND bar : AfxFloatingBars(m_hWnd)) {
        if (::GetDlgCtrlID(bar) == static_cast<int>(nID)) {
            return dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(bar));
        }
    }
    return nullptr;
}

BOOL CControlBar::IsFloating() const {
    return AfxMiniFrameOf(m_hWnd) != nullptr;
}
