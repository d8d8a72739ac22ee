// The signals that ask a program to end (SIGTERM when a session logs out, SIGHUP, SIGINT from
// Ctrl+C) end the real program as Exit does, at the moments where a signal used to lose
// something: while it sits idle, while a dialog is open, while a save is writing the document,
// and while the profile is written at exit. Every run must end by that signal, with the profile
// written (the recent-file list of the run in it), no temporary file left beside the document or
// the profile, and the document either saved whole or as it was.
//
// The program runs on a private X server, where this test types Ctrl+S and Ctrl+O into it through
// the XTEST extension. A save or a profile write is held at the moment that matters by strace,
// which delays the program's fsync or rename calls (-e inject=...:delay_enter), and the signal is
// sent while the call waits. QUARVEL_END_SIGNALS_PROGRAM runs another build of the program
// instead of this one's.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/private_display.h"
#include "tests/support/profile_env.h"

// After every other include: Xlib's macros collide with Qt's names.
#include <X11/keysym.h>

namespace {

constexpr int kWaitMs = 30000;
// How long strace holds each delayed call: long enough to send a signal into it.
constexpr const char* kDelayMicroseconds = "1500000";

enum class Moment { Idle, DialogOpen, SavingInFsync, SavingInRename, WritingProfile };

struct SignalCase {
    const char* what;
    Moment moment;
    int signal;
};

void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.what << ", " << strsignal(c.signal);
}

// The calls that strace delays for a moment; none for the others.
std::string DelayedCalls(Moment moment) {
    switch (moment) {
        case Moment::SavingInFsync:
        case Moment::WritingProfile:
            return "fsync,fdatasync";
        case Moment::SavingInRename:
            return "rename,renameat,renameat2";
        default:
            return {};
    }
}

QString Program() {
    const QString other = qEnvironmentVariable("QUARVEL_END_SIGNALS_PROGRAM");
    return other.isEmpty() ? QString(QUARVEL_PROGRAM) : other;
}

bool StraceWorks() {
    return std::system("strace -qq -o /dev/null true >/dev/null 2>&1") == 0;
}

// A process started with its own environment; its pid and, once it ended, how.
class Process {
public:
    Process(const std::vector<std::string>& words, const std::vector<std::string>& environment) {
        std::vector<std::string> argvCopy = words;
        std::vector<std::string> envCopy = environment;
        std::vector<char*> argv;
        std::vector<char*> envp;
        for (std::string& word : argvCopy) argv.push_back(word.data());
        for (std::string& entry : envCopy) envp.push_back(entry.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        if (posix_spawnp(&m_pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
            m_pid = -1;
        }
    }
    ~Process() {
        if (m_pid > 0 && !m_status) {
            ::kill(m_pid, SIGKILL);
            Wait();
        }
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t Pid() const { return m_pid; }

    // The wait status once the process ended, nothing when it did not end in time.
    std::optional<int> Wait() {
        QElapsedTimer waited;
        waited.start();
        while (!m_status && waited.elapsed() < kWaitMs) {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_status = status;
            } else {
                QThread::msleep(20);
            }
        }
        return m_status;
    }

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
};

// The program that strace started: the child of strace that runs it (strace may start others
// first, to find what the kernel offers).
pid_t TracedProgram(pid_t strace, const QString& program) {
    const QString wanted = QFileInfo(program).canonicalFilePath();
    const QString children = QString("/proc/%1/task/%1/children").arg(strace);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kWaitMs) {
        QFile file(children);
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray& pid : file.readAll().trimmed().split(' ')) {
                if (!pid.isEmpty() &&
                    QFileInfo(QString("/proc/%1/exe").arg(QString::fromLatin1(pid)))
                            .canonicalFilePath() == wanted) {
                    return static_cast<pid_t>(pid.toInt());
                }
            }
        }
        QThread::msleep(20);
    }
    return -1;
}

QStringList Names(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Waits until a name that starts with `start` appears in the folder, and gives it.
QString WaitForName(const QString& folder, const QString& start) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kWaitMs) {
        for (const QString& name : Names(folder)) {
            if (name.startsWith(start)) {
                return name;
            }
        }
        QThread::msleep(10);
    }
    return {};
}

class EndSignals : public ::testing::TestWithParam<SignalCase> {
protected:
    void SetUp() override {
        if (!m_display.Available()) {
            GTEST_SKIP() << m_display.Why();
        }
        if (!DelayedCalls(GetParam().moment).empty() && !StraceWorks()) {
            GTEST_SKIP() << "strace cannot trace here (Debian package strace, and ptrace allowed)";
        }
    }

