/*
 * Opens, reads, writes and closes files through POSIX descriptors, and turns errno values into
 * CFileException causes. Open works in one of two ways. For a plain open it opens the file and
 * takes an advisory flock that matches the share mode. For a create that truncates, it makes a new
 * file under a temporary name beside the real target; unless the share mode is shareDenyNone, it
 * also holds an exclusive lock on the target through a second descriptor. Close flushes that
 * temporary file and renames it over the target, while Abort and the destructor delete it and
 * leave the old file as it was. Reset drops both descriptors and the target but keeps the file
 * name for error texts.
 */
#include "layer/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "layer/afx_ids.h"
#include "layer/message_box.h"

namespace {

std::string FullPath(LPCTSTR name) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(name, error);
    // When absolute fails, the name is used as given. Otherwise dots are collapsed without
    // resolving links, so "a/../b.txt" run in /home/u becomes "/home/u/b.txt".
    return error ? std::string(name) : full.lexically_normal().string();
}

bool FolderExists(const std::string& path) {
    std::error_code error;
    // Only the parent folder is tested: for "/tmp/x/f" it asks whether "/tmp/x" is a folder, and
    // any error counts as no.
    return std::filesystem::is_directory(std::filesystem::path(path).parent_path(), error);
}

// Written files get the permissions a newly created file would get.
mode_t NewFileMode() {
    // The umask can only be read by setting it, so it is set to 0 and put back at once. With a
    // mask of 022 the result is 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool IsReadOnly(const std::string& path, const struct stat& st) {
    // Root may write anything; a file without any write bit still counts as read-only.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

// Fills *pError when the caller gave one and always returns false, so each failure path can end in
// a single return.
bool Fail(CFileException* pError, int cause, int osError, const std::string& path) {
    if (pError != nullptr) {
        *pError = CFileException(cause, osError, path.c_str());
    }
    return false;
}

bool FailOs(CFileException* pError, int osError, const std::string& path) {
    // The cause is derived from errno, and the path goes with it so that ENOENT can tell a missing
    // folder from a missing file.
    return Fail(pError, CFileException::OsErrorToException(osError, path.c_str()), osError, path);
}

}  // namespace

// Any errno value not listed becomes genericException.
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
            return invalidFile;
        case EBUSY:
        case ETXTBSY:
        // EWOULDBLOCK is what a non-blocking flock gives when another holder has the lock, so
        // share conflicts in Open end up here.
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

void CFileException::ThrowOsError(int osError, LPCTSTR lpszFileName) {
    throw CFileException(OsErrorToException(osError, lpszFileName), osError, lpszFileName);
}

BOOL CFileException::GetErrorMessage(CString& rMessage) const {
    // endOfFile is shown with the generic text. Every other cause picks the string whose id is
    // AFX_IDP_FILE_NONE plus the cause, with the file name filled in.
    const int cause = m_cause == endOfFile ? genericException : m_cause;
    AfxFormatString1(rMessage, AFX_IDP_FILE_NONE + static_cast<UINT>(cause), m_strFileName);
    return TRUE;
}

