// CFile on Win32: CreateFileW with the system's sharing modes. A new file is written under a
// temporary name in the folder of the file it replaces and takes that file's place only when it
// is complete (MoveFileExW with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH), so that a
// failed save leaves the old file as it was.
//
// The file's handle lives in the descriptor field that POSIX uses: a kernel handle keeps its
// value in 32 bits (HandleToLong, LongToHandle), and an invalid one is -1 there too.
#include <string>

#include "system/wide_text.h"
#include "system/win32_api.h"

namespace {

// The prefix of the temporary files written beside a document.
constexpr const wchar_t* kTempPrefix = L"qv";
// The path prefix with which the system names a file's final path.
constexpr std::wstring_view kLongPathPrefix = L"\\\\?\\";

int Stored(HANDLE handle) {
    return handle == INVALID_HANDLE_VALUE ? -1 : static_cast<int>(::HandleToLong(handle));
}

HANDLE Handle(int stored) {
    return stored < 0 ? INVALID_HANDLE_VALUE : ::LongToHandle(stored);
}

Win32DWORD ShareMode(UINT share) {
    switch (share) {
        case CFile::shareExclusive:
            return 0;
        case CFile::shareDenyWrite:
            return FILE_SHARE_READ;
        case CFile::shareDenyRead:
            return FILE_SHARE_WRITE;
        default:
            return FILE_SHARE_READ | FILE_SHARE_WRITE;
    }
}

bool Fail(CFileException* pError, int cause, int osError, const std::string& path) {
    if (pError != nullptr) {
        *pError = CFileException(cause, osError, path.c_str());
    }
    return false;
}

bool FailOs(CFileException* pError, Win32DWORD osError, const std::string& path) {
    const auto error = static_cast<int>(osError);
    return Fail(pError, CFileException::OsErrorToException(error, path.c_str()), error, path);
}

// Only files on a disk are documents: a folder, a pipe or a device is refused.
bool FailNotRegular(CFileException* pError, const std::string& path) {
    return Fail(pError, CFileException::invalidFile, ERROR_ACCESS_DENIED, path);
}

std::wstring FolderOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash + 1);
}

// The file a handle has open, by its final path: links and junctions on the way are followed.
std::wstring FinalPath(HANDLE handle, const std::wstring& fallback) {
    const Win32DWORD length = ::GetFinalPathNameByHandleW(handle, nullptr, 0, FILE_NAME_NORMALIZED);
    if (length == 0) {
        return fallback;
    }
    std::wstring path(length, L'\0');
    const Win32DWORD written =
        ::GetFinalPathNameByHandleW(handle, path.data(), length, FILE_NAME_NORMALIZED);
    if (written == 0 || written >= length) {
        return fallback;
    }
    path.resize(written);
    if (path.starts_with(kLongPathPrefix) && path.size() > kLongPathPrefix.size() + 1 &&
        path[kLongPathPrefix.size() + 1] == L':') {
        path.erase(0, kLongPathPrefix.size());
    }
    return path;
}

}  // namespace

int CFileException::OsErrorToException(int osError, LPCTSTR /*lpszFileName*/) {
    switch (static_cast<Win32DWORD>(osError)) {
        case ERROR_SUCCESS:
            return none;
        case ERROR_FILE_NOT_FOUND:
            return fileNotFound;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_DIRECTORY:
            return badPath;
        case ERROR_TOO_MANY_OPEN_FILES:
            return tooManyOpenFiles;
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
        case ERROR_NOT_READY:
            return accessDenied;
        case ERROR_INVALID_HANDLE:
        case ERROR_INVALID_FUNCTION:
            return invalidFile;
        case ERROR_CURRENT_DIRECTORY:
            return removeCurrentDir;
        case ERROR_CANNOT_MAKE:
            return directoryFull;
        case ERROR_SEEK:
        case ERROR_NEGATIVE_SEEK:
            return badSeek;
        case ERROR_CRC:
        case ERROR_READ_FAULT:
        case ERROR_WRITE_FAULT:
        case ERROR_GEN_FAILURE:
        case ERROR_IO_DEVICE:
            return hardIO;
        case ERROR_SHARING_VIOLATION:
            return sharingViolation;
        case ERROR_LOCK_VIOLATION:
            return lockViolation;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return diskFull;
        case ERROR_HANDLE_EOF:
            return endOfFile;
        default:
            return genericException;
    }
}

// The file that a new one will replace is held open meanwhile (others may read it, and it may
// be replaced, but no one writes it), so that a file someone is writing is not replaced.
BOOL CFile::OpenToReplace(const std::string& path, UINT share, CFileException* pError) {
    std::wstring target = AfxWide(path);
    const Win32DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return FailNotRegular(pError, path);
        }
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            return Fail(pError, CFileException::accessDenied, ERROR_ACCESS_DENIED, path);
        }
        const Win32DWORD sharing =
            FILE_SHARE_READ | FILE_SHARE_DELETE | (share == shareDenyNone ? FILE_SHARE_WRITE : 0);
        HANDLE lock = ::CreateFileW(target.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (lock == INVALID_HANDLE_VALUE) {
            return FailOs(pError, ::GetLastError(), path);
        }
        m_lockFd = Stored(lock);
        if (::GetFileType(lock) != FILE_TYPE_DISK) {
            Reset();
            return FailNotRegular(pError, path);
        }
        // A link stays a link: the file it leads to is the one replaced.
        target = FinalPath(lock, target);
    } else if (const Win32DWORD error = ::GetLastError(); error != ERROR_FILE_NOT_FOUND) {
        return FailOs(pError, error, path);
    }
    std::wstring temp(MAX_PATH + 1, L'\0');
    if (::GetTempFileNameW(FolderOf(target).c_str(), kTempPrefix, 0, temp.data()) == 0) {
        const Win32DWORD error = ::GetLastError();
        Reset();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_DIRECTORY
                   ? Fail(pError, CFileException::badPath, static_cast<int>(error), path)
                   : FailOs(pError, error, path);
    }
    temp.resize(temp.find(L'\0'));
    m_strTempName = CString(AfxUtf8(temp));
    HANDLE file = ::CreateFileW(temp.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const Win32DWORD error = ::GetLastError();
        Abort();
        return FailOs(pError, error, path);
    }
    m_fd = Stored(file);
    m_strTarget = CString(AfxUtf8(target));
    return TRUE;
}

