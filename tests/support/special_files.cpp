/*
 * Makes real special files with POSIX calls and reads and writes files whose names are raw bytes,
 * reporting failures through GoogleTest checks. FifoHangGuard runs a single thread that waits on a
 * condition variable under m_mutex. If the destructor has not set m_stopping within the patience
 * time, the thread opens the FIFO read-write every 100 ms until it is stopped. Each such open lets
 * any open blocked on the FIFO go on, and it sets m_released.
 */
#include "tests/support/special_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

// Long enough for any open the test makes in passing, short beside the ctest timeout.
constexpr auto kPatience = std::chrono::seconds(5);

// Binds a Unix socket at path and closes it right away: only the node in the folder is wanted.
// FALSE when the path is too long or a call fails.
bool MakeSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must leave room for the terminating NUL that memcpy copies with it.
    if (path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    // The socket's node stays in the folder after the socket itself is closed.
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

}  // namespace

std::vector<SpecialFile> MakeSpecialFiles(const std::string& folder) {
    std::vector<SpecialFile> files;
    const std::string fifo = folder + "/fifo";
    // EXPECT instead of ASSERT: a failure is reported and the other files are still made.
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0644), 0) << std::strerror(errno);
    files.push_back({"FIFO", fifo});
    const std::string socket = folder + "/socket";
    EXPECT_TRUE(MakeSocket(socket)) << std::strerror(errno);
    files.push_back({"socket", socket});
    const std::string device = folder + "/null-device";
    // Only the device node may be missing without a failure. When it cannot be made, it is left
    // out of the list and a note is printed.
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        files.push_back({"device node", device});
    } else {
        std::printf("[ note ] no device node: creating one needs CAP_MKNOD (%s)\n",
                    std::strerror(errno));
    }
    return files;
}

mode_t KindOf(const std::string& path) {
    struct stat st {};
    // lstat does not follow a link. S_IFMT keeps only the type bits, for example S_IFIFO for the
    // FIFO made above.
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // ASSERT in a void function returns from it at once, so nothing is written through a bad
    // descriptor.
    ASSERT_GE(fd, 0) << path << ": " << std::strerror(errno);
    EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

std::string ReadBytes(const std::string& path) {
    // O_NONBLOCK makes opening a FIFO for reading return at once instead of waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return "<missing>";
    }
    std::string bytes;
    char buffer[4096];
    // Reads until end of file or an error, appending each chunk of up to 4096 bytes.
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    // A folder that cannot be opened gives an empty list.
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        ::closedir(dir);
    }
    // Sorting by bytes makes the order independent of the order the directory keeps.
    std::sort(names.begin(), names.end());
    return names;
}

RemovedAtEnd::~RemovedAtEnd() {
    ::unlink(m_path.c_str());
}

FifoHangGuard::FifoHangGuard(std::string fifo) : m_fifo(std::move(fifo)) {
    // A path that is not a FIFO gets no thread, so the destructor has nothing to join.
    if (m_fifo.empty() || !S_ISFIFO(KindOf(m_fifo))) {
        return;
    }
    m_thread = std::thread([this] {
        std::unique_lock lock(m_mutex);
        // This first wait ends with no open at all when the guard is destroyed within the patience
        // time.
        if (m_stop.wait_for(lock, kPatience, [this] { return m_stopping; })) {
            return;
        }
        // Opening both ends at once never waits, and it lets a waiting open go on.
        while (!m_stopping) {
            if (const int fd = ::open(m_fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC); fd >= 0) {
                // Set only after an open has succeeded. The atomic lets Released() read it from
                // the test's thread.
                m_released = true;
                ::close(fd);
            }
            // The wait releases the mutex, so the destructor can take it and set m_stopping.
            m_stop.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_stopping; });
        }
    });
}

// m_stopping is set under the mutex before the notify, so the thread cannot miss the wake-up
// between its check and its wait.
FifoHangGuard::~FifoHangGuard() {
    if (m_thread.joinable()) {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_stop.notify_all();
        m_thread.join();
    }
}
