#include "app/profile_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <string>

#include "files/replacing_files.h"
#include "layer/app.h"
#include "windows/window_class.h"

namespace {

// How long a copy that ends waits for another one to finish writing the profile. Writing takes
// milliseconds; a lock held longer belongs to a copy that hangs, and the settings are dropped
// rather than the program kept from ending.
constexpr int kLockWaitMs = 5000;

bool UsesRegistry([[maybe_unused]] const CWinApp& app) {
#ifdef Q_OS_WIN
    return !app.m_strRegistryKey.IsEmpty();
#else
    return false;
#endif
}

QString Location(const CWinApp& app) {
    const QString profile = AfxQString(app.m_strProfileName);
    if (UsesRegistry(app)) {
        return "HKEY_CURRENT_USER\\Software\\" + AfxQString(app.m_strRegistryKey) + "\\" + profile;
    }
    const QString folder = AfxConfigFolder();
    if (folder.isEmpty()) {
        return {};
    }
    if (app.m_strRegistryKey.IsEmpty()) {
        return folder + "/" + profile;
    }
    return folder + "/" + AfxQString(app.m_strRegistryKey) + "/" + profile + ".conf";
}

long long Nanoseconds(const struct timespec& time) {
    return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec;
}

// What stands at path, unless it is a regular file: a folder, a FIFO, a socket, a device.
bool IsOtherThanAFile(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode);
}

// Every value of a store; FALSE when it cannot be read. A format error only says that part of
// the file could not be read; the rest counts.
bool ReadSettings(const QString& location, QSettings::Format format,
                  QMap<QString, QVariant>& values) {
    QSettings settings(location, format);
    if (settings.status() == QSettings::AccessError) {
        return false;
    }
    for (const QString& key : settings.allKeys()) {
        if (!key.isEmpty()) {  // a damaged line "=value" names nothing
            values.insert(key, settings.value(key));
        }
    }
    return true;
}

// Every value of a store, as ReadSettings. An INI file is opened without waiting, and read only
// when the open descriptor shows a regular file: opening a FIFO to read would wait for a writer,
// and reading a device would take what it gives. A missing file reads as empty.
bool ReadAll(const QString& location, QSettings::Format format, QMap<QString, QVariant>& values) {
    values.clear();
    if (format != QSettings::IniFormat) {
        return ReadSettings(location, format, values);
    }
    const int fd = ::open(QFile::encodeName(location).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT;
    }
    const auto closed = qScopeGuard([fd]() { ::close(fd); });
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        return false;
    }
    // QSettings reads a file by its name. The descriptor's own name in /proc is the file that was
    // checked, whatever may take the profile's name meanwhile.
    const QString checked = QStringLiteral("/proc/self/fd/%1").arg(fd);
    return ReadSettings(QFileInfo::exists(checked) ? checked : location, format, values);
}

// A value as the INI file gives it back: QSettings writes numbers and truth values as text and
// reads them as text.
QVariant AsStored(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            return value.toString();
        default:
            return value;
    }
}

// Gives the written file the owner, group and mode of the one it replaces (a new one gets a
// new file's mode), and makes its contents durable before it takes the old one's name.
bool PrepareReplacement(const QString& written, const QByteArray& replaced) {
    const int fd = ::open(QFile::encodeName(written).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const auto closed = qScopeGuard([fd]() { ::close(fd); });
    return AfxTakeOwnerAndMode(fd, replaced.toStdString()) && ::fsync(fd) == 0;
}

void SyncFolder(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);  // best effort: some file systems refuse to sync a folder
        ::close(fd);
    }
}

}  // namespace