// An existing file (or, with modeCreate and modeNoTruncate, one created if missing).
BOOL CFile::OpenExisting(const std::string& path, UINT nOpenFlags, CFileException* pError) {
    const std::wstring name = AfxWide(path);
    const Win32DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return FailNotRegular(pError, path);
    }
    const UINT access = nOpenFlags & kAccessBits;
    const Win32DWORD rights = access == modeWrite       ? GENERIC_WRITE
                              : access == modeReadWrite ? GENERIC_READ | GENERIC_WRITE
                                                        : GENERIC_READ;
    HANDLE file = ::CreateFileW(name.c_str(), rights, ShareMode(nOpenFlags & kShareBits), nullptr,
                                (nOpenFlags & modeCreate) != 0 ? OPEN_ALWAYS : OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return FailOs(pError, ::GetLastError(), path);
    }
    m_fd = Stored(file);
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        Reset();
        return FailNotRegular(pError, path);
    }
    return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
    auto* bytes = static_cast<char*>(lpBuf);
    UINT done = 0;
    while (done < nCount) {
        Win32DWORD n = 0;
        if (!::ReadFile(Handle(m_fd), bytes + done, nCount - done, &n, nullptr)) {
            CFileException::ThrowOsError(static_cast<int>(::GetLastError()), m_strFileName);
        }
        if (n == 0) {
            break;
        }
        done += static_cast<UINT>(n);
    }
    return done;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
    const auto* bytes = static_cast<const char*>(lpBuf);
    UINT done = 0;
    while (done < nCount) {
        Win32DWORD n = 0;
        if (!::WriteFile(Handle(m_fd), bytes + done, nCount - done, &n, nullptr)) {
            CFileException::ThrowOsError(static_cast<int>(::GetLastError()), m_strFileName);
        }
        done += static_cast<UINT>(n);
    }
}

void CFile::Flush() {
    if (m_fd >= 0 && !::FlushFileBuffers(Handle(m_fd))) {
        CFileException::ThrowOsError(static_cast<int>(::GetLastError()), m_strFileName);
    }
}

void CFile::Close() {
    if (m_fd < 0) {
        return;
    }
    if (!m_strTempName.IsEmpty()) {
        // The new file reaches the disk before it takes the old one's name.
        Flush();
        const BOOL closed = ::CloseHandle(Handle(m_fd));
        m_fd = -1;
        const Win32DWORD closeError = ::GetLastError();
        if (m_lockFd >= 0) {
            ::CloseHandle(Handle(m_lockFd));
            m_lockFd = -1;
        }
        if (!closed) {
            Abort();
            CFileException::ThrowOsError(static_cast<int>(closeError), m_strFileName);
        }
        const std::wstring temp = AfxWide(m_strTempName.str());
        const std::wstring target = AfxWide(m_strTarget.str());
        if (!::MoveFileExW(temp.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            const Win32DWORD error = ::GetLastError();
            Abort();
            CFileException::ThrowOsError(static_cast<int>(error), m_strFileName);
        }
        m_strTempName.Empty();
        Reset();
        return;
    }
    const BOOL closed = ::CloseHandle(Handle(m_fd));
    m_fd = -1;
    const Win32DWORD error = ::GetLastError();
    Reset();
    if (!closed) {
        CFileException::ThrowOsError(static_cast<int>(error), m_strFileName);
    }
}

void CFile::Abort() {
    if (m_fd >= 0) {
        ::CloseHandle(Handle(m_fd));
        m_fd = -1;
    }
    if (!m_strTempName.IsEmpty()) {
        ::DeleteFileW(AfxWide(m_strTempName.str()).c_str());
        m_strTempName.Empty();
    }
    Reset();
}

std::uint64_t CFile::GetLength() const {
    LARGE_INTEGER size{};
    if (m_fd < 0 || !::GetFileSizeEx(Handle(m_fd), &size)) {
        CFileException::ThrowOsError(
            m_fd < 0 ? ERROR_INVALID_HANDLE : static_cast<int>(::GetLastError()), m_strFileName);
    }
    return static_cast<std::uint64_t>(size.QuadPart);
}

BOOL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus) {
    const std::string path = AfxFullPath(lpszFileName).str();
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(AfxWide(path).c_str(), GetFileExInfoStandard, &data)) {
        return FALSE;
    }
    rStatus.m_szFullName = CString(path);
    rStatus.m_size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    rStatus.m_attribute = CFileStatus::normal;
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        rStatus.m_attribute |= CFileStatus::directory;
    }
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
        rStatus.m_attribute |= CFileStatus::readOnly;
    }
    return TRUE;
}

// Lets go of everything but the name, which error texts still need.
void CFile::Reset() {
    if (m_fd >= 0) {
        ::CloseHandle(Handle(m_fd));
        m_fd = -1;
    }
    if (m_lockFd >= 0) {
        ::CloseHandle(Handle(m_lockFd));
        m_lockFd = -1;
    }
    m_strTarget.Empty();
}
