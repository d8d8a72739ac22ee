#include "layer/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "files/open_flags.h"
#include "files/path_names.h"
#include "files/replacing_files.h"
#include "layer/afx_ids.h"
#include "layer/message_box.h"

namespace {

bool FolderExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(std::filesystem::path(path).parent_path(), error);
}

bool IsReadOnly(const std::string& path, const struct stat& st) {
    // Root may write anything; a file without any write bit still counts as read-only.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

bool Fail(CFileException* pError, int cause, int osError, const std::string& path) {
    if (pError != nullptr) {
        *pError = CFileException(cause, osError, path.c_str());
    }
    return false;
}

bool FailOs(CFileException* pError, int osError, const std::string& path) {
    return Fail(pError, CFileException::OsErrorToException(osError, path.c_str()), osError, path);
}

// Only regular files are documents. A folder, a FIFO, a socket or a device is refused
// alike: a FIFO would wait for a writer, and a device would be written to or replaced.
bool FailNotRegular(CFileException* pError, mode_t mode, const std::string& path) {
    return Fail(pError, CFileException::invalidFile, S_ISDIR(mode) ? EISDIR : ENODEV, path);
}

}  // namespace

int CFileException::OsErrorToException(int osError, LPCTSTR lpszFileName) {
    switch (osError) {
        case 0:
            return none;
        case ENOENT:
            // A missing folder is a bad path; a missing file in an existing folder is not found.
            return lpszFileName != nullptr && !FolderExists(lpszFileName) ? badPath : fileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case EINVAL:
        case ELOOP:
            return badPath;
        case EMFILE:
        case ENFILE:
            return tooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
            return accessDenied;
        case EISDIR:
        case ENXIO:
        case ENODEV:
            // A folder, or a special file: a FIFO without a reader, a device.
            return invalidFile;
        case EBUSY:
        case ETXTBSY:
        case EWOULDBLOCK:
            return sharingViolation;
        case ENOLCK:
        case EDEADLK:
            return lockViolation;
        case ENOSPC:
        case EDQUOT:
            return diskFull;
        case EMLINK:
            return directoryFull;
        case ESPIPE:
            return badSeek;
        case EIO:
            return hardIO;
        default:
            return genericException;
    }
}

// A new file is written beside the one it replaces under a temporary name, and renamed
// over it on Close. A symbolic link stays: the file it leads to is replaced, or
// created when the link leads nowhere yet. That file is locked, so that a file someone
// is reading is not replaced.
BOOL CFile::OpenToReplace(const std::string& path, UINT share, CFileException* pError) {
    std::string target;
    if (const int error = AfxFollowLinks(path, target); error != 0) {
        // Not found on the way there: a folder is missing, perhaps one a link names.
        return error == ENOENT ? Fail(pError, CFileException::badPath, error, path)
                               : FailOs(pError, error, path);
    }
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            return FailNotRegular(pError, st.st_mode, path);
        }
        if (IsReadOnly(target, st)) {
            return Fail(pError, CFileException::accessDenied, EACCES, path);
        }
        // Without O_NONBLOCK a FIFO put in the file's place meanwhile would wait here.
        m_lockFd = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct stat locked {};
        if (m_lockFd >= 0 && (::fstat(m_lockFd, &locked) != 0 || !S_ISREG(locked.st_mode))) {
            Reset();
            return FailNotRegular(pError, locked.st_mode, path);
        }
        if (m_lockFd >= 0 && share != shareDenyNone && ::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            Reset();
            return FailOs(pError, error, path);
        }
    } else if (errno != ENOENT) {
        return FailOs(pError, errno, path);
    }
    std::optional<std::string> temp = AfxTempNameBeside(target);
    if (!temp) {
        Reset();
        return Fail(pError, CFileException::pathTooLong, ENAMETOOLONG, path);
    }
    m_fd = ::mkostemp(temp->data(), O_CLOEXEC);
    if (m_fd < 0) {
        const int error = errno;
        Reset();
        return FailOs(pError, error, path);
    }
    m_strTempName = CString(*temp);
    if (!AfxTakeOwnerAndMode(m_fd, target)) {
        const int error = errno;
        Abort();
        return FailOs(pError, error, path);
    }
    m_strTarget = CString(target);
    return TRUE;
}

