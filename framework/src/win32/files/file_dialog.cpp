// The Open and Save As dialogs on Win32: the common dialogs (GetOpenFileNameW,
// GetSaveFileNameW), owned by the main window.
#include <string>
#include <vector>

#include "system/wide_text.h"
#include "system/win32_api.h"

namespace {

// Room for the chosen path, in UTF-16 units; long paths fit.
constexpr size_t kPathRoom = 32768;

// The one filter: "All Files (*.*)", every file.
std::wstring AllFilesFilter() {
    CString name;
    name.LoadString(AFX_IDS_ALLFILTER);
    std::wstring filter = AfxWide(name.str());
    filter.push_back(L'\0');
    filter += L"*.*";
    filter.push_back(L'\0');
    filter.push_back(L'\0');
    return filter;
}

}  // namespace

BOOL AfxPromptFileName(CString& fileName, BOOL bOpenFileDialog, LPCTSTR lpszTitle) {
    std::vector<wchar_t> path(kPathRoom, L'\0');
    if (!bOpenFileDialog) {
        const std::wstring proposed = AfxWide(fileName.str());
        proposed.copy(path.data(), std::min(proposed.size(), path.size() - 1));
    }
    const std::wstring filter = AllFilesFilter();
    const std::wstring title = AfxWide(lpszTitle);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    CWnd* main = AfxGetMainWnd();
    dialog.hwndOwner = main != nullptr ? main->m_hWnd : nullptr;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<Win32DWORD>(path.size());
    dialog.lpstrTitle = lpszTitle != nullptr ? title.c_str() : nullptr;
    // No extension is added to a name typed without one.
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    dialog.Flags |= bOpenFileDialog ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT;
    const BOOL chosen = bOpenFileDialog ? ::GetOpenFileNameW(&dialog) : ::GetSaveFileNameW(&dialog);
    if (!chosen) {
        return FALSE;
    }
    fileName = CString(AfxUtf8(path.data()));
    return TRUE;
}
