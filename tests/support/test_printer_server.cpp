/*
 * Runs a private CUPS scheduler for the test program, with a PDF printer queue whose jobs become
 * files in a folder of its own. Instance() makes the single server on first use, and a GoogleTest
 * environment calls it before the Qt application exists. Start() checks for the programs and
 * writes the scheduler's settings into a fresh temporary folder. It writes the PDF backend's
 * settings into the system CUPS folder, points CUPS_SERVER at the scheduler's socket, forks cupsd
 * and polls until it answers, then adds the default queue. The other methods drive lpadmin and
 * lpstat through Run() and read the output folder, and the destructor stops the scheduler and
 * removes both sets of settings.
 */
#include "tests/support/test_printer_server.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// Start() goes on only when this driver and the backend below both exist; every queue added uses
// this driver.
constexpr const char* kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd";
constexpr const char* kBackend = "/usr/lib/cups/backend/cups-pdf";
// The PDF backend reads its settings from the system's CUPS folder, one file per
// queue URI; the tests' file names carry the process id.
constexpr const char* kBackendConfigFolder = "/etc/cups";

// FALSE when the file cannot be opened or the write fails.
bool WriteText(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    return file.write(text.toUtf8()) >= 0;
}

// Looks in the system program folders in this order and returns the first executable found, or an
// empty string when there is none.
QString FindProgram(const char* name) {
    for (const char* folder : {"/usr/sbin", "/usr/bin", "/sbin", "/bin"}) {
        const QString path = QString::fromLatin1(folder) + QLatin1Char('/') + QLatin1String(name);
        if (QFileInfo(path).isExecutable()) {
            return path;
        }
    }
    return {};
}

}  // namespace

// A function-local static: made on the first call only, and destroyed when the program ends.
TestPrinterServer& TestPrinterServer::Instance() {
    static TestPrinterServer server;
    return server;
}

namespace {

// Qt must find the scheduler when it first asks for printers: it starts before the Qt
// application, which the test programs' main() makes after the test files' environments.
class StartPrinterServerFirst : public ::testing::Environment {
public:
    void SetUp() override { TestPrinterServer::Instance(); }
};

// Registered during static initialisation, so this environment comes before the one main() adds,
// and its SetUp runs first.
[[maybe_unused]] ::testing::Environment* const kStartPrinterServerFirst =
    ::testing::AddGlobalTestEnvironment(new StartPrinterServerFirst);

}  // namespace

TestPrinterServer::TestPrinterServer() {
    // m_available keeps whether Start() succeeded. When it did not, m_why holds the reason.
    m_available = Start();
}

TestPrinterServer::~TestPrinterServer() {
    // m_pid is set only after a successful fork. waitpid collects the stopped scheduler so it does
    // not linger as a zombie.
    if (m_pid > 0) {
        ::kill(static_cast<pid_t>(m_pid), SIGTERM);
        ::waitpid(static_cast<pid_t>(m_pid), nullptr, 0);
    }
    if (!m_configName.isEmpty()) {
        QFile::remove(m_configName);
    }
    if (!m_dir.isEmpty()) {
        QDir(m_dir).removeRecursively();
    }
}

// Standard error is merged into the returned output. The wait is at most 30 seconds, and a crash
// gives exit code -1.
std::string TestPrinterServer::Run(const QStringList& command, int* exitCode) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(command.first(), command.mid(1));
    process.waitForFinished(30000);
    if (exitCode != nullptr) {
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    return process.readAll().toStdString();
}

