/*
 * Gives a control bar its base behaviour: it is created as a child of an existing parent window,
 * and the CBRS_* bits of its style are kept in m_dwStyle apart from the window style. Its docking
 * sides are limited to the CBRS_ALIGN bits. At idle time, while the bar is visible, it asks its
 * frame to update its commands.
 */
#include "layer/control_bar.h"

#include "core/layer_messages.h"
#include "layer/frame_wnd.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CControlBar::~CControlBar() = default;

BOOL CControlBar::CreateBar(LPCTSTR lpszClassName, CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    // Creation fails unless the parent's window already exists.
    if (pParentWnd == nullptr || pParentWnd->m_hWnd == nullptr) {
        return FALSE;
    }
    // The bar-only bits are stored here and removed from the window style, and WS_CHILD is always
    // added.
    m_dwStyle = dwStyle & CBRS_ALL;
    return CreateEx(0, lpszClassName, nullptr, (dwStyle & ~CBRS_ALL) | WS_CHILD, 0, 0, 0, 0,
                    pParentWnd->m_hWnd, nID);
}

void CControlBar::SetBarStyle(DWORD dwStyle) {
    m_dwStyle = dwStyle & CBRS_ALL;
}

void CControlBar::EnableDocking(DWORD dwDockStyle) {
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
    ApplyDockingRules();
}

CFrameWnd* CControlBar::GetDockingFrame() const {
    return GetParentFrame();
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM /*lParam*/) {
    if ((GetStyle() & WS_VISIBLE) != 0) {
        if (CFrameWnd* target = GetDockingFrame()) {
            OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
        }
    }
    return 0;
}
