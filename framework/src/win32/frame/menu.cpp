// Menus on Win32: a CMenu is the layer's object for one of the system's menus.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "frame/menu_resources.h"
#include "system/wide_text.h"

namespace {

// Maps each system menu handle to the CMenu object that FromHandle made for it; being a
// function-local static, it is built on first use.
std::unordered_map<HMENU, std::unique_ptr<CMenu>>& MenuObjects() {
    static std::unordered_map<HMENU, std::unique_ptr<CMenu>> objects;
    return objects;
}

// Builds the items in template order, recursing into each popup item's own list. The drop-down is
// filled completely before it is appended, and its handle stands in for the item's id.
void AppendItems(HMENU menu, std::span<const MenuItemTemplate> items) {
    for (const MenuItemTemplate& item : items) {
        if ((item.flags & MF_SEPARATOR) != 0) {
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const std::wstring text = AfxWide(item.text);
        if ((item.flags & MF_POPUP) != 0) {
            HMENU popup = ::CreatePopupMenu();
            AppendItems(popup, item.popup);
            ::AppendMenuW(menu, (item.flags & ~MF_POPUP) | MF_POPUP | MF_STRING,
                          reinterpret_cast<UINT_PTR>(popup), text.c_str());
        } else {
            ::AppendMenuW(menu, item.flags | MF_STRING, item.id, text.c_str());
        }
    }
}

// A menu's items are texts; a null text makes a separator of a new item only.
std::wstring ItemText(UINT nFlags, LPCTSTR lpszNewItem) {
    // Separators take no text, so only real items are converted to wide text.
    return (nFlags & MF_SEPARATOR) != 0 ? std::wstring() : AfxWide(lpszNewItem);
}

}  // namespace

// CreateMenu makes a menu bar; the nested drop-downs come from CreatePopupMenu in AppendItems.
HMENU AfxMakeMenuBar(std::span<const MenuItemTemplate> items) {
    HMENU bar = ::CreateMenu();
    AppendItems(bar, items);
    return bar;
}

// Returns null for a null handle or one the system no longer knows as a menu. Otherwise each
// handle gets one CMenu, created on first request and owned by the file's map, so asking twice for
// the same handle gives back the same pointer.
CMenu* CMenu::FromHandle(HMENU hMenu) {
    if (hMenu == nullptr || !::IsMenu(hMenu)) {
        return nullptr;
    }
    // operator[] inserts an empty pointer the first time a handle is seen, which the check below
    // fills.
    std::unique_ptr<CMenu>& object = MenuObjects()[hMenu];
    if (!object) {
        object = std::make_unique<CMenu>(hMenu);
    }
    return object.get();
}

UINT CMenu::GetMenuItemCount() const {
    // -1 stands for "no menu", the same value the system's calls give on failure, so callers test
    // a single sentinel.
    return m_hMenu != nullptr ? static_cast<UINT>(::GetMenuItemCount(m_hMenu))
                              : static_cast<UINT>(-1);
}

UINT CMenu::GetMenuItemID(int nPos) const {
    return m_hMenu != nullptr ? ::GetMenuItemID(m_hMenu, nPos) : static_cast<UINT>(-1);
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
    if (m_hMenu == nullptr) {
        return static_cast<UINT>(-1);
    }
    // -1 from the system means there is no item at that position or with that command.
    const UINT state = ::GetMenuState(m_hMenu, nID, nFlags);
    if (state == static_cast<UINT>(-1)) {
        return state;
    }
    // A drop-down item's state holds its item count in the high byte.
    return state & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
    rString.Empty();
    if (m_hMenu == nullptr) {
        return 0;
    }
    // A null buffer asks only for the length in characters, terminator excluded; 0 also covers a
    // missing item.
    const int length = ::GetMenuStringW(m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (length <= 0) {
        return 0;
    }
    // One more character for the terminator the system writes; the resize below drops it again.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    ::GetMenuStringW(m_hMenu, nIDItem, text.data(), length + 1, nFlags);
    text.resize(static_cast<size_t>(length));
    rString = CString(AfxUtf8(text));
    return rString.GetLength();
}

// Wrapped through FromHandle, so a nested menu keeps one object. A position that holds no
// drop-down gives a null handle, and so null.
CMenu* CMenu::GetSubMenu(int nPos) const {
    return m_hMenu != nullptr ? FromHandle(::GetSubMenu(m_hMenu, nPos)) : nullptr;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    const std::wstring text = ItemText(nFlags, lpszNewItem);
    return m_hMenu != nullptr &&
           ::AppendMenuW(m_hMenu, nFlags, nIDNewItem,
                         (nFlags & MF_SEPARATOR) != 0 ? nullptr : text.c_str());
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    if (m_hMenu == nullptr) {
        return FALSE;
    }
    // With no such item the new one goes at the end.
    if (GetMenuState(nPosition, nFlags & MF_BYPOSITION) == static_cast<UINT>(-1)) {
        // AppendMenuW takes no position, so the by-position flag is cleared before appending.
        return AppendMenu(nFlags & ~MF_BYPOSITION, nIDNewItem, lpszNewItem);
    }
    const std::wstring text = ItemText(nFlags, lpszNewItem);
    return ::InsertMenuW(m_hMenu, nPosition, nFlags, nIDNewItem,
                         (nFlags & MF_SEPARATOR) != 0 ? nullptr : text.c_str());
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    const std::wstring text = ItemText(nFlags, lpszNewItem);
    return m_hMenu != nullptr &&
           ::ModifyMenuW(m_hMenu, nPosition, nFlags, nIDNewItem,
                         (nFlags & MF_SEPARATOR) != 0 ? nullptr : text.c_str());
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) {
    return m_hMenu != nullptr && ::DeleteMenu(m_hMenu, nPosition, nFlags);
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) {
    return m_hMenu != nullptr && ::RemoveMenu(m_hMenu, nPosition, nFlags);
}

// Returns only the previous gray state: for example, an item that was MF_GRAYED | MF_DISABLED (3)
// gives MF_GRAYED (1). Returns -1 when the item or the menu is missing.
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
    if (m_hMenu == nullptr) {
        return static_cast<UINT>(-1);
    }
    const Win32DWORD previous = ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable);
    return previous == static_cast<Win32DWORD>(-1) ? static_cast<UINT>(-1)
                                                   : static_cast<UINT>(previous) & MF_GRAYED;
}

// Returns MF_CHECKED (8) if the item was checked before and 0 if not, or -1 when the item or the
// menu is missing.
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    if (m_hMenu == nullptr) {
        return static_cast<UINT>(-1);
    }
    const Win32DWORD previous = ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck);
    return previous == static_cast<Win32DWORD>(-1) ? static_cast<UINT>(-1)
                                                   : static_cast<UINT>(previous) & MF_CHECKED;
}