bool TestPrinterServer::Start() {
    const QString cupsd = FindProgram("cupsd");
    if (cupsd.isEmpty() || FindProgram("lpadmin").isEmpty() || !QFileInfo::exists(kBackend) ||
        !QFileInfo::exists(kPpd)) {
        m_why = "CUPS with the PDF printer driver is not installed (cups, printer-driver-cups-pdf)";
        return false;
    }
    const QString pid = QString::number(::getpid());
    // Settings left by test programs that were killed before they could clean up.
    const QDir configFolder(QString::fromLatin1(kBackendConfigFolder));
    // Example: for cups-pdf-quarvel-test-4321.conf, section 4 on '-' gives 4321.conf, and section
    // 0 on '.' gives 4321. The file is removed only when kill with signal 0 reports that no such
    // process exists, so a running program keeps its settings.
    for (const QString& name : configFolder.entryList({"cups-pdf-quarvel-test-*.conf"})) {
        const QString owner = name.section('-', 4).section('.', 0, 0);
        if (::kill(static_cast<pid_t>(owner.toLongLong()), 0) != 0 && errno == ESRCH) {
            QFile::remove(configFolder.filePath(name));
        }
    }
    m_configName =
        QString::fromLatin1(kBackendConfigFolder) + "/cups-pdf-quarvel-test-" + pid + ".conf";
    // mkdtemp replaces the six X's in place, so pattern then holds the name of the folder it made.
    char pattern[] = "/tmp/quarvel-cups-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        m_why = "no temporary folder";
        return false;
    }
    m_dir = QString::fromLatin1(pattern);
    // The scheduler's helpers run as another user and must reach these folders.
    QFile::setPermissions(m_dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                     QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                     QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                     QFileDevice::ExeOther);
    QDir dir(m_dir);
    for (const char* sub : {"spool", "cache", "state", "log", "ppd"}) {
        dir.mkdir(sub);
    }
    // tmp and out get mode 01777, writable by every user with the sticky bit set, for the backend
    // that writes into them.
    for (const char* open : {"tmp", "out"}) {
        dir.mkdir(open);
        ::chmod(QFile::encodeName(dir.filePath(open)).constData(), 01777);
    }
    const QString socket = dir.filePath("cups.sock");
    // The scheduler listens only on the socket inside this folder. PreserveJobHistory keeps
    // finished jobs, which JobNames lists with -W all.
    bool written =
        WriteText(dir.filePath("cupsd.conf"),
                  "Listen " + socket +
                      "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                      "DefaultAuthType None\nMaxJobs 0\nPreserveJobHistory Yes\n"
                      "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                      "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n");
    // Every folder and log that the scheduler uses is placed inside m_dir.
    written =
        written &&
        WriteText(dir.filePath("cups-files.conf"),
                  "ServerRoot " + m_dir + "\nRequestRoot " + dir.filePath("spool") + "\nCacheDir " +
                      dir.filePath("cache") + "\nStateDir " + dir.filePath("state") + "\nTempDir " +
                      dir.filePath("tmp") + "\nAccessLog " + dir.filePath("log/access_log") +
                      "\nErrorLog " + dir.filePath("log/error_log") + "\nPageLog " +
                      dir.filePath("log/page_log") + "\nSandboxing Relaxed\n");
    // The backend settings name this run's out, tmp and log folders. The file's name carries the
    // same process id as the queue URI that AddPrinter sets.
    written = written &&
              WriteText(m_configName, "Out " + dir.filePath("out") + "\nAnonDirName " +
                                          dir.filePath("out") + "\nSpool " + dir.filePath("tmp") +
                                          "\nLog " + dir.filePath("log") + "\nUserPrefix\n");
    // The && chain skips every write after the first failure, and any failure stops here.
    if (!written) {
        m_why = "cannot write the scheduler's settings (the PDF printer's go to " +
                std::string(kBackendConfigFolder) + ", which needs root)";
        return false;
    }
    ::setenv("CUPS_SERVER", QFile::encodeName(socket).constData(), 1);

    // CUPS_SERVER is already set, so the lpadmin and lpstat runs started later reach this
    // scheduler. The child only execs cupsd, or exits with 127 when the exec fails.
    const pid_t child = ::fork();
    if (child == 0) {
        // The scheduler goes with the test program, however that ends.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        const QByteArray program = QFile::encodeName(cupsd);
        const QByteArray conf = QFile::encodeName(dir.filePath("cupsd.conf"));
        const QByteArray files = QFile::encodeName(dir.filePath("cups-files.conf"));
        ::execl(program.constData(), program.constData(), "-f", "-c", conf.constData(), "-s",
                files.constData(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (child < 0) {
        m_why = "cannot start cupsd";
        return false;
    }
    m_pid = child;
    // Up to 200 tries with 50 ms of sleep between them, so about 10 seconds of sleeping. The queue
    // is added only once lpstat -r succeeds and the socket exists.
    for (int tries = 0; tries < 200; ++tries) {
        int code = 0;
        Run({"lpstat", "-r"}, &code);
        if (code == 0 && QFileInfo::exists(socket)) {
            if (AddPrinter("QuarvelPDF", true)) {
                return true;
            }
            m_why = "cannot add the PDF printer queue";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    m_why = "cupsd did not start";
    return false;
}

bool TestPrinterServer::AddPrinter(const QString& name, bool makeDefault) {
    int code = 0;
    // The device URI carries the process id, for example cups-pdf:/quarvel-test-4321. That ties
    // the queue to the backend settings file Start() wrote.
    Run({"lpadmin", "-p", name, "-E", "-v", "cups-pdf:/quarvel-test-" + QString::number(::getpid()),
         "-P", kPpd},
        &code);
    if (code != 0) {
        return false;
    }
    // Making the queue the default is a second lpadmin call, and its exit code then decides the
    // result.
    if (makeDefault) {
        Run({"lpadmin", "-d", name}, &code);
    }
    return code == 0;
}

bool TestPrinterServer::RemovePrinter(const QString& name) {
    int code = 0;
    // TRUE only when lpadmin exits with code 0.
    Run({"lpadmin", "-x", name}, &code);
    return code == 0;
}

int TestPrinterServer::JobCount() const {
    // Counts finished jobs too, since JobNames lists all of them.
    return static_cast<int>(JobNames().size());
}

QStringList TestPrinterServer::JobNames() const {
    // Job name and printer of every job, finished or not.
    const QString listing = QString::fromStdString(Run({"lpstat", "-W", "all", "-l", "-o"}));
    QStringList names;
    for (const QString& line : listing.split('\n')) {
        // With -l, a job's details go on indented lines. Only a job's own line starts with its
        // name, whose first word is kept.
        if (!line.isEmpty() && !line.at(0).isSpace()) {
            names << line.section(' ', 0, 0);
        }
    }
    return names;
}

QStringList TestPrinterServer::FinishedPdfs() const {
    const QDir out(QDir(m_dir).filePath("out"));
    // Polls until lpstat lists no unfinished job, up to 1200 tries 50 ms apart, about one minute
    // of sleeping. After that it lists whatever PDFs are there, sorted by name.
    for (int tries = 0; tries < 1200; ++tries) {
        const bool pending = !QString::fromStdString(Run({"lpstat", "-W", "not-completed", "-o"}))
                                  .trimmed()
                                  .isEmpty();
        if (!pending) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    QStringList files;
    for (const QString& name : out.entryList({"*.pdf"}, QDir::Files, QDir::Name)) {
        files << out.filePath(name);
    }
    return files;
}

void TestPrinterServer::ClearOutput() const {
    const QDir out(QDir(m_dir).filePath("out"));
    // Only files directly in out are removed. The jobs stay in the scheduler's history, so
    // JobCount is not reset.
    for (const QString& name : out.entryList(QDir::Files)) {
        QFile::remove(out.filePath(name));
    }
}
