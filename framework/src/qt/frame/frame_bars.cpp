// The frame's control bars on Qt: docking them on the main window's sides.
#include <QMainWindow>
#include <QToolBar>

#include "frame/bar_sides.h"
#include "frame/dock_side.h"
#include "layer/control_bar.h"
#include "layer/frame_wnd.h"
#include "windows/window_class.h"

void CFrameWnd::EnableDocking(DWORD dwDockStyle) {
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
    const DWORD side = AfxChooseDockSide(*pBar, m_dwDockStyle, nDockBarID);
    if (side == 0) {
        return;
    }
    window->addToolBar(AfxToolBarArea(side), toolBar);
    pBar->m_dwStyle = (pBar->m_dwStyle & ~CBRS_ALIGN_ANY) | side;
    pBar->ApplyDockingRules();
    RecalcLayout();
}

// A bar stays a child of the frame also while it floats.
CControlBar* CFrameWnd::GetControlBar(UINT nID) const {
    CWnd* child = GetDlgItem(static_cast<int>(nID));
    return child != nullptr ? dynamic_cast<CControlBar*>(child) : nullptr;
}
