/*
 * Implements CMenu on top of QMenu. An HMENU is a QMenu pointer and each item is a QAction whose
 * data holds its command id; a drop-down item is the menuAction of its sub-menu. FindItem locates
 * an item either by position in one menu or by command through nested drop-downs. MakeItem builds
 * new items, ApplyState turns MF_ flags into enabled and checked states, and DropItem takes items
 * out. CMenu wrappers are cached per handle until their QMenu is destroyed, and CMenuCmdUI applies
 * an update request's outcome through these same CMenu calls.
 */
#include "layer/menu.h"

#include <QAction>
#include <QMenu>
#include <memory>
#include <unordered_map>
#include <utility>

#include "frame/menu_cmd_ui.h"
#include "windows/window_class.h"

namespace {

// A function-local static, so the map exists before its first use. It owns every CMenu that
// FromHandle hands out, keyed by its QMenu.
std::unordered_map<HMENU, std::unique_ptr<CMenu>>& MenuObjects() {
    static std::unordered_map<HMENU, std::unique_ptr<CMenu>> objects;
    return objects;
}

// The id that MakeItem or ModifyMenu stored in the action's data; an action without data yields 0.
UINT ItemId(const QAction* action) {
    return action->data().toUInt();
}

// An item and the menu that holds it.
struct MenuItem {
    // The menu whose action list holds the action. This may be a drop-down below the menu that was
    // searched, and insertion and removal must go through it.
    QMenu* menu = nullptr;
    QAction* action = nullptr;
    // Tests only the action, so an empty MenuItem{} is false.
    explicit operator bool() const { return action != nullptr; }
};

// By position in this menu, or by command anywhere in it and its drop-down menus.
MenuItem FindItem(QMenu* menu, UINT nItem, UINT nFlags) {
    if (menu == nullptr) {
        return {};
    }
    const QList<QAction*> actions = menu->actions();
    // By position, every action counts, separators and drop-downs included: with 3 actions, nItem
    // 3 gives an empty item.
    if ((nFlags & MF_BYPOSITION) != 0) {
        return nItem < static_cast<UINT>(actions.size()) ? MenuItem{menu, actions[nItem]}
                                                         : MenuItem{};
    }
    // By command, the search is depth-first in action order and enters each drop-down before later
    // items, so the first match wins when a command appears twice. Drop-down titles themselves
    // never match.
    for (QAction* action : actions) {
        if (auto* sub = action->menu<QMenu*>()) {
            if (MenuItem found = FindItem(sub, nItem, nFlags)) {
                return found;
            }
        } else if (!action->isSeparator() && ItemId(action) == nItem) {
            return {menu, action};
        }
    }
    return {};
}

void SetChecked(QAction* action, bool checked) {
    // Only a checked item shows a mark; an unchecked one looks like any other item.
    action->setCheckable(checked);
    action->setChecked(checked);
}

void ApplyState(QAction* action, UINT nFlags) {
    // Either flag disables the item; Qt has no separate greyed state.
    action->setEnabled((nFlags & (MF_GRAYED | MF_DISABLED)) == 0);
    if (!action->isSeparator()) {
        SetChecked(action, (nFlags & MF_CHECKED) != 0);
    }
}

// For MF_POPUP, nIDNewItem carries the sub-menu's HMENU and the result is that menu's own
// menuAction. Other items get a new action parented to owner. Returns nullptr only for a null
// popup handle. The caller must still add the action to a menu.
QAction* MakeItem(QMenu* owner, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    QAction* action = nullptr;
    // Tested first, so MF_SEPARATOR wins over MF_POPUP, and the text and id are ignored.
    if ((nFlags & MF_SEPARATOR) != 0) {
        action = new QAction(owner);
        action->setSeparator(true);
        return action;
    }
    if ((nFlags & MF_POPUP) != 0) {
        auto* sub = reinterpret_cast<QMenu*>(nIDNewItem);
        if (sub == nullptr) {
            return nullptr;
        }
        sub->setTitle(AfxQString(lpszNewItem));
        action = sub->menuAction();
    } else {
        action = new QAction(AfxQString(lpszNewItem), owner);
        action->setData(static_cast<uint>(nIDNewItem));
    }
    ApplyState(action, nFlags);
    return action;
}

// destroySubMenu decides whether a drop-down's QMenu is deleted or only detached. A plain action
// is deleted only when the menu is its QObject parent; otherwise it is just taken out of the list.
void DropItem(const MenuItem& item, bool destroySubMenu) {
    item.menu->removeAction(item.action);
    if (auto* sub = item.action->menu<QMenu*>()) {
        if (destroySubMenu) {
            delete sub;  // its menu action goes with it
        }
    } else if (item.action->parent() == item.menu) {
        delete item.action;
    }
}

BOOL DropItemAt(HMENU menu, UINT nPosition, UINT nFlags, bool destroySubMenu) {
    const MenuItem item = FindItem(menu, nPosition, nFlags);
    if (!item) {
        return FALSE;
    }
    DropItem(item, destroySubMenu);
    return TRUE;
}

}  // namespace

