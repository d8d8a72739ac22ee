// The frame's control bars: docking, the View menu's bar toggles and the lock-key
// indicators.
#include <QMainWindow>
#include <QToolBar>

#include "frame/bar_sides.h"
#include "layer/control_bar.h"
#include "layer/frame_wnd.h"
#include "layer/keyboard.h"
#include "layer/resources.h"
#include "windows/window_class.h"

namespace {

// Maps a dock bar id to the alignment flag for its side. Any other id gives 0, which
// DockControlBar treats as no requested side.
DWORD SideOfDockBar(UINT nDockBarID) {
    switch (nDockBarID) {
        case AFX_IDW_DOCKBAR_TOP:
            return CBRS_ALIGN_TOP;
        case AFX_IDW_DOCKBAR_BOTTOM:
            return CBRS_ALIGN_BOTTOM;
        case AFX_IDW_DOCKBAR_LEFT:
            return CBRS_ALIGN_LEFT;
        case AFX_IDW_DOCKBAR_RIGHT:
            return CBRS_ALIGN_RIGHT;
        default:
            return 0;
    }
}

// The first side of top, bottom, left, right that `sides` holds.
DWORD FirstSide(DWORD sides) {
    // Fixed priority of top, bottom, left, right: sides holding left and bottom give bottom.
    for (DWORD side : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT}) {
        if ((sides & side) != 0) {
            return side;
        }
    }
    return 0;
}

}  // namespace

void CFrameWnd::EnableDocking(DWORD dwDockStyle) {
    // Only the side flags are kept. Every existing control bar then reapplies its docking rules
    // against the new set.
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
    for (HWND child : AfxChildWindows(m_hWnd)) {
        if (auto* bar = dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(child))) {
            bar->ApplyDockingRules();
        }
    }
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, const RECT* /*lpRect*/) {
    auto* window = qobject_cast<QMainWindow*>(m_hWnd);
    auto* toolBar = pBar != nullptr ? qobject_cast<QToolBar*>(pBar->m_hWnd) : nullptr;
    if (window == nullptr || toolBar == nullptr) {
        return;
    }
    // A side is usable only when both the bar and the frame allow it. The choice goes in order:
    // the requested dock bar's side, then the bar's own alignment, then the first allowed side. If
    // none is left, the bar is not docked.
    const DWORD allowed = pBar->m_dwDockStyle & m_dwDockStyle;
    DWORD side = SideOfDockBar(nDockBarID) & allowed;
    if (side == 0) {
        side = FirstSide(pBar->m_dwStyle & allowed);
    }
    if (side == 0) {
        side = FirstSide(allowed);
    }
    if (side == 0) {
        return;
    }
    // After placing the bar, its alignment bits are replaced by the single chosen side, so later
    // calls see where it now is.
    window->addToolBar(AfxToolBarArea(side), toolBar);
    pBar->m_dwStyle = (pBar->m_dwStyle & ~CBRS_ALIGN_ANY) | side;
    pBar->ApplyDockingRules();
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL /*bDelay*/) {
    if (pBar == nullptr) {
        return;
    }
    // A bar comes back where it was, docked or floating: only its visibility changes.
    pBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    RecalcLayout();
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) const {
    CWnd* child = GetDlgItem(static_cast<int>(nID));
    return child != nullptr ? dynamic_cast<CControlBar*>(child) : nullptr;
}

BOOL CFrameWnd::OnBarCheck(UINT nID) {
    CControlBar* bar = GetControlBar(nID);
    if (bar == nullptr) {
        return FALSE;
    }
    // Toggles visibility from the bar's WS_VISIBLE style. An id with no control bar returns FALSE,
    // reporting the command as not handled.
    ShowControlBar(bar, (bar->GetStyle() & WS_VISIBLE) == 0, FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
    if (CControlBar* bar = GetControlBar(pCmdUI->m_nID)) {
        pCmdUI->SetCheck((bar->GetStyle() & WS_VISIBLE) != 0 ? 1 : 0);
        return;
    }
    // No bar has this id, so the update is passed on to be routed elsewhere.
    pCmdUI->ContinueRouting();
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI) {
    // Any id other than the Caps and Num indicators is treated as Scroll Lock.
    const int key = pCmdUI->m_nID == ID_INDICATOR_CAPS  ? VK_CAPITAL
                    : pCmdUI->m_nID == ID_INDICATOR_NUM ? VK_NUMLOCK
                                                        : VK_SCROLL;
    // The indicator is enabled only while its lock key is toggled on.
    pCmdUI->Enable((GetKeyState(key) & KEYSTATE_TOGGLED) != 0);
}
