// A folder on a full disk, for tests of what a failed write leaves behind. The writes fail in
// the kernel, as they do for the user:
//  - as root, the folder is a tmpfs of its own, 64 KB large; Fill() takes what is left of it,
//    and from then on writing fails with ENOSPC;
//  - otherwise (or where mounting is refused) the test runs again in a child process of this
//    test program, in which no file may grow beyond 256 bytes (RLIMIT_FSIZE), so that writing
//    more fails with EFBIG.
//
//     TEST(Saving, OnAFullDiskTheOldFileStays) {
//         FullDisk disk;
//         if (disk.RanInChild()) {
//             return;  // the child's outcome is this test's
//         }
//         ... put the old file into disk.Path() (at most 256 bytes), disk.Fill(), then write ...
//     }
#pragma once

#include <QString>
#include <QTemporaryDir>

class FullDisk {
public:
    enum class Kind { SmallTmpfs, FileSizeLimit };

    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // TRUE when this process only started the child that ran the test; its outcome has been
    // reported as this test's.
    bool RanInChild() const { return m_ranInChild; }
    Kind kind() const { return m_kind; }
    QString Path() const { return m_dir.path(); }
    // Takes the space that is left, but for room for smallFiles files of a few bytes each (a
    // lock file, say): the next write that needs more room fails.
    void Fill(int smallFiles = 0);

private:
    void RunInChild();

    QTemporaryDir m_dir;
    Kind m_kind = Kind::FileSizeLimit;
    bool m_mounted = false;
    bool m_ranInChild = false;
};