// Returns the one wrapper for hMenu and creates it on first request, so repeated calls give the
// same pointer. The destroyed connection erases the entry, so a later request for a new menu at
// the same address builds a fresh wrapper. The lambda uses the handle only as a key.
CMenu* CMenu::FromHandle(HMENU hMenu) {
    if (hMenu == nullptr) {
        return nullptr;
    }
    auto& objects = MenuObjects();
    auto it = objects.find(hMenu);
    if (it == objects.end()) {
        it = objects.emplace(hMenu, std::make_unique<CMenu>(hMenu)).first;
        QObject::connect(hMenu, &QObject::destroyed, [hMenu]() { MenuObjects().erase(hMenu); });
    }
    return it->second.get();
}

UINT CMenu::GetMenuItemCount() const {
    // -1 for a null handle, the same value the other queries return when nothing is found.
    return m_hMenu != nullptr ? static_cast<UINT>(m_hMenu->actions().size())
                              : static_cast<UINT>(-1);
}

UINT CMenu::GetMenuItemID(int nPos) const {
    const MenuItem item = FindItem(m_hMenu, static_cast<UINT>(nPos), MF_BYPOSITION);
    // A drop-down item has no command and yields -1; a separator yields 0.
    if (!item || item.action->menu<QMenu*>() != nullptr) {
        return static_cast<UINT>(-1);
    }
    return item.action->isSeparator() ? 0 : ItemId(item.action);
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
    const MenuItem item = FindItem(m_hMenu, nID, nFlags);
    if (!item) {
        return static_cast<UINT>(-1);
    }
    // A disabled item always reads as MF_GRAYED, whichever flag disabled it.
    UINT state = item.action->isEnabled() ? MF_ENABLED : MF_GRAYED;
    if (item.action->isChecked()) {
        state |= MF_CHECKED;
    }
    if (item.action->isSeparator()) {
        state |= MF_SEPARATOR;
    }
    if (item.action->menu<QMenu*>() != nullptr) {
        state |= MF_POPUP;
    }
    return state;
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
    const MenuItem item = FindItem(m_hMenu, nIDItem, nFlags);
    // No match gives an empty string and a length of 0.
    rString = item ? CString(item.action->text().toStdString()) : CString();
    return rString.GetLength();
}