    std::vector<std::string> Environment() const {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            if (!text.starts_with("DISPLAY=") && !text.starts_with("QT_QPA_PLATFORM=") &&
                !text.starts_with("XDG_CONFIG_HOME=") && !text.starts_with("XDG_RUNTIME_DIR=") &&
                !text.starts_with("DBUS_SESSION_BUS_ADDRESS=")) {
                environment.push_back(text);
            }
        }
        environment.push_back("QT_QPA_PLATFORM=xcb");
        environment.push_back("DISPLAY=" + m_display.Name().toStdString());
        environment.push_back("XDG_CONFIG_HOME=" + m_home.Path().toStdString());
        environment.push_back("XDG_RUNTIME_DIR=" + m_runtime.path().toStdString());
        return environment;
    }

    PrivateDisplay m_display;
    ScopedConfigHome m_home;
    QTemporaryDir m_files;
    QTemporaryDir m_runtime;
};

TEST_P(EndSignals, EndTheProgramAsExitDoesAndLoseNothing) {
    const SignalCase& c = GetParam();
    const QString document = m_files.filePath("doc.txt");
    {
        QFile file(document);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old contents\n");
    }
    std::vector<std::string> words;
    const std::string delayed = DelayedCalls(c.moment);
    if (!delayed.empty()) {
        words = {"strace", "-qq",
                 "-o",     "/dev/null",
                 "-e",     "trace=" + delayed,
                 "-e",     "inject=" + delayed + ":delay_enter=" + kDelayMicroseconds,
                 "--"};
    }
    words.push_back(Program().toStdString());
    words.push_back(document.toStdString());
    Process process(words, Environment());
    ASSERT_GT(process.Pid(), 0);
    const pid_t program = delayed.empty() ? process.Pid() : TracedProgram(process.Pid(), Program());
    ASSERT_GT(program, 0);
    const PrivateDisplay::WindowId window = m_display.WaitForWindow(program);
    ASSERT_NE(window, 0u) << "the program showed no window";

    switch (c.moment) {
        case Moment::Idle:
            break;
        case Moment::DialogOpen:
            ASSERT_TRUE(m_display.PressCtrlKey(window, XK_o));
            ASSERT_NE(m_display.WaitForWindow(program), 0u) << "no Open dialog came";
            break;
        case Moment::SavingInFsync:
        case Moment::SavingInRename:
            // The document has its path, so Save writes it in place: a temporary file beside
            // it, then the rename over it.
            ASSERT_TRUE(m_display.PressCtrlKey(window, XK_s));
            ASSERT_FALSE(WaitForName(m_files.path(), ".doc.txt.").isEmpty()) << "no save began";
            break;
        case Moment::WritingProfile:
            m_display.CloseTogether({window});
            ASSERT_FALSE(WaitForName(m_home.OrganisationFolder(), "Quarvel.conf.").isEmpty())
                << "no profile write began";
            break;
    }
    // Well inside the delayed call, which holds the program for 1.5 s.
    QThread::msleep(300);
    ASSERT_EQ(::kill(program, c.signal), 0);

    const std::optional<int> status = process.Wait();
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == c.signal) << "wait status " << *status;

    EXPECT_EQ(Names(m_files.path()).join(' ').toStdString(), "doc.txt");
    const bool saved = c.moment == Moment::SavingInFsync || c.moment == Moment::SavingInRename;
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), saved ? "" : "old contents\n");
    EXPECT_EQ(Names(m_home.OrganisationFolder()).join(' ').toStdString(), "Quarvel.conf");
    QSettings profile(m_home.SettingsFile(), QSettings::IniFormat);
    EXPECT_EQ(profile.value("Recent File List/File1").toString().toStdString(),
              document.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Moments, EndSignals,
    ::testing::Values(SignalCase{"idle", Moment::Idle, SIGTERM},
                      SignalCase{"idle", Moment::Idle, SIGHUP},
                      SignalCase{"idle", Moment::Idle, SIGINT},
                      SignalCase{"the Open dialog open", Moment::DialogOpen, SIGTERM},
                      SignalCase{"saving, in fsync", Moment::SavingInFsync, SIGTERM},
                      SignalCase{"saving, in rename", Moment::SavingInRename, SIGHUP},
                      SignalCase{"writing the profile at exit", Moment::WritingProfile, SIGINT}));

}  // namespace
