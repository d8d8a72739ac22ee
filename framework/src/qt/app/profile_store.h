// Inside the layer: where the application's profile lives, and how it is read and written.
//
// With a registry key the profile is the QSettings store of organisation <key>, application
// <profile name>: on Linux the INI file $XDG_CONFIG_HOME/<key>/<profile name>.conf, on Windows
// the registry key HKEY_CURRENT_USER\Software\<key>\<profile name>. Without a key it is the INI
// file <profile name> in the same configuration folder.
//
// Several copies of the program share one profile, and each writes its settings when it ends.
// So the INI file is read once into memory (again only when another copy has replaced it since),
// and changes are written back in one atomic step: under the file's lock the newest file is
// taken as the base, the changes are applied to it, and the result replaces the file by a
// rename. A copy that ends at the same moment as another finds the other's settings whole, and
// leaves its own whole; no reader ever sees a file half written.
//
// The INI file may be a symbolic link (dotfile managers keep such files as links): the file it
// leads to is read, locked and replaced, and the link stays. Anything at its name that is not
// a regular file (a FIFO, a socket, a device) is opened without waiting and never read: the
// profile then reads as empty and is never written, as an unreadable one.
#pragma once

#include <sys/types.h>

#include <QMap>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <vector>

class CWinApp;

// The folder of the configuration files: $XDG_CONFIG_HOME, else ~/.config. Without HOME the home
// folder is the user's own from the user database, as a shell takes it; an empty text when the
// user has none, and then the profile has no place: it reads as empty and is never written.
QString AfxConfigFolder();

class AfxProfileStore {
public:
    // The store where the application's names put its profile now.
    explicit AfxProfileStore(const CWinApp& app);
    AfxProfileStore(const AfxProfileStore&) = delete;
    AfxProfileStore& operator=(const AfxProfileStore&) = delete;

    // Whether the application's names still put the profile here (the location follows
    // SetRegistryKey and the environment of the moment).
    bool IsAt(const CWinApp& app) const;

    // A value as the profile holds it, changes not yet written included; an unreadable store
    // reads as empty.
    QVariant Value(const QString& section, const QString& entry);

    // Changes. Outside a batch each is written at once; FALSE when it could not be, and then it
    // is dropped. Inside a batch they wait for EndBatch.
    bool SetValue(const QString& section, const QString& entry, const QVariant& value);
    bool RemoveEntry(const QString& section, const QString& entry);
    bool RemoveSection(const QString& section);

    // Changes made between the two are written together in one step when the outermost batch
    // ends; FALSE when they could not be, and then they are all dropped.
    void BeginBatch();
    bool EndBatch();

    // Deletes the profile with everything in it, then the key's folder when nothing else is left
    // in it. TRUE when no profile is left (also when there was none).
    bool RemoveAll();

private:
    struct Change {
        enum class Kind { Set, RemoveEntry, RemoveSection } kind;
        QString key;  // "section/entry", or the section alone
        QVariant value;

        // Whether the change sets or removes the value of "section/entry".
        bool Touches(const QString& entry) const {
            return kind == Kind::RemoveSection ? entry.startsWith(key + "/") : entry == key;
        }
    };
    // What identifies one version of the INI file: a replacement is a new file.
    struct FileStamp {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        long long modifiedNs = 0;
        long long changedNs = 0;
        bool operator==(const FileStamp&) const = default;
    };

    bool Record(Change change);
    bool Commit();
    // Reads the INI file when it has not been read yet or has been replaced since.
    void Refresh();
    void Load();
    FileStamp StampNow() const;
    static void Apply(const Change& change, QMap<QString, QVariant>& values);
    // Replaces target, the file that the profile's name leads to, with the values.
    bool WriteFile(const QMap<QString, QVariant>& values, const QString& target);
#ifdef Q_OS_WIN
    bool CommitToRegistry(const std::vector<Change>& changes);
#endif

    QString m_registryKey;
    QString m_profileName;
    QString m_location;  // the INI file, or the registry key
    QSettings::Format m_format;

    bool m_loaded = false;
    bool m_readable = true;
    FileStamp m_stamp;
    QMap<QString, QVariant> m_values;  // the file as last read or written
    std::vector<Change> m_pending;
    int m_batchDepth = 0;
};
