// The application's profile: settings kept between runs.
#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "app/profile_backend.h"
#include "app/recent_file_list.h"
#include "layer/afx_ids.h"
#include "layer/app.h"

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

// A value is read only under a section and an entry that are both named.
bool CanRead(LPCTSTR lpszSection, LPCTSTR lpszEntry) {
    return IsGiven(lpszSection) && IsGiven(lpszEntry);
}

// A null entry removes the section, a null value the entry.
BOOL Remove(AfxProfileBackend& profile, LPCTSTR lpszSection, LPCTSTR lpszEntry) {
    if (!IsGiven(lpszSection)) {
        return FALSE;
    }
    if (lpszEntry == nullptr) {
        return profile.RemoveSection(lpszSection);
    }
    return profile.RemoveEntry(lpszSection, lpszEntry);
}

// Ends the batch on every way out.
class BatchGuard {
public:
    explicit BatchGuard(AfxProfileBackend& profile) : m_profile(profile) { m_profile.BeginBatch(); }
    BatchGuard(const BatchGuard&) = delete;
    BatchGuard& operator=(const BatchGuard&) = delete;
    ~BatchGuard() { m_profile.EndBatch(); }

private:
    AfxProfileBackend& m_profile;
};

}  // namespace

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) {
    m_strRegistryKey = lpszRegistryKey;
    m_strProfileName = m_strAppName;
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey) {
    CString key;
    key.LoadString(nIDRegistryKey);
    SetRegistryKey(key);
}

// A store whose place the names no longer give (SetRegistryKey, another environment) is
// replaced by one where they do.
AfxProfileBackend& CWinApp::Profile() {
    if (m_pProfile == nullptr || !m_pProfile->IsAt(*this)) {
        m_pProfile = AfxOpenProfileBackend(*this);
    }
    return *m_pProfile;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
    AfxProfileBackend& profile = Profile();
    if (CanRead(lpszSection, lpszEntry)) {
        if (auto value = profile.GetString(lpszSection, lpszEntry)) {
            return CString(std::move(*value));
        }
    }
    return CString(lpszDefault);
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
    AfxProfileBackend& profile = Profile();
    const std::optional<long long> number =
        CanRead(lpszSection, lpszEntry) ? profile.GetNumber(lpszSection, lpszEntry) : std::nullopt;
    // The profile holds 32-bit values; anything else is damage.
    if (!number || *number < std::numeric_limits<int>::min() ||
        *number > std::numeric_limits<unsigned int>::max()) {
        return static_cast<UINT>(nDefault);
    }
    return static_cast<UINT>(*number);
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
    AfxProfileBackend& profile = Profile();
    if (lpszValue == nullptr || lpszEntry == nullptr) {
        return Remove(profile, lpszSection, lpszEntry);
    }
    if (!IsGiven(lpszSection)) {
        return FALSE;
    }
    return profile.SetString(lpszSection, lpszEntry, lpszValue);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
    if (lpszEntry == nullptr) {
        return FALSE;
    }
    AfxProfileBackend& profile = Profile();
    if (!IsGiven(lpszSection)) {
        return FALSE;
    }
    return profile.SetNumber(lpszSection, lpszEntry, nValue);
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
    const BatchGuard batch(Profile());
    if (m_pRecentFileList) {
        m_pRecentFileList->WriteList();
    }
    if (m_nNumPreviewPages != 0) {
        WriteProfileInt(kSettingsSection, kPreviewPagesEntry, static_cast<int>(m_nNumPreviewPages));
    }
}