QString AfxConfigFolder() {
    // Qt takes a missing HOME for "/", and the profile would go to /.config.
    if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME") && qEnvironmentVariableIsEmpty("HOME")) {
        const struct passwd* user = ::getpwuid(::geteuid());
        if (user == nullptr || user->pw_dir == nullptr || user->pw_dir[0] != '/') {
            return {};
        }
        return QFile::decodeName(user->pw_dir) + "/.config";
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

AfxProfileStore::AfxProfileStore(const CWinApp& app)
    : m_registryKey(AfxQString(app.m_strRegistryKey)),
      m_profileName(AfxQString(app.m_strProfileName)),
      m_location(Location(app)),
      m_format(UsesRegistry(app) ? QSettings::NativeFormat : QSettings::IniFormat) {}

bool AfxProfileStore::IsAt(const CWinApp& app) const {
    return Location(app) == m_location;
}

AfxProfileStore::FileStamp AfxProfileStore::StampNow() const {
    FileStamp stamp;
    struct stat st {};
    if (::stat(QFile::encodeName(m_location).constData(), &st) == 0) {
        stamp.exists = true;
        stamp.device = st.st_dev;
        stamp.inode = st.st_ino;
        stamp.size = st.st_size;
        stamp.modifiedNs = Nanoseconds(st.st_mtim);
        stamp.changedNs = Nanoseconds(st.st_ctim);
    }
    return stamp;
}

void AfxProfileStore::Load() {
    m_values.clear();
    m_readable = true;
    // A file replaced while it was being read is read again, so that what is held is one
    // version of it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const FileStamp before = m_format == QSettings::IniFormat ? StampNow() : FileStamp{};
        m_readable = ReadAll(m_location, m_format, m_values);
        m_stamp = m_format == QSettings::IniFormat ? StampNow() : FileStamp{};
        if (m_stamp == before) {
            break;
        }
    }
    m_loaded = true;
}

void AfxProfileStore::Refresh() {
    // The registry is read afresh each time; it is never large.
    if (!m_loaded || m_format != QSettings::IniFormat || StampNow() != m_stamp) {
        Load();
    }
}

QVariant AfxProfileStore::Value(const QString& section, const QString& entry) {
    Refresh();
    const QString key = section + "/" + entry;
    // The newest change that touches the value decides it.
    for (auto change = m_pending.rbegin(); change != m_pending.rend(); ++change) {
        if (change->Touches(key)) {
            return change->kind == Change::Kind::Set ? change->value : QVariant();
        }
    }
    return m_readable ? m_values.value(key) : QVariant();
}

bool AfxProfileStore::SetValue(const QString& section, const QString& entry,
                               const QVariant& value) {
    return Record({Change::Kind::Set, section + "/" + entry, AsStored(value)});
}

bool AfxProfileStore::RemoveEntry(const QString& section, const QString& entry) {
    return Record({Change::Kind::RemoveEntry, section + "/" + entry, {}});
}

bool AfxProfileStore::RemoveSection(const QString& section) {
    return Record({Change::Kind::RemoveSection, section, {}});
}

bool AfxProfileStore::Record(Change change) {
    m_pending.push_back(std::move(change));
    return m_batchDepth > 0 ? true : Commit();
}

void AfxProfileStore::BeginBatch() {
    ++m_batchDepth;
}

bool AfxProfileStore::EndBatch() {
    if (m_batchDepth == 0 || --m_batchDepth > 0) {
        return true;
    }
    return Commit();
}

void AfxProfileStore::Apply(const Change& change, QMap<QString, QVariant>& values) {
    switch (change.kind) {
        case Change::Kind::Set:
            values.insert(change.key, change.value);
            break;
        case Change::Kind::RemoveEntry:
            values.remove(change.key);
            break;
        case Change::Kind::RemoveSection: {
            const QString prefix = change.key + "/";
            for (auto it = values.lowerBound(prefix);
                 it != values.end() && it.key().startsWith(prefix);) {
                it = values.erase(it);
            }
            break;
        }
    }
}

bool AfxProfileStore::Commit() {
    if (m_pending.empty()) {
        return true;
    }
    const std::vector<Change> changes = std::move(m_pending);
    m_pending.clear();
#ifdef Q_OS_WIN
    if (m_format == QSettings::NativeFormat) {
        return CommitToRegistry(changes);
    }
#endif
    if (m_location.isEmpty()) {
        return false;  // no place for a profile
    }
    if (!QDir().mkpath(QFileInfo(m_location).absolutePath())) {
        return false;
    }
    // A link stays: the file it leads to is the profile that is replaced, under that file's lock.
    std::string path;
    if (AfxFollowLinks(QFile::encodeName(m_location).toStdString(), path) != 0) {
        return false;
    }
    const QString target = QFile::decodeName(QByteArray::fromStdString(path));
    // The lock that QSettings itself takes to write a file. QLockFile reads a lock file it
    // finds, to tell whether it is stale, and would wait on a FIFO there.
    const QString lockName = target + ".lock";
    if (IsOtherThanAFile(lockName)) {
        return false;
    }
    QLockFile lock(lockName);
    if (!lock.tryLock(kLockWaitMs)) {
        return false;
    }
    // The newest version is the base: another copy may have written since this one read.
    Refresh();
    if (!m_readable) {
        return false;  // a file that could not be read is never replaced
    }
    QMap<QString, QVariant> values = m_values;
    for (const Change& change : changes) {
        Apply(change, values);
    }
    if (values == m_values && (m_stamp.exists || values.isEmpty())) {
        return true;  // the file already says this
    }
    if (!WriteFile(values, target)) {
        return false;
    }
    m_values = std::move(values);
    m_stamp = StampNow();
    return true;
}

