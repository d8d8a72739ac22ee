// Real special files and odd names for the file and profile tests, made in the test's own folder,
// and a guard that keeps a FIFO from hanging a test that regresses.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct SpecialFile {
    std::string kind;  // "FIFO", "socket", "device node"
    std::string path;
};

// A FIFO, a socket and a character device node (a null device, made only where the
// test may create device nodes; a note says when it is left out) in folder.
std::vector<SpecialFile> MakeSpecialFiles(const std::string& folder);

// The file type bits of what the path itself is (a link is a link), 0 when nothing is
// there.
mode_t KindOf(const std::string& path);

// Files with names given as bytes, which need not be UTF-8.
void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);  // "<missing>" when it cannot be read
// Every name in folder, hidden ones too, sorted.
std::vector<std::string> Names(const std::string& folder);

// Removes the file when it goes out of scope. QTemporaryDir knows names only as text
// and cannot remove one that is not UTF-8.
class RemovedAtEnd {
public:
    explicit RemovedAtEnd(std::string path) : m_path(std::move(path)) {}
    ~RemovedAtEnd();
    RemovedAtEnd(const RemovedAtEnd&) = delete;
    RemovedAtEnd& operator=(const RemovedAtEnd&) = delete;

private:
    std::string m_path;
};

// Opening a FIFO that nobody else opens waits for ever. While the guard lives, a
// thread stands by: when the guarded step still runs after a few seconds, it opens
// the FIFO's other end, which ends any such wait, so that a regression fails the
// test (Released()) instead of hanging it.
class FifoHangGuard {
public:
    explicit FifoHangGuard(std::string fifo);
    ~FifoHangGuard();
    FifoHangGuard(const FifoHangGuard&) = delete;
    FifoHangGuard& operator=(const FifoHangGuard&) = delete;

    bool Released() const { return m_released; }

private:
    std::string m_fifo;
    std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_stopping = false;
    std::atomic<bool> m_released{false};
    std::thread m_thread;
};
