// The document type's registration with the Windows shell: the program never makes one, but
// unregistering removes what one would have left, under HKEY_CLASSES_ROOT\<file type id>.
#include <string>

#include "system/wide_text.h"
#include "system/win32_api.h"

namespace {

// The keys a registration makes under the type's key, innermost first on each path.
constexpr const wchar_t* kRegistrationKeys[] = {
    L"DefaultIcon",
    L"shell\\open\\command",
    L"shell\\print\\command",
    L"shell\\printto\\command",
};

// Removes the key, then each parent up to (and with) the type's key that is left without
// subkeys.
void RemoveWithEmptyParents(const std::wstring& type, std::wstring path) {
    for (;;) {
        if (::RegDeleteKeyW(HKEY_CLASSES_ROOT, (type + L"\\" + path).c_str()) != ERROR_SUCCESS) {
            return;  // missing, or other keys are still below it
        }
        const size_t slash = path.rfind(L'\\');
        if (slash == std::wstring::npos) {
            break;
        }
        path.resize(slash);
    }
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, type.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return;
    }
    Win32DWORD subkeys = 0;
    const bool counted =
        ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    ::RegCloseKey(key);
    if (counted && subkeys == 0) {
        ::RegDeleteKeyW(HKEY_CLASSES_ROOT, type.c_str());
    }
}

}  // namespace

void CWinApp::UnregisterShellFileTypes() {
    if (!m_pDocManager) {
        return;
    }
    for (CDocTemplate* docTemplate : m_pDocManager->GetTemplates()) {
        CString typeId;
        if (!docTemplate->GetDocString(typeId, CDocTemplate::regFileTypeId) || typeId.IsEmpty()) {
            continue;
        }
        const std::wstring type = AfxWide(typeId.str());
        for (const wchar_t* path : kRegistrationKeys) {
            RemoveWithEmptyParents(type, path);
        }
    }
}
