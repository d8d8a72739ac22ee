/*
 * Maps the application's registry key and profile name to a QSettings store, and deletes that
 * store again. ProfileFile and, on Windows, RegistryPath work out the location from the current
 * names. AfxOpenProfile opens a fresh QSettings there on each call, and AfxRemoveProfile erases it
 * and then the key level once nothing else is left under it. With an empty registry key, both
 * always use the INI file, on every platform.
 */
#include "app/profile_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "layer/app.h"
#include "windows/window_class.h"

namespace {

QString ConfigFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// The INI file that holds the profile (not used with the Windows registry).
QString ProfileFile(const CWinApp& app) {
    const QString profile = AfxQString(app.m_pszProfileName);
    if (app.m_pszRegistryKey.IsEmpty()) {
        return ConfigFolder() + "/" + profile;
    }
    // Example: key "Key" and profile "Name" give <config>/Key/Name.conf, while the keyless case
    // above adds no ".conf".
    return ConfigFolder() + "/" + AfxQString(app.m_pszRegistryKey) + "/" + profile + ".conf";
}

#ifdef Q_OS_WIN
QString RegistryPath(const CWinApp& app) {
    return "HKEY_CURRENT_USER\\Software\\" + AfxQString(app.m_pszRegistryKey) + "\\" +
           AfxQString(app.m_pszProfileName);
}
#endif

}  // namespace

std::unique_ptr<QSettings> AfxOpenProfile(const CWinApp& app) {
#ifdef Q_OS_WIN
    if (!app.m_pszRegistryKey.IsEmpty()) {
        return std::make_unique<QSettings>(RegistryPath(app), QSettings::NativeFormat);
    }
#endif
    return std::make_unique<QSettings>(ProfileFile(app), QSettings::IniFormat);
}

bool AfxRemoveProfile(const CWinApp& app) {
#ifdef Q_OS_WIN
    if (!app.m_pszRegistryKey.IsEmpty()) {
        const QString key = AfxQString(app.m_pszRegistryKey);
        QSettings software("HKEY_CURRENT_USER\\Software", QSettings::NativeFormat);
        // QSettings takes "/" as its separator for the registry too, so this removes the Name
        // subkey under Software\Key.
        software.remove(key + "/" + AfxQString(app.m_pszProfileName));
        software.beginGroup(key);
        // The key is checked only after the profile's removal, so other subkeys under the same key
        // keep it in place.
        const bool keyLeftEmpty = software.allKeys().isEmpty();
        software.endGroup();
        if (keyLeftEmpty) {
            software.remove(key);
        }
        software.sync();
        // sync writes the removals first, so status reflects whether they succeeded.
        return software.status() == QSettings::NoError;
    }
#endif
    const QFileInfo file(ProfileFile(app));
    // A missing file counts as success; only a failed delete of an existing file returns false.
    if (file.exists() && !QFile::remove(file.absoluteFilePath())) {
        return false;
    }
    if (!app.m_pszRegistryKey.IsEmpty()) {
        // rmdir refuses a folder that still holds anything, which is what we want.
        QDir().rmdir(file.absolutePath());
    }
    return true;
}