CMenu* CMenu::GetSubMenu(int nPos) const {
    const MenuItem item = FindItem(m_hMenu, static_cast<UINT>(nPos), MF_BYPOSITION);
    // A plain item has no menu, and FromHandle(nullptr) returns nullptr.
    return item ? FromHandle(item.action->menu<QMenu*>()) : nullptr;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    if (m_hMenu == nullptr) {
        return FALSE;
    }
    QAction* action = MakeItem(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
    if (action == nullptr) {
        return FALSE;
    }
    m_hMenu->addAction(action);
    return TRUE;
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    if (m_hMenu == nullptr) {
        return FALSE;
    }
    // By command, the item goes before the match inside whichever drop-down holds it. With no
    // match, target is this menu and before.action is null, so insertAction appends at the end.
    const MenuItem before = FindItem(m_hMenu, nPosition, nFlags);
    QMenu* target = before ? before.menu : m_hMenu;
    QAction* action = MakeItem(target, nFlags, nIDNewItem, lpszNewItem);
    if (action == nullptr) {
        return FALSE;
    }
    target->insertAction(before.action, action);
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    const MenuItem item = FindItem(m_hMenu, nPosition, nFlags);
    if (!item) {
        return FALSE;
    }
    const bool plainBefore = !item.action->isSeparator() && item.action->menu<QMenu*>() == nullptr;
    const bool plainAfter = (nFlags & (MF_SEPARATOR | MF_POPUP)) == 0;
    if (plainBefore && plainAfter) {
        // A plain item keeps its object, so that whoever holds it still reaches it.
        item.action->setText(AfxQString(lpszNewItem));
        item.action->setData(static_cast<uint>(nIDNewItem));
        ApplyState(item.action, nFlags);
        return TRUE;
    }
    // The replacement goes in before the old item so that it takes its position; only then is the
    // old item dropped, and a drop-down it had is destroyed.
    QAction* action = MakeItem(item.menu, nFlags, nIDNewItem, lpszNewItem);
    if (action == nullptr) {
        return FALSE;
    }
    item.menu->insertAction(item.action, action);
    DropItem(item, true);
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) {
    // Deletes a drop-down's QMenu along with its item.
    return DropItemAt(m_hMenu, nPosition, nFlags, true);
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) {
    // Only detaches a drop-down's QMenu; the menu itself lives on.
    return DropItemAt(m_hMenu, nPosition, nFlags, false);
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
    // nEnable does double duty: MF_BYPOSITION selects the lookup, and MF_GRAYED or MF_DISABLED the
    // new state. Returns the previous state, or -1 if no item matches.
    const MenuItem item = FindItem(m_hMenu, nIDEnableItem, nEnable);
    if (!item) {
        return static_cast<UINT>(-1);
    }
    const UINT previous = item.action->isEnabled() ? MF_ENABLED : MF_GRAYED;
    item.action->setEnabled((nEnable & (MF_GRAYED | MF_DISABLED)) == 0);
    return previous;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    const MenuItem item = FindItem(m_hMenu, nIDCheckItem, nCheck);
    if (!item) {
        return static_cast<UINT>(-1);
    }
    // SetChecked also makes an unchecked item non-checkable, so no mark is left behind.
    const UINT previous = item.action->isChecked() ? MF_CHECKED : MF_UNCHECKED;
    SetChecked(item.action, (nCheck & MF_CHECKED) != 0);
    return previous;
}

void CMenuCmdUI::ApplyEnable(BOOL bOn) {
    if (m_pMenu != nullptr) {
        // m_nIndex is a position, hence MF_BYPOSITION.
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_GRAYED));
    }
}

void CMenuCmdUI::ApplyCheck(int nCheck) {
    if (m_pMenu != nullptr) {
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck != 0 ? MF_CHECKED : MF_UNCHECKED));
    }
}

void CMenuCmdUI::ApplyText(LPCTSTR lpszText) {
    if (m_pMenu == nullptr) {
        return;
    }
    // Separators and drop-downs keep their text. A plain item is rewritten with its current grey
    // and check bits, so only its text and id change, and ModifyMenu keeps the same QAction.
    const UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
    if (state == static_cast<UINT>(-1) || (state & (MF_SEPARATOR | MF_POPUP)) != 0) {
        return;
    }
    m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | (state & (MF_GRAYED | MF_CHECKED)),
                        m_nID, lpszText);
}
