// The frame's drop-down menus on Win32: their items follow the command route when they open
// (WM_INITMENUPOPUP).
#include "system/win32_api.h"

namespace {

// The update request of a menu item while its drop-down menu opens: what the command route
// decides (enabled, checked, text) is put on the item at m_pMenu, m_nIndex.
class CMenuCmdUI : public CCmdUI {
protected:
    void ApplyEnable(BOOL bOn) override {
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_GRAYED));
    }
    void ApplyCheck(int nCheck) override {
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck != 0 ? MF_CHECKED : MF_UNCHECKED));
    }
    void ApplyText(LPCTSTR lpszText) override {
        const UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
        if (state == static_cast<UINT>(-1) || (state & (MF_SEPARATOR | MF_POPUP)) != 0) {
            return;
        }
        m_pMenu->ModifyMenu(m_nIndex,
                            MF_BYPOSITION | MF_STRING | (state & (MF_GRAYED | MF_CHECKED)), m_nID,
                            lpszText);
    }
};

}  // namespace

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT /*nIndex*/, BOOL bSysMenu) {
    if (bSysMenu || pPopupMenu == nullptr || pPopupMenu->m_hMenu == nullptr) {
        return;
    }
    // Each item is updated once, in order. An update handler may insert and remove items after
    // its own (the recent-file list does); it leaves m_nIndex on the last item it made, and the
    // walk goes on after it.
    CMenuCmdUI state;
    state.m_pMenu = pPopupMenu;
    for (UINT position = 0; position < pPopupMenu->GetMenuItemCount(); ++position) {
        state.m_nIndex = position;
        state.m_nIndexMax = pPopupMenu->GetMenuItemCount();
        state.m_nID = pPopupMenu->GetMenuItemID(static_cast<int>(position));
        // Separators have no command; a nested menu is updated when it opens.
        if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1)) {
            continue;
        }
        state.m_pSubMenu = nullptr;
        state.DoUpdate(this, m_bAutoMenuEnable);
        position = state.m_nIndex;
    }
}
