// Command enabling when a drop-down menu opens: each item's command goes the route of its
// update handler, and the item shows what the handler decided.
#include <QAction>
#include <QMenu>
#include <QPointer>

#include "frame/menu_cmd_ui.h"
#include "layer/frame_wnd.h"
#include "layer/menu.h"

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT /*nIndex*/, BOOL bSysMenu) {
    if (bSysMenu || pPopupMenu == nullptr || pPopupMenu->m_hMenu == nullptr) {
        return;
    }
    // Each item that was there when the menu began to open is updated once. An update
    // handler may insert and remove items (the recent-file list does); those it
    // inserts are left as it made them, and the walk never loses its place, because
    // after each update it looks again from the top for an item not yet done.
    QMenu* menu = pPopupMenu->m_hMenu;
    QList<QPointer<QAction>> pending;
    for (QAction* action : menu->actions()) {
        pending.append(action);
    }
    CMenuCmdUI state;
    state.m_pMenu = pPopupMenu;
    for (const QPointer<QAction>& item : pending) {
        const auto position = item ? menu->actions().indexOf(item.data()) : -1;
        if (position < 0) {
            continue;  // removed by an earlier handler
        }
        state.m_nIndex = static_cast<UINT>(position);
        state.m_nIndexMax = pPopupMenu->GetMenuItemCount();
        state.m_nID = pPopupMenu->GetMenuItemID(static_cast<int>(position));
        // Separators have no command; a nested menu is updated when it opens.
        if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1)) {
            continue;
        }
        state.m_pSubMenu = nullptr;
        state.DoUpdate(this, m_bAutoMenuEnable);
    }
}
