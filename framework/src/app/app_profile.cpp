// The application's profile: settings kept between runs.
#include <QScopeGuard>
#include <QStringList>
#include <limits>

#include "app/profile_store.h"
#include "app/recent_file_list.h"
#include "layer/afx_ids.h"
#include "layer/app.h"
#include "windows/window_class.h"

namespace {

constexpr const char* kRecentFileSection = "Recent File List";
constexpr const char* kRecentFileEntry = "File%d";
constexpr const char* kSettingsSection = "Settings";
constexpr const char* kPreviewPagesEntry = "PreviewPages";
// How many characters of a recent file's path the File menu shows.
constexpr int kRecentFileDisplayLength = 30;
// The recent-file commands run from ID_FILE_MRU_FILE1 to ID_FILE_MRU_FILE16.
constexpr UINT kMaxRecentFiles = ID_FILE_MRU_FILE16 - ID_FILE_MRU_FILE1 + 1;

bool IsGiven(LPCTSTR text) {
    return text != nullptr && *text != '\0';
}

// A value as the profile holds it; an unreadable store or a value of the wrong kind (a
// hand-edited file, say) reads as missing.
QVariant ReadValue(AfxProfileStore& profile, LPCTSTR lpszSection, LPCTSTR lpszEntry) {
    if (!IsGiven(lpszSection) || !IsGiven(lpszEntry)) {
        return {};
    }
    return profile.Value(AfxQString(lpszSection), AfxQString(lpszEntry));
}

// A null entry removes the section, a null value the entry.
BOOL Write(AfxProfileStore& profile, LPCTSTR lpszSection, LPCTSTR lpszEntry,
           const QVariant* value) {
    if (!IsGiven(lpszSection)) {
        return FALSE;
    }
    const QString section = AfxQString(lpszSection);
    if (lpszEntry == nullptr) {
        return profile.RemoveSection(section);
    }
    if (value == nullptr) {
        return profile.RemoveEntry(section, AfxQString(lpszEntry));
    }
    return profile.SetValue(section, AfxQString(lpszEntry), *value);
}

}  // namespace

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) {
    m_pszRegistryKey = lpszRegistryKey;
    m_pszProfileName = m_pszAppName;
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey) {
    CString key;
    key.LoadString(nIDRegistryKey);
    SetRegistryKey(key);
}

// A store whose place the names no longer give (SetRegistryKey, another environment) is
// replaced by one where they do.
AfxProfileStore& CWinApp::Profile() {
    if (m_pProfile == nullptr || !m_pProfile->IsAt(*this)) {
        m_pProfile = std::make_unique<AfxProfileStore>(*this);
    }
    return *m_pProfile;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
    const QVariant value = ReadValue(Profile(), lpszSection, lpszEntry);
    if (value.typeId() == QMetaType::QString) {
        return CString(value.toString().toStdString());
    }
    // Bytes that are not UTF-8 (a file's name, say) are kept as bytes.
    if (value.typeId() == QMetaType::QByteArray) {
        return CString(value.toByteArray().toStdString());
    }
    // An unquoted text with commas in a hand-edited file reads as a list.
    if (value.typeId() == QMetaType::QStringList) {
        return CString(value.toStringList().join(',').toStdString());
    }
    return CString(lpszDefault);
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
    const QVariant value = ReadValue(Profile(), lpszSection, lpszEntry);
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    // The profile holds 32-bit values; anything else is damage.
    if (!ok || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<unsigned int>::max()) {
        return static_cast<UINT>(nDefault);
    }
    return static_cast<UINT>(number);
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
    if (lpszValue == nullptr) {
        return Write(Profile(), lpszSection, lpszEntry, nullptr);
    }
    // Text is stored as text; other bytes as bytes, which the file writes as escapes.
    const QString text = AfxQString(lpszValue);
    const QVariant value =
        text.toUtf8() == lpszValue ? QVariant(text) : QVariant(QByteArray(lpszValue));
    return Write(Profile(), lpszSection, lpszEntry, &value);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
    if (lpszEntry == nullptr) {
        return FALSE;
    }
    const QVariant value(nValue);
    return Write(Profile(), lpszSection, lpszEntry, &value);
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    if (nMaxMRU != 0) {
        m_pRecentFileList = std::make_unique<CRecentFileList>(
            0, kRecentFileSection, kRecentFileEntry,
            static_cast<int>(std::min(nMaxMRU, kMaxRecentFiles)), kRecentFileDisplayLength);
        m_pRecentFileList->ReadList();
    }
    m_nNumPreviewPages = GetProfileInt(kSettingsSection, kPreviewPagesEntry, 0);
}

void CWinApp::SaveStdProfileSettings() {
    // All of it reaches the profile in one step: a copy of the program that ends at the same
    // moment leaves either its own settings or this copy's, never a mix of the two.
    AfxProfileStore& profile = Profile();
    profile.BeginBatch();
    const auto written = qScopeGuard([&profile]() { profile.EndBatch(); });
    if (m_pRecentFileList) {
        m_pRecentFileList->WriteList();
    }
    if (m_nNumPreviewPages != 0) {
        WriteProfileInt(kSettingsSection, kPreviewPagesEntry, static_cast<int>(m_nNumPreviewPages));
    }
}