// An existing file (or, with modeCreate and modeNoTruncate, one created if missing).
BOOL CFile::OpenExisting(const std::string& path, UINT nOpenFlags, CFileException* pError) {
    // A special file is refused before it is opened, as opening one may wait (a FIFO)
    // or act on a device.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        return FailNotRegular(pError, st.st_mode, path);
    }
    const UINT access = nOpenFlags & kAccessBits;
    // O_NONBLOCK: should a special file take the name meanwhile, the open does not wait
    // for it either, and the type is checked again on what was opened.
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    flags |= access == modeWrite ? O_WRONLY : access == modeReadWrite ? O_RDWR : O_RDONLY;
    if ((nOpenFlags & modeCreate) != 0) {
        flags |= O_CREAT;
    }
    m_fd = ::open(path.c_str(), flags, 0666);
    if (m_fd < 0) {
        const int error = errno;
        Reset();
        return FailOs(pError, error, path);
    }
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Reset();
        return FailNotRegular(pError, st.st_mode, path);
    }
    // A regular file never waits anyway; reads and writes go on as usual.
    const int status = ::fcntl(m_fd, F_GETFL);
    if (status < 0 || ::fcntl(m_fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        const int error = errno;
        Reset();
        return FailOs(pError, error, path);
    }
    // Deny-write and exclusive sharing hold against every other opener that asks
    // for sharing too.
    const UINT share = nOpenFlags & kShareBits;
    int lock = 0;
    if (share == shareDenyWrite) {
        lock = LOCK_SH;
    } else if (share == shareExclusive || share == shareDenyRead) {
        lock = LOCK_EX;
    }
    if (lock != 0 && ::flock(m_fd, lock | LOCK_NB) != 0) {
        const int error = errno;
        Reset();
        return FailOs(pError, error, path);
    }
    return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
    auto* bytes = static_cast<char*>(lpBuf);
    UINT done = 0;
    while (done < nCount) {
        const ssize_t n = ::read(m_fd, bytes + done, nCount - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            CFileException::ThrowOsError(errno, m_strFileName);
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
        const ssize_t n = ::write(m_fd, bytes + done, nCount - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            CFileException::ThrowOsError(errno, m_strFileName);
        }
        done += static_cast<UINT>(n);
    }
}

void CFile::Flush() {
    if (m_fd >= 0 && ::fsync(m_fd) != 0 && errno != EINVAL) {
        CFileException::ThrowOsError(errno, m_strFileName);
    }
}

void CFile::Close() {
    if (m_fd < 0) {
        return;
    }
    if (!m_strTempName.IsEmpty()) {
        // The new file reaches the disk before it takes the old one's name.
        Flush();
        if (::close(m_fd) != 0) {
            m_fd = -1;
            const int error = errno;
            Abort();
            CFileException::ThrowOsError(error, m_strFileName);
        }
        m_fd = -1;
        if (::rename(m_strTempName, m_strTarget) != 0) {
            const int error = errno;
            Abort();
            CFileException::ThrowOsError(error, m_strFileName);
        }
        m_strTempName.Empty();
        Reset();
        return;
    }
    const int result = ::close(m_fd);
    m_fd = -1;
    const int error = errno;
    Reset();
    if (result != 0) {
        CFileException::ThrowOsError(error, m_strFileName);
    }
}

void CFile::Abort() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_strTempName.IsEmpty()) {
        ::unlink(m_strTempName);
        m_strTempName.Empty();
    }
    Reset();
}

std::uint64_t CFile::GetLength() const {
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0) {
        CFileException::ThrowOsError(m_fd < 0 ? EBADF : errno, m_strFileName);
    }
    return static_cast<std::uint64_t>(st.st_size);
}

BOOL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus) {
    const std::string path = AfxFullPath(lpszFileName).str();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return FALSE;
    }
    rStatus.m_szFullName = CString(path);
    rStatus.m_size = static_cast<std::uint64_t>(st.st_size);
    rStatus.m_attribute = CFileStatus::normal;
    if (S_ISDIR(st.st_mode)) {
        rStatus.m_attribute |= CFileStatus::directory;
    }
    if (IsReadOnly(path, st)) {
        rStatus.m_attribute |= CFileStatus::readOnly;
    }
    return TRUE;
}

// Lets go of everything but the name, which error texts still need.
void CFile::Reset() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_lockFd >= 0) {
        ::close(m_lockFd);
        m_lockFd = -1;
    }
    m_strTarget.Empty();
}
