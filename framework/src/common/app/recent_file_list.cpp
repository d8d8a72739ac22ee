/*
 * Keeps the recent-file names in a fixed-size vector, most recent first, with empty strings
 * marking unused slots. Add and Remove keep that size: Add shifts entries down and overwrites the
 * top, while Remove erases an entry and appends an empty slot. UpdateMenu rebuilds the menu items
 * from GetDisplayName on each update request. ReadList and WriteList move the vector to and from
 * the profile through AfxGetApp, and do nothing when there is no application.
 */
#include "app/recent_file_list.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "files/path_names.h"
#include "layer/afx_ids.h"
#include "layer/app.h"
#include "layer/menu.h"

CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat,
                                 int nSize, int nMaxDispLen)
    : m_nStart(nStart),
      m_strSectionName(lpszSection),
      m_strEntryFormat(lpszEntryFormat),
      m_nMaxDisplayLength(nMaxDispLen),
      m_arrNames(static_cast<size_t>(std::max(nSize, 0))) {}

void CRecentFileList::Add(LPCTSTR lpszPathName) {
    if (m_arrNames.empty() || lpszPathName == nullptr || *lpszPathName == '\0') {
        return;
    }
    auto same = std::find_if(m_arrNames.begin(), m_arrNames.end(), [&](const CString& name) {
        return AfxComparePath(name, lpszPathName);
    });
    if (same == m_arrNames.end()) {
        same = m_arrNames.end() - 1;  // the oldest entry drops out
    }
    // Example with slots A,B,C,D: adding C shifts A and B down to give C,A,B,D, and adding E drops
    // D to give E,A,B,C.
    std::move_backward(m_arrNames.begin(), same, same + 1);
    m_arrNames.front() = CString(lpszPathName);
}

void CRecentFileList::Remove(int nIndex) {
    if (nIndex < 0 || nIndex >= GetSize()) {
        return;
    }
    m_arrNames.erase(m_arrNames.begin() + nIndex);
    m_arrNames.emplace_back();
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir,
                                     BOOL bAtLeastName) const {
    if (nIndex < 0 || nIndex >= GetSize() || m_arrNames[static_cast<size_t>(nIndex)].IsEmpty()) {
        return FALSE;
    }
    const std::string& path = m_arrNames[static_cast<size_t>(nIndex)].str();
    const size_t slash = path.rfind('/');
    if (lpszCurDir != nullptr && *lpszCurDir != '\0' && slash != std::string::npos &&
        AfxComparePath(CString(slash == 0 ? "/" : path.substr(0, slash)), lpszCurDir)) {
        strName = AfxGetFileTitle(path.c_str());
    } else {
        strName = AfxAbbreviateName(path.c_str(), m_nMaxDisplayLength, bAtLeastName);
    }
    return TRUE;
}

namespace {

// "&1 name": the entry's number is its mnemonic, and the name's own "&" are doubled so
// that they show as they are.
CString MenuText(int number, const CString& name) {
    // Built by appending only: GCC 12 at -O3 takes a text put in front of a std::string for
    // an overlapping copy (-Wrestrict), wrongly.
    std::string text;
    // Example: 3 gives "&3 ", 10 gives "1&0 " with 0 as its mnemonic, and 11 or more get no
    // mnemonic.
    if (number < 10) {
        text += '&';
        text += std::to_string(number);
    } else {
        text += number == 10 ? "1&0" : std::to_string(number);
    }
    text += ' ';
    for (char c : name.str()) {
        text += c;
        if (c == '&') {
            text += '&';
        }
    }
    return CString(std::move(text));
}

}  // namespace

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI) {
    CMenu* menu = pCmdUI->m_pMenu;
    const UINT first = pCmdUI->m_nID;
    if (menu == nullptr) {
        pCmdUI->Enable(!m_arrNames.empty() && !m_arrNames.front().IsEmpty());
        return;
    }
    if (m_strOriginal.IsEmpty()) {
        // Captured only on the first update, while the item still holds its placeholder text.
        menu->GetMenuString(first, m_strOriginal, MF_BYCOMMAND);
    }
    // The entries of an earlier opening go; the first one's item stays as the anchor.
    for (int i = 1; i < GetSize(); ++i) {
        menu->DeleteMenu(first + static_cast<UINT>(i), MF_BYCOMMAND);
    }
    std::error_code error;
    // On failure the path is empty, so GetDisplayName abbreviates every name instead of shortening
    // it to the file title.
    const std::string curDir = std::filesystem::current_path(error).string();
    std::vector<CString> texts;
    for (int i = 0; i < GetSize(); ++i) {
        CString name;
        if (!GetDisplayName(name, i, curDir.c_str())) {
            break;  // the menu shows the entries up to the first empty one
        }
        texts.push_back(MenuText(i + 1 + static_cast<int>(m_nStart), name));
    }
    if (texts.empty()) {
        menu->ModifyMenu(pCmdUI->m_nIndex, MF_BYPOSITION | MF_STRING | MF_GRAYED, first,
                         m_strOriginal);
        pCmdUI->Enable(FALSE);
        // The item count changed, so the walk's bound is refreshed.
        pCmdUI->m_nIndexMax = menu->GetMenuItemCount();
        return;
    }
    menu->ModifyMenu(pCmdUI->m_nIndex, MF_BYPOSITION | MF_STRING, first, texts.front());
    for (size_t k = 1; k < texts.size(); ++k) {
        menu->InsertMenu(pCmdUI->m_nIndex + static_cast<UINT>(k), MF_BYPOSITION | MF_STRING,
                         first + static_cast<UINT>(k), texts[k]);
    }
    // The menu's walk goes on after the last entry, which is enabled like the others.
    pCmdUI->m_nIndex += static_cast<UINT>(texts.size() - 1);
    pCmdUI->m_nIndexMax = menu->GetMenuItemCount();
    pCmdUI->m_bEnableChanged = TRUE;
}

CString CRecentFileList::EntryName(int nIndex) const {
    std::string entry = m_strEntryFormat.str();
    if (const size_t at = entry.find("%d"); at != std::string::npos) {
        // Example: "File%d" with index 0 gives "File1"; only the first "%d" is replaced.
        entry.replace(at, 2, std::to_string(nIndex + 1));
    }
    return CString(std::move(entry));
}

void CRecentFileList::ReadList() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return;
    }
    for (int i = 0; i < GetSize(); ++i) {
        m_arrNames[static_cast<size_t>(i)] =
            app->GetProfileString(m_strSectionName, EntryName(i), "");
    }
}

void CRecentFileList::WriteList() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return;
    }
    // A null entry and value remove the whole section first, so slots that are now empty leave no
    // stale values behind.
    app->WriteProfileString(m_strSectionName, nullptr, nullptr);
    for (int i = 0; i < GetSize(); ++i) {
        if (!m_arrNames[static_cast<size_t>(i)].IsEmpty()) {
            app->WriteProfileString(m_strSectionName, EntryName(i),
                                    m_arrNames[static_cast<size_t>(i)]);
        }
    }
}
