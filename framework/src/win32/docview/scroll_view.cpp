// Scroll views on Win32: the view's own scroll bars (SetScrollInfo); scrolling moves its
// children (ScrollWindowEx), so a form keeps its layout and shows another part of it.
#include <algorithm>

#include "windows/window_objects.h"

namespace {

// How far one click on a scroll bar's arrow moves, in pixels.
constexpr int kLineStep = 16;

int Position(HWND hWnd, int bar) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_POS;
    return ::GetScrollInfo(hWnd, bar, &info) ? info.nPos : 0;
}

// Moves the view's contents so that position `to` of `bar` is at the window's edge.
void ScrollTo(HWND hWnd, int bar, int to) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    if (!::GetScrollInfo(hWnd, bar, &info)) {
        return;
    }
    const int last = std::max(info.nMin, info.nMax - static_cast<int>(info.nPage) + 1);
    to = std::clamp(to, info.nMin, last);
    if (to == info.nPos) {
        return;
    }
    const int delta = info.nPos - to;
    info.fMask = SIF_POS;
    info.nPos = to;
    ::SetScrollInfo(hWnd, bar, &info, TRUE);
    ::ScrollWindowEx(hWnd, bar == SB_HORZ ? delta : 0, bar == SB_VERT ? delta : 0, nullptr, nullptr,
                     nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

void OnScroll(HWND hWnd, int bar, WORD request) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    if (!::GetScrollInfo(hWnd, bar, &info)) {
        return;
    }
    const int page = static_cast<int>(info.nPage);
    switch (request) {
        case SB_LINEUP:
            ScrollTo(hWnd, bar, info.nPos - kLineStep);
            break;
        case SB_LINEDOWN:
            ScrollTo(hWnd, bar, info.nPos + kLineStep);
            break;
        case SB_PAGEUP:
            ScrollTo(hWnd, bar, info.nPos - page);
            break;
        case SB_PAGEDOWN:
            ScrollTo(hWnd, bar, info.nPos + page);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            ScrollTo(hWnd, bar, info.nTrackPos);
            break;
        case SB_TOP:
            ScrollTo(hWnd, bar, info.nMin);
            break;
        case SB_BOTTOM:
            ScrollTo(hWnd, bar, info.nMax);
            break;
        default:
            break;
    }
}

// The scroll bars of a view whose whole is `total`: a bar in each direction in which the window
// is smaller (the system hides a bar whose page holds its whole range).
void UpdateBars(HWND hWnd, SIZE total) {
    Win32RECT client{};
    ::GetClientRect(hWnd, &client);
    const bool hadVertical = (::GetWindowLongW(hWnd, GWL_STYLE) & WS_VSCROLL) != 0;
    const bool hadHorizontal = (::GetWindowLongW(hWnd, GWL_STYLE) & WS_HSCROLL) != 0;
    // The whole client area, as it would be without bars.
    int width = client.right + (hadVertical ? ::GetSystemMetrics(SM_CXVSCROLL) : 0);
    int height = client.bottom + (hadHorizontal ? ::GetSystemMetrics(SM_CYHSCROLL) : 0);
    bool horizontal = width < total.cx;
    bool vertical = height < total.cy;
    // One bar takes room that the other direction may then miss.
    if (horizontal && !vertical) {
        vertical = height - ::GetSystemMetrics(SM_CYHSCROLL) < total.cy;
    } else if (vertical && !horizontal) {
        horizontal = width - ::GetSystemMetrics(SM_CXVSCROLL) < total.cx;
    }
    width -= vertical ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    height -= horizontal ? ::GetSystemMetrics(SM_CYHSCROLL) : 0;
    const auto setBar = [hWnd](int bar, int whole, int page) {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_RANGE | SIF_PAGE;
        info.nMin = 0;
        info.nMax = std::max(whole - 1, 0);
        info.nPage = static_cast<UINT>(std::max(page, 0));
        ::SetScrollInfo(hWnd, bar, &info, TRUE);
        // A window grown larger shows more of the view's start.
        ScrollTo(hWnd, bar, Position(hWnd, bar));
    };
    setBar(SB_HORZ, total.cx, width);
    setBar(SB_VERT, total.cy, height);
}

LRESULT ScrollViewBehaviour(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* view = dynamic_cast<CScrollView*>(CWnd::FromHandlePermanent(hWnd));
    switch (message) {
        case WM_SIZE:
            if (view != nullptr) {
                UpdateBars(hWnd, view->GetTotalSize());
            }
            break;
        case WM_HSCROLL:
            OnScroll(hWnd, SB_HORZ, LOWORD(wParam));
            return 0;
        case WM_VSCROLL:
            OnScroll(hWnd, SB_VERT, LOWORD(wParam));
            return 0;
        default:
            break;
    }
    return AfxCallWindowClass(hWnd, message, wParam, lParam);
}

}  // namespace

BOOL CScrollView::PreCreateWindow(CREATESTRUCT& cs) {
    return CView::PreCreateWindow(cs);
}

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal) {
    m_nMapMode = nMapMode;
    m_totalSize = CSize(sizeTotal.cx, sizeTotal.cy);
    if (m_hWnd != nullptr) {
        AfxSetWindowBehaviour(m_hWnd, &ScrollViewBehaviour);
        UpdateBars(m_hWnd, m_totalSize);
    }
}

POINT CScrollView::GetScrollPosition() const {
    if (m_hWnd == nullptr) {
        return POINT{};
    }
    return POINT{Position(m_hWnd, SB_HORZ), Position(m_hWnd, SB_VERT)};
}

void CScrollView::ScrollToPosition(POINT pt) {
    if (m_hWnd != nullptr) {
        ScrollTo(m_hWnd, SB_HORZ, pt.x);
        ScrollTo(m_hWnd, SB_VERT, pt.y);
    }
}

void CScrollView::ResizeParentToFit(BOOL bShrinkOnly) {
    CFrameWnd* frame = GetParentFrame();
    if (frame == nullptr || frame->m_hWnd == nullptr || m_hWnd == nullptr) {
        return;
    }
    // The view's whole client area, scroll bars included.
    Win32RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const DWORD style = GetStyle();
    const int vertical = ::GetSystemMetrics(SM_CXVSCROLL);
    const int horizontal = ::GetSystemMetrics(SM_CYHSCROLL);
    const int width = client.right + ((style & WS_VSCROLL) != 0 ? vertical : 0);
    const int height = client.bottom + ((style & WS_HSCROLL) != 0 ? horizontal : 0);
    int dx = width - m_totalSize.cx;
    int dy = height - m_totalSize.cy;
    if (bShrinkOnly) {
        const bool keepsVerticalBar = dy < 0;
        const bool keepsHorizontalBar = dx < 0;
        dx = std::max(0, dx - (keepsVerticalBar ? vertical : 0));
        dy = std::max(0, dy - (keepsHorizontalBar ? horizontal : 0));
    }
    if (dx == 0 && dy == 0) {
        return;
    }
    Win32RECT window{};
    ::GetWindowRect(frame->m_hWnd, &window);
    ::SetWindowPos(frame->m_hWnd, nullptr, 0, 0, window.right - window.left - dx,
                   window.bottom - window.top - dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    frame->RecalcLayout();
}
