// Path names on Windows: "C:\folder\file", "\" (or "/") between folders, letters in either case
// alike, and a file known by its volume and file index. Paths are UTF-16 at the system, UTF-8
// in the layer.
#include <optional>
#include <string>

#include "system/wide_text.h"
#include "system/win32_api.h"

namespace {

// The volume and the file's index on it, for a file that exists.
struct FileIdentity {
    Win32DWORD volume = 0;
    Win32DWORD indexHigh = 0;
    Win32DWORD indexLow = 0;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(LPCTSTR lpszPath) {
    HANDLE file = ::CreateFileW(AfxWide(lpszPath).c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(file, &info) != FALSE;
    ::CloseHandle(file);
    if (!known) {
        return std::nullopt;
    }
    return FileIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

}  // namespace

CString AfxFullPath(LPCTSTR lpszFileIn) {
    if (lpszFileIn == nullptr || *lpszFileIn == '\0') {
        return CString();
    }
    const std::wstring name = AfxWide(lpszFileIn);
    const Win32DWORD length = ::GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (length == 0) {
        return CString(lpszFileIn);
    }
    std::wstring full(length, L'\0');
    const Win32DWORD written = ::GetFullPathNameW(name.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length) {
        return CString(lpszFileIn);
    }
    full.resize(written);
    // "C:\folder\" names the folder as "C:\folder" does; a drive's root keeps its "\".
    while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) {
        full.pop_back();
    }
    return CString(AfxUtf8(full));
}

BOOL AfxComparePath(LPCTSTR lpszPath1, LPCTSTR lpszPath2) {
    const auto first = IdentityOf(lpszPath1);
    const auto second = IdentityOf(lpszPath2);
    if (first && second) {
        return *first == *second;
    }
    const std::wstring a = AfxWide(AfxFullPath(lpszPath1).str());
    const std::wstring b = AfxWide(AfxFullPath(lpszPath2).str());
    return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                  static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

CString AfxGetFileTitle(LPCTSTR lpszPathName) {
    const std::string path = lpszPathName != nullptr ? lpszPathName : "";
    const size_t slash = path.find_last_of("\\/");
    return CString(slash == std::string::npos ? path : path.substr(slash + 1));
}

// The layer holds paths as UTF-8 of the system's UTF-16: they show as they are.
CString AfxPathForDisplay(LPCTSTR lpszPathName) {
    return CString(lpszPathName);
}

CString AfxAbbreviateName(LPCTSTR lpszCanon, int cchMax, BOOL bAtLeastName) {
    const std::wstring path = AfxWide(lpszCanon);
    if (static_cast<int>(path.size()) <= cchMax) {
        return CString(lpszCanon);
    }
    const size_t lastSlash = path.find_last_of(L"\\/");
    const std::wstring name = lastSlash == std::wstring::npos ? path : path.substr(lastSlash + 1);
    // The drive (or the share of a network path) stays in front: "C:\...\folder\file.txt".
    const size_t rootEnd = path.size() > 2 && path[1] == L':' ? 2 : 0;
    const std::wstring prefix = path.substr(0, rootEnd) + L"\\...";
    std::wstring tail = L"\\" + name;
    if (lastSlash == std::wstring::npos || static_cast<int>(prefix.size() + tail.size()) > cchMax) {
        return bAtLeastName ? CString(AfxUtf8(name)) : CString();
    }
    // Whole folders from the end, as many as fit.
    for (size_t end = lastSlash; end > rootEnd + 1;) {
        const size_t start = path.find_last_of(L"\\/", end - 1);
        if (start == std::wstring::npos || start < rootEnd) {
            break;
        }
        const std::wstring folder = path.substr(start + 1, end - start - 1);
        if (static_cast<int>(prefix.size() + 1 + folder.size() + tail.size()) > cchMax) {
            break;
        }
        tail = L"\\" + folder + tail;
        end = start;
    }
    return CString(AfxUtf8(prefix + tail));
}

// "-x" and "/x" are switches; a path on Windows never begins with either ("C:\...", "\\server",
// "folder\file"), so "/" needs no rule of its own.
BOOL AfxIsSwitchArgument(LPCTSTR lpszArg) {
    return lpszArg != nullptr && (lpszArg[0] == '-' || lpszArg[0] == '/') ? TRUE : FALSE;
}
