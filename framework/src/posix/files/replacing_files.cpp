#include "files/replacing_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

namespace {

// A file system's limit on the length of one name, where it does not say its own.
constexpr long kDefaultNameMax = NAME_MAX;
// The longest path the system takes, in bytes without the terminating NUL.
constexpr size_t kLongestPath = PATH_MAX - 1;
// How many symbolic links a path may lead through, as the kernel allows.
constexpr int kMaxLinkHops = 40;
// What a temporary name adds to the name it stands beside: ".NAME.XXXXXX".
constexpr std::string_view kTempPrefix = ".";
constexpr std::string_view kTempSuffix = ".XXXXXX";

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

int AfxFollowLinks(std::string path, std::string& target) {
    char resolved[PATH_MAX];
    for (int hops = 0; hops <= kMaxLinkHops; ++hops) {
        if (::realpath(path.c_str(), resolved) != nullptr) {
            target = resolved;
            return 0;
        }
        if (errno != ENOENT) {
            return errno;
        }
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            // A new name, in a folder that must exist.
            if (::realpath(FolderOf(path).c_str(), resolved) == nullptr) {
                return errno;
            }
            const std::string folder = resolved;
            target = (folder == "/" ? folder : folder + "/") + path.substr(path.rfind('/') + 1);
            return 0;
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length <= 0 || static_cast<size_t>(length) >= link.size()) {
            return length < 0 ? errno : ENAMETOOLONG;
        }
        link.resize(static_cast<size_t>(length));
        path = link.front() == '/' ? link : FolderOf(path) + "/" + link;
    }
    return ELOOP;
}

std::optional<std::string> AfxTempNameBeside(const std::string& target) {
    const std::string folder = FolderOf(target);
    const std::string start = (folder == "/" ? folder : folder + "/") + std::string(kTempPrefix);
    long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (nameMax <= 0) {
        nameMax = kDefaultNameMax;
    }
    const size_t fixed = kTempPrefix.size() + kTempSuffix.size();
    if (static_cast<size_t>(nameMax) < fixed || start.size() + kTempSuffix.size() > kLongestPath) {
        return std::nullopt;
    }
    const size_t room = std::min(static_cast<size_t>(nameMax) - fixed,
                                 kLongestPath - start.size() - kTempSuffix.size());
    std::string name = target.substr(target.rfind('/') + 1);
    if (name.size() > room) {
        size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
            --cut;  // a UTF-8 continuation byte
        }
        name.resize(cut);
    }
    return start + name + std::string(kTempSuffix);
}

namespace {

// Written files get the permissions a newly created file would get.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool AfxTakeOwnerAndMode(int fd, const std::string& replaced) {
    struct stat old {};
    if (::stat(replaced.c_str(), &old) != 0) {
        return ::fchmod(fd, NewFileMode()) == 0;
    }
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
        static_cast<void>(groupOnly);  // refused too: not one of the process's groups
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}
