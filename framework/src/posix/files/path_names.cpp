// Path names on a POSIX file system: "/" separates folders, and a file is known by its device
// and inode.
#include "files/path_names.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Where the file system itself ignores letter case, two names in other letters reach
// one inode, so comparing inodes follows each file system's own rule.
std::string CanonicalPath(LPCTSTR lpszPath) {
    std::error_code error;
    const std::filesystem::path canonical =
        std::filesystem::weakly_canonical(AfxFullPath(lpszPath).str(), error);
    return error ? AfxFullPath(lpszPath).str() : canonical.string();
}

}  // namespace

CString AfxFullPath(LPCTSTR lpszFileIn) {
    if (lpszFileIn == nullptr || *lpszFileIn == '\0') {
        return CString();
    }
    // std::filesystem keeps the bytes as they are; a QString would not.
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(lpszFileIn, error);
    if (error) {
        return CString(lpszFileIn);
    }
    std::string path = full.lexically_normal().string();
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return CString(std::move(path));
}

BOOL AfxComparePath(LPCTSTR lpszPath1, LPCTSTR lpszPath2) {
    struct stat first {};
    struct stat second {};
    if (::stat(lpszPath1, &first) == 0 && ::stat(lpszPath2, &second) == 0) {
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    }
    return CanonicalPath(lpszPath1) == CanonicalPath(lpszPath2);
}

CString AfxGetFileTitle(LPCTSTR lpszPathName) {
    const std::string path = lpszPathName != nullptr ? lpszPathName : "";
    return AfxPathForDisplay(path.substr(path.rfind('/') + 1).c_str());
}

// "-x" is a switch. So is "/x", but a path such as "/home/me/notes.txt" starts with
// "/" too: an argument with a further "/" after the first is taken as a path.
BOOL AfxIsSwitchArgument(LPCTSTR lpszArg) {
    const bool isSwitch =
        lpszArg[0] == '-' || (lpszArg[0] == '/' && std::strchr(lpszArg + 1, '/') == nullptr);
    return isSwitch ? TRUE : FALSE;
}
