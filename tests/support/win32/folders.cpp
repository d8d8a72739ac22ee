/*
 * Implements the folder helpers on the Win32 file calls. FolderListing walks a folder recursively
 * through AddListing and sorts the relative paths, and RemoveFolderTree deletes in the reverse of
 * that sorted order, which puts each folder's contents before the folder itself. TemporaryFolder
 * makes a uniquely named folder under the temporary path and hands it to RemoveFolderTree when
 * destroyed. WindowsPathOfBuildFile turns a host path that begins with a slash into a Windows path
 * through Wine's kernel32 export, and passes any other path through as UTF-16.
 */
#include "tests/support/win32/folders.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tests/support/win32/text.h"

namespace quarvel::test {

namespace {

// Gives INVALID_FILE_ATTRIBUTES when the path cannot be queried, which both existence checks read
// as absent.
DWORD Attributes(const std::wstring& path) {
    return GetFileAttributesW(path.c_str());
}

void AddListing(const std::wstring& folder, const std::wstring& prefix,
                std::vector<std::wstring>& listing) {
    WIN32_FIND_DATAW found;
    // The appended wildcard makes the search yield every entry of the folder; a folder that cannot
    // be searched adds nothing.
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = found.cFileName;
        // The entries for the folder itself and its parent would make the recursion loop without
        // end.
        if (name == L"." || name == L"..") continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // A folder is listed with a trailing backslash before its own contents, and the prefix
            // carries down, so a file inside sub is listed as sub\name.
            listing.push_back(prefix + name + L"\\");
            AddListing(folder + L"\\" + name, prefix + name + L"\\", listing);
        } else {
            listing.push_back(prefix + name);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

}  // namespace

TemporaryFolder::TemporaryFolder() {
    wchar_t base[MAX_PATH + 1];
    if (GetTempPathW(MAX_PATH + 1, base) == 0) {
        throw std::runtime_error(WithLastError("cannot find the temporary folder"));
    }
    // Up to 1000 names are tried; a name that already exists moves on to the next tick-based
    // suffix, while any other failure stops at once and throws with that error.
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        const std::wstring path = std::wstring(base) + L"quarvel-test-" +
                                  std::to_wstring(GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(GetTickCount64() + attempt);
        if (CreateDirectoryW(path.c_str(), nullptr)) {
            m_path = path;
            return;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    throw std::runtime_error(WithLastError("cannot make a temporary folder"));
}

TemporaryFolder::~TemporaryFolder() {
    RemoveFolderTree(m_path);
}

bool FileExists(const std::wstring& path) {
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::wstring& path) {
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::wstring> FolderListing(const std::wstring& folder) {
    std::vector<std::wstring> listing;
    AddListing(folder, L"", listing);
    // Sorting puts a folder's entry ahead of every entry under it, since it is their prefix;
    // RemoveFolderTree depends on this order.
    std::sort(listing.begin(), listing.end());
    return listing;
}

std::string FileBytes(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + Utf8(path));
    // Reads the whole stream as raw bytes; binary mode leaves line endings unchanged.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    std::ofstream file(std::filesystem::path(path), std::ios::binary);
    file << bytes;
    // A file that did not open leaves the stream failed, so this flush check also reports that
    // case.
    if (!file.flush()) throw std::runtime_error("cannot write " + Utf8(path));
}

void RemoveFolderTree(const std::wstring& folder) {
    for (const std::wstring& entry : [&] {
             std::vector<std::wstring> listing = FolderListing(folder);
             std::reverse(listing.begin(), listing.end());  // what a folder holds comes first
             return listing;
         }()) {
        // After the reversal a folder comes after everything below it, so each RemoveDirectoryW
        // meets a folder already emptied.
        const std::wstring path = folder + L"\\" + entry;
        if (entry.back() == L'\\') {
            RemoveDirectoryW(path.c_str());
        } else {
            // Clearing the attributes first lets DeleteFileW remove a read-only file.
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(path.c_str());
        }
    }
    // The top folder goes last, once its contents are gone.
    RemoveDirectoryW(folder.c_str());
}

std::wstring WindowsPathOfBuildFile(const std::string& path) {
    // An empty path, or one that does not start with a slash, is taken as a Windows path already.
    if (path.empty() || path.front() != '/') return Wide(path);
    using DosFileName = LPWSTR(CDECL*)(LPCSTR);
    // The export is looked up at run time, so the same program loads where kernel32 lacks it; then
    // the lookup gives null and a host path throws.
    const auto dosFileName = reinterpret_cast<DosFileName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    if (dosFileName == nullptr) throw std::runtime_error("a host path needs Wine: " + path);
    const LPWSTR name = dosFileName(path.c_str());
    if (name == nullptr) throw std::runtime_error("Wine has no Windows name for " + path);
    std::wstring windowsPath = name;
    // The returned name lives on the process heap, so it is copied into the result before being
    // freed there.
    HeapFree(GetProcessHeap(), 0, name);
    return windowsPath;
}

}  // namespace quarvel::test