// The whole profile, written under a temporary name beside the file and renamed over it once it
// is on the disk. QSettings writes the text, but it does not always notice a write that fails
// (its last buffer goes out unchecked, and a full disk cuts the file short), so the file is read
// back under a name it has never seen, and only a file that gives back every value takes the
// old one's place.
bool AfxProfileStore::WriteFile(const QMap<QString, QVariant>& values, const QString& target) {
    const QFileInfo file(target);
    QTemporaryFile reserved(file.absoluteFilePath() + ".XXXXXX");
    reserved.setAutoRemove(false);
    if (!reserved.open()) {
        return false;
    }
    const QString written = reserved.fileName();
    const QString checked = written + "~";
    reserved.close();
    const auto removeTemporaries = qScopeGuard([&]() {
        QFile::remove(written);
        QFile::remove(checked);
    });
    {
        QSettings settings(written, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            settings.setValue(it.key(), it.value());
        }
        settings.sync();
        if (settings.status() != QSettings::NoError) {
            return false;
        }
    }
    // QSettings keeps what it wrote in memory under the name it wrote to; under another name
    // the file itself is read.
    const QByteArray checkedName = QFile::encodeName(checked);
    if (std::rename(QFile::encodeName(written).constData(), checkedName.constData()) != 0) {
        return false;
    }
    QMap<QString, QVariant> readBack;
    if (!ReadAll(checked, QSettings::IniFormat, readBack) || readBack != values) {
        return false;
    }
    const QByteArray finalName = QFile::encodeName(file.absoluteFilePath());
    if (!PrepareReplacement(checked, finalName) ||
        std::rename(checkedName.constData(), finalName.constData()) != 0) {
        return false;
    }
    SyncFolder(file.absolutePath());
    return true;
}

#ifdef Q_OS_WIN
// Each registry value is written atomically by the system; the registry keeps no file to
// replace, so the changes are applied one by one.
bool AfxProfileStore::CommitToRegistry(const std::vector<Change>& changes) {
    QSettings settings(m_location, QSettings::NativeFormat);
    for (const Change& change : changes) {
        if (change.kind == Change::Kind::Set) {
            settings.setValue(change.key, change.value);
        } else {
            settings.remove(change.key);
        }
    }
    settings.sync();
    m_loaded = false;
    return settings.status() == QSettings::NoError;
}
#endif

bool AfxProfileStore::RemoveAll() {
    m_pending.clear();
    m_loaded = false;
#ifdef Q_OS_WIN
    if (m_format == QSettings::NativeFormat) {
        QSettings settings("HKEY_CURRENT_USER\\Software", QSettings::NativeFormat);
        settings.remove(m_registryKey + "/" + m_profileName);
        settings.beginGroup(m_registryKey);
        const bool keyLeftEmpty = settings.allKeys().isEmpty();
        settings.endGroup();
        if (keyLeftEmpty) {
            settings.remove(m_registryKey);
        }
        settings.sync();
        return settings.status() == QSettings::NoError;
    }
#endif
    if (m_location.isEmpty()) {
        return true;  // no place, so no profile
    }
    const QFileInfo file(m_location);
    if (file.exists() && !QFile::remove(file.absoluteFilePath())) {
        return false;
    }
    // rmdir refuses a folder that still holds anything, which is what we want; the
    // configuration folder itself (a profile without a key) is left alone.
    if (file.absolutePath() != QDir(AfxConfigFolder()).absolutePath()) {
        QDir().rmdir(file.absolutePath());
    }
    return true;
}