CFile::~CFile() {
    // A file still open when destroyed is abandoned, not closed: a pending replacement is deleted
    // and the old file stays.
    Abort();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    // Any earlier open is abandoned first, so reopening an object never renames its previous
    // temporary file into place.
    Abort();
    const std::string path = FullPath(lpszFileName);
    m_strFileName = CString(path);
    // access is compared with modeWrite and modeReadWrite below, and share with the share-mode
    // constants.
    const UINT access = nOpenFlags & 0x3;
    const UINT share = nOpenFlags & 0x70;

    if ((nOpenFlags & modeCreate) != 0 && (nOpenFlags & modeNoTruncate) == 0) {
        // A new file: written beside the target under a temporary name, renamed over
        // it on Close. The target itself (the file a link points to) is locked, so a
        // file that someone is reading is not replaced.
        std::string target = path;
        struct stat st {};
        mode_t mode = NewFileMode();
        // A target that does not exist yet is not an error: the new file gets the umask mode and
        // no lock is taken.
        if (::stat(path.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) {
                return Fail(pError, CFileException::invalidFile, EISDIR, path);
            }
            if (IsReadOnly(path, st)) {
                return Fail(pError, CFileException::accessDenied, EACCES, path);
            }
            char resolved[PATH_MAX];
            // realpath follows links, so for a link the temporary file and the rename go to the
            // file it points at, and the link itself is kept. If realpath fails, the full path is
            // used.
            if (::realpath(path.c_str(), resolved) != nullptr) {
                target = resolved;
            }
            // The replacement keeps the old file's permission bits, set-id and sticky bits
            // included.
            mode = st.st_mode & 07777;
            m_lockFd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
            // With shareDenyNone the descriptor is opened but not locked. Otherwise a lock held
            // elsewhere fails the open at once instead of waiting.
            if (m_lockFd >= 0 && share != shareDenyNone &&
                ::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
                // errno is saved before Reset, whose close calls may change it.
                const int error = errno;
                Reset();
                return FailOs(pError, error, path);
            }
        }
        // ".name.XXXXXX" beside the target, put together by appending: GCC 12 at -O3 mistakes
        // an insertion into a std::string for an overlapping copy.
        const std::size_t nameStart = target.rfind('/') + 1;
        // For "/home/u/doc.txt", nameStart is 8 and temp becomes "/home/u/.doc.txt.XXXXXX". A name
        // without '/' gives npos + 1, which wraps to 0.
        std::string temp = target.substr(0, nameStart);
        temp += '.';
        temp.append(target, nameStart);
        temp += ".XXXXXX";
        // mkostemp replaces the X's in place with a unique suffix and creates the file with
        // owner-only permissions, so fchmod below sets the wanted mode.
        m_fd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (m_fd < 0) {
            const int error = errno;
            Reset();
            return FailOs(pError, error, path);
        }
        // The temporary name is stored before fchmod so that a failure there lets Abort unlink the
        // file.
        m_strTempName = CString(temp);
        if (::fchmod(m_fd, mode) != 0) {
            const int error = errno;
            Abort();
            return FailOs(pError, error, path);
        }
        m_strTarget = CString(target);
        return TRUE;
    }

    int flags = O_CLOEXEC;
    // If modeCreate is set here, modeNoTruncate is set too, so O_CREAT keeps an existing file's
    // contents. Without modeCreate, a missing file fails with ENOENT.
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
    struct stat st {};
    // A directory, device or any other non-regular file is refused, and it is reported as
    // invalidFile with EISDIR whatever it is.
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Reset();
        return Fail(pError, CFileException::invalidFile, EISDIR, path);
    }
    // Deny-write and exclusive sharing hold against every other opener that asks
    // for sharing too.
    int lock = 0;
    if (share == shareDenyWrite) {
        lock = LOCK_SH;
    } else if (share == shareExclusive || share == shareDenyRead) {
        lock = LOCK_EX;
    }
    // shareDenyNone and any other share value take no lock.
    if (lock != 0 && ::flock(m_fd, lock | LOCK_NB) != 0) {
        const int error = errno;
        Reset();
        return FailOs(pError, error, path);
    }
    m_strFileName = CString(path);
    return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
    auto* bytes = static_cast<char*>(lpBuf);
    UINT done = 0;
    // Loops because read may return fewer bytes than asked, and a signal restarts the call. A
    // return of 0 is end of file, so a short count means the file ended.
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
    // Keeps writing until every byte is out, retrying after signals. Any other error throws,
    // possibly with part of the buffer already written.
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
    // Calling this on a closed file does nothing. fsync failing with EINVAL, meaning the
    // descriptor cannot be synced, is not treated as an error.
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
        // m_fd is cleared before Abort so the descriptor is not closed twice. Abort then deletes
        // the temporary file and the old file stays.
        if (::close(m_fd) != 0) {
            m_fd = -1;
            const int error = errno;
            Abort();
            CFileException::ThrowOsError(error, m_strFileName);
        }
        m_fd = -1;
        // rename swaps the target in one step, so readers see either the old file or the new one.
        // The target's lock is held until Reset below.
        if (::rename(m_strTempName, m_strTarget) != 0) {
            const int error = errno;
            Abort();
            CFileException::ThrowOsError(error, m_strFileName);
        }
        // The name is cleared before Reset so that a later Abort or the destructor does not try to
        // unlink it again.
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
    // Closes without flushing and deletes any temporary file, so a replacement in progress is
    // dropped and the target is left as it was.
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
        // A closed file reports EBADF. In replace mode, the length is that of the temporary file.
        CFileException::ThrowOsError(m_fd < 0 ? EBADF : errno, m_strFileName);
    }
    return static_cast<std::uint64_t>(st.st_size);
}

BOOL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus) {
    const std::string path = FullPath(lpszFileName);
    struct stat st {};
    // stat follows links, so the size and attributes are those of the file a link points to. Any
    // failure, a missing file included, returns FALSE and leaves rStatus unchanged.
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
    // m_strTempName is not cleared here; Close and Abort clear it themselves.
    m_strTarget.Empty();
}
