#include "tests/support/full_disk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <csignal>
#include <cstdlib>
#include <vector>

namespace {

constexpr const char* kLimitVariable = "QUARVEL_TEST_FILE_SIZE_LIMIT";
constexpr rlim_t kFileSizeLimit = 256;
constexpr const char* kTmpfsOptions = "size=64k,mode=0700";

// In the child the limit holds from the start. Past it, writing fails with EFBIG instead of
// the signal ending the process.
const bool kInLimitedChild = [] {
    if (std::getenv(kLimitVariable) == nullptr) {
        return false;
    }
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{kFileSizeLimit, kFileSizeLimit};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}();

}  // namespace

FullDisk::FullDisk() {
    if (kInLimitedChild) {
        m_kind = Kind::FileSizeLimit;
        return;
    }
    const QByteArray path = QFile::encodeName(m_dir.path());
    if (::geteuid() == 0 && ::mount("tmpfs", path.constData(), "tmpfs", 0, kTmpfsOptions) == 0) {
        m_kind = Kind::SmallTmpfs;
        m_mounted = true;
        return;
    }
    RunInChild();
}

FullDisk::~FullDisk() {
    if (m_mounted) {
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
}

void FullDisk::Fill(int smallFiles) {
    if (m_kind != Kind::SmallTmpfs) {
        return;  // the limit is already there
    }
    // tmpfs gives out whole pages: a small file takes one, kept free by a file of one byte.
    std::vector<QString> reserved;
    for (int i = 0; i < smallFiles; ++i) {
        reserved.push_back(m_dir.path() + "/reserved" + QString::number(i));
        QFile file(reserved.back());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        ASSERT_EQ(file.write("r", 1), 1);
    }
    // Written without a buffer, so that nothing waits to take the room freed below.
    const int filler = ::open(QFile::encodeName(m_dir.path() + "/filler").constData(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(filler, 0);
    const std::vector<char> block(4096, 'f');
    while (::write(filler, block.data(), block.size()) > 0) {
    }
    while (::write(filler, "f", 1) == 1) {
    }
    ::close(filler);
    for (const QString& name : reserved) {
        QFile::remove(name);
    }
}

void FullDisk::RunInChild() {
    m_ranInChild = true;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    ASSERT_NE(test, nullptr);
    const QString name = QString("%1.%2").arg(test->test_suite_name(), test->name());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kLimitVariable, QString::number(kFileSizeLimit));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QFile::symLinkTarget("/proc/self/exe"), {"--gtest_filter=" + name});
    ASSERT_TRUE(child.waitForFinished(120000)) << name.toStdString() << " did not end";
    const QString output = QString::fromLocal8Bit(child.readAll());
    // A test that skipped itself in the child has shown nothing.
    EXPECT_TRUE(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                output.contains("[  PASSED  ] 1 test."))
        << name.toStdString() << ", run in a child with a file size limit of " << kFileSizeLimit
        << " bytes:\n"
        << output.toStdString();
}
