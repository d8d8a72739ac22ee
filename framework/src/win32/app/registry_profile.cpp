// The profile on Win32. With a registry key it is the registry key
// HKEY_CURRENT_USER\Software\<key>\<profile name>, one subkey per section, text as REG_SZ and
// numbers as REG_DWORD; reading a value creates the keys on its path that are missing. Without
// one it is the INI file <profile name>, through the system's own INI functions.
//
// Changes of a batch (the settings written at exit) wait until the batch ends and are then
// written one after another; the registry has no step that writes several values at once.
#include <cstring>
#include <cwchar>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "system/wide_text.h"
#include "system/win32_api.h"

namespace {

// Room for one value read from an INI file, in UTF-16 units.
constexpr Win32DWORD kIniValueRoom = 32768;
// What an INI read gives back for a value that is missing; no value holds it.
constexpr const wchar_t* kMissing = L"\x1\x2missing\x2\x1";

// A change not yet written: a value set (text or number) or removed, or a section removed.
struct Change {
    // kind decides which fields count: text only for SetString, number only for SetNumber, and no
    // entry for RemoveSection.
    enum class Kind { SetString, SetNumber, RemoveEntry, RemoveSection } kind;
    std::string section;
    std::string entry;
    std::string text;
    int number = 0;

    // Names are compared exactly, with case; removing a section touches every entry in it.
    bool Touches(const std::string& s, const std::string& e) const {
        return section == s && (kind == Kind::RemoveSection || entry == e);
    }
};

// The rules shared by both stores: changes wait while a batch is open, and reads see them.
class BatchedProfile : public AfxProfileBackend {
public:
    // The newest pending change for the entry decides without reading the store: a pending text
    // gives that text, and a pending number, entry removal or section removal gives nothing. Only
    // with no pending change is the store read.
    std::optional<std::string> GetString(const std::string& section,
                                         const std::string& entry) override {
        if (const Change* change = Pending(section, entry)) {
            return change->kind == Change::Kind::SetString ? std::optional(change->text)
                                                           : std::nullopt;
        }
        return ReadString(section, entry);
    }

    // In the same way, a pending text hides a stored number, and the int of a pending number is
    // widened to long long.
    std::optional<long long> GetNumber(const std::string& section,
                                       const std::string& entry) override {
        if (const Change* change = Pending(section, entry)) {
            return change->kind == Change::Kind::SetNumber
                       ? std::optional<long long>(change->number)
                       : std::nullopt;
        }
        return ReadNumber(section, entry);
    }

    // Outside a batch each change is written at once and its result returned; inside one it is
    // queued and true is returned, since whether it can be written is known only at EndBatch.
    bool SetString(const std::string& section, const std::string& entry,
                   const std::string& value) override {
        return Record(Change{Change::Kind::SetString, section, entry, value, 0});
    }
    bool SetNumber(const std::string& section, const std::string& entry, int value) override {
        return Record(Change{Change::Kind::SetNumber, section, entry, {}, value});
    }
    bool RemoveEntry(const std::string& section, const std::string& entry) override {
        return Record(Change{Change::Kind::RemoveEntry, section, entry, {}, 0});
    }
    bool RemoveSection(const std::string& section) override {
        return Record(Change{Change::Kind::RemoveSection, section, {}, {}, 0});
    }

    void BeginBatch() override { ++m_batchDepth; }
    // Batches nest: Begin, Begin, End leaves the depth at 1 and writes nothing, and the second End
    // writes. An EndBatch with no open batch returns true and does nothing.
    bool EndBatch() override {
        if (m_batchDepth == 0 || --m_batchDepth > 0) {
            return true;
        }
        bool written = true;
        // The queue is taken whole and emptied before writing, and the changes go out in the order
        // they were recorded. Write comes before the &&, so every change is tried even after a
        // failure, and the result is false if any failed.
        for (const Change& change : std::exchange(m_pending, {})) {
            written = Write(change) && written;
        }
        return written;
    }

protected:
    // A store supplies reads that see only what has been written and a Write that applies one
    // change at once.
    virtual std::optional<std::string> ReadString(const std::string& section,
                                                  const std::string& entry) = 0;
    virtual std::optional<long long> ReadNumber(const std::string& section,
                                                const std::string& entry) = 0;
    virtual bool Write(const Change& change) = 0;

private:
    const Change* Pending(const std::string& section, const std::string& entry) const {
        // Searching from the newest lets the last change win: SetString then RemoveEntry on the
        // same entry makes reads give nothing until the batch ends.
        for (auto it = m_pending.rbegin(); it != m_pending.rend(); ++it) {
            if (it->Touches(section, entry)) {
                return &*it;
            }
        }
        return nullptr;
    }

    bool Record(Change change) {
        if (m_batchDepth > 0) {
            m_pending.push_back(std::move(change));
            return true;
        }
        return Write(change);
    }

    std::vector<Change> m_pending;
    // Counts the open batches; changes are queued only while it is above zero.
    int m_batchDepth = 0;
};

class RegistryProfile final : public BatchedProfile {
public:
    // The key and profile name are copied at construction; IsAt tells whether the application
    // still names the same ones.
    explicit RegistryProfile(const CWinApp& app)
        : m_registryKey(app.m_strRegistryKey.str()), m_profileName(app.m_strProfileName.str()) {}

    bool IsAt(const CWinApp& app) const override {
        return app.m_strRegistryKey.str() == m_registryKey &&
               app.m_strProfileName.str() == m_profileName;
    }

    // A missing key under Software counts as success, as there is nothing to remove. The profile's
    // subtree is deleted from the key that holds it; the following RegDeleteKeyW fails, with its
    // result ignored, while the key still has subkeys, which keeps other programs' profiles.
    bool RemoveAll() override {
        const std::wstring company = L"Software\\" + AfxWide(m_registryKey);
        HKEY key = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, company.c_str(), 0, KEY_ALL_ACCESS, &key) !=
            ERROR_SUCCESS) {
            return true;  // no profile, nothing to remove
        }
        const Win32LONG removed = ::RegDeleteTreeW(key, AfxWide(m_profileName).c_str());
        ::RegCloseKey(key);
        // The company's key goes too when no other program's profile is left in it.
        ::RegDeleteKeyW(HKEY_CURRENT_USER, company.c_str());
        return removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND;
    }

protected:
    std::optional<std::string> ReadString(const std::string& section,
                                          const std::string& entry) override {
        const auto value = Read(section, entry);
        // REG_SZ and REG_EXPAND_SZ are both accepted, and variables in the latter are left
        // unexpanded.
        if (!value || (value->type != REG_SZ && value->type != REG_EXPAND_SZ)) {
            return std::nullopt;
        }
        // The bytes are taken as UTF-16 units, an odd last byte is dropped by the division, and
        // the text is cut at its first NUL whether or not the stored data ended with one.
        std::wstring text(reinterpret_cast<const wchar_t*>(value->bytes.data()),
                          value->bytes.size() / sizeof(wchar_t));
        text.resize(std::wcslen(text.c_str()));
        return AfxUtf8(text);
    }

    std::optional<long long> ReadNumber(const std::string& section,
                                        const std::string& entry) override {
        const auto value = Read(section, entry);
        // Only a REG_DWORD of exactly four bytes counts. The value is unsigned, so a -1 stored by
        // SetNumber as 0xFFFFFFFF reads back as 4294967295.
        if (!value || value->type != REG_DWORD || value->bytes.size() != sizeof(Win32DWORD)) {
            return std::nullopt;
        }
        Win32DWORD number = 0;
        std::memcpy(&number, value->bytes.data(), sizeof(number));
        return static_cast<long long>(number);
    }

    bool Write(const Change& change) override {
        switch (change.kind) {
            // Each write opens the section's key, creating any key on the path that is missing,
            // and closes it again.
            case Change::Kind::SetString: {
                HKEY key = Section(change.section);
                if (key == nullptr) {
                    return false;
                }
                const std::wstring name = AfxWide(change.entry);
                const std::wstring text = AfxWide(change.text);
                // The size includes the terminator: "abc" is stored as 8 bytes.
                const Win32LONG result = ::RegSetValueExW(
                    key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                    static_cast<Win32DWORD>((text.size() + 1) * sizeof(wchar_t)));
                ::RegCloseKey(key);
                return result == ERROR_SUCCESS;
            }
            case Change::Kind::SetNumber: {
                HKEY key = Section(change.section);
                if (key == nullptr) {
                    return false;
                }
                const auto number = static_cast<Win32DWORD>(change.number);
                const Win32LONG result =
                    ::RegSetValueExW(key, AfxWide(change.entry).c_str(), 0, REG_DWORD,
                                     reinterpret_cast<const BYTE*>(&number), sizeof(number));
                ::RegCloseKey(key);
                return result == ERROR_SUCCESS;
            }
            case Change::Kind::RemoveEntry: {
                HKEY key = Section(change.section);
                if (key == nullptr) {
                    return false;
                }
                // A value that is already missing counts as removed.
                const Win32LONG result = ::RegDeleteValueW(key, AfxWide(change.entry).c_str());
                ::RegCloseKey(key);
                return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
            }
            case Change::Kind::RemoveSection: {
                // The profile's key is created if it is missing, so removing a section also makes
                // the keys above it.
                HKEY profile = Key(ProfilePath());
                if (profile == nullptr) {
                    return false;
                }
                const Win32LONG result = ::RegDeleteTreeW(profile, AfxWide(change.section).c_str());
                ::RegDeleteKeyW(profile, AfxWide(change.section).c_str());
                ::RegCloseKey(profile);
                // A section that is already missing counts as removed.
                return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
            }
        }
        return false;
    }

private:
    struct Value {
        Win32DWORD type = REG_NONE;
        std::vector<BYTE> bytes;
    };

    std::wstring ProfilePath() const {
        return L"Software\\" + AfxWide(m_registryKey) + L"\\" + AfxWide(m_profileName);
    }

    // The key at the path under HKEY_CURRENT_USER, made if missing; null when it cannot be.
    static HKEY Key(const std::wstring& path) {
        HKEY key = nullptr;
        // RegCreateKeyExW opens a key that exists and creates every missing key on the path; the
        // caller must close the key it gets.
        if (::RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_READ | KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
            return nullptr;
        }
        return key;
    }

    HKEY Section(const std::string& section) const {
        return Key(ProfilePath() + L"\\" + AfxWide(section));
    }

    // Queries twice: first with no buffer for the type and size, then into a buffer of that size.
    // The bytes are cut again to the size the second call reports, and a missing value or a
    // failing query gives nothing.
    std::optional<Value> Read(const std::string& section, const std::string& entry) const {
        HKEY key = Section(section);
        if (key == nullptr) {
            return std::nullopt;
        }
        const std::wstring name = AfxWide(entry);
        Value value;
        Win32DWORD size = 0;
        Win32LONG result =
            ::RegQueryValueExW(key, name.c_str(), nullptr, &value.type, nullptr, &size);
        if (result == ERROR_SUCCESS) {
            value.bytes.resize(size);
            result = ::RegQueryValueExW(key, name.c_str(), nullptr, &value.type, value.bytes.data(),
                                        &size);
            value.bytes.resize(size);
        }
        ::RegCloseKey(key);
        return result == ERROR_SUCCESS ? std::optional(std::move(value)) : std::nullopt;
    }

    std::string m_registryKey;
    std::string m_profileName;
};

// The INI file of a program that has named no registry key; a name without a folder lies in the
// Windows folder, as the system's INI functions take it.
class IniProfile final : public BatchedProfile {
public:
    // IsAt holds only while the application still has no registry key and names the same profile.
    explicit IniProfile(const CWinApp& app) : m_profileName(app.m_strProfileName.str()) {}

    bool IsAt(const CWinApp& app) const override {
        return app.m_strRegistryKey.IsEmpty() && app.m_strProfileName.str() == m_profileName;
    }

    // A name without a slash or backslash is looked for in the Windows folder, where the INI
    // functions put it: "App.INI" becomes "<Windows folder>\App.INI". A file that is already
    // missing counts as removed.
    bool RemoveAll() override {
        std::wstring path = AfxWide(m_profileName);
        if (path.find_first_of(L"\\/") == std::wstring::npos) {
            std::wstring folder(MAX_PATH, L'\0');
            folder.resize(::GetWindowsDirectoryW(folder.data(), MAX_PATH));
            path = folder + L"\\" + path;
        }
        return ::DeleteFileW(path.c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND;
    }

protected:
    std::optional<std::string> ReadString(const std::string& section,
                                          const std::string& entry) override {
        std::wstring text(kIniValueRoom, L'\0');
        // A missing entry yields the kMissing default text, which tells it apart from an entry
        // that is present but empty. A longer value is cut to the room given.
        const Win32DWORD length =
            ::GetPrivateProfileStringW(AfxWide(section).c_str(), AfxWide(entry).c_str(), kMissing,
                                       text.data(), kIniValueRoom, AfxWide(m_profileName).c_str());
        text.resize(length);
        if (text == kMissing) {
            return std::nullopt;
        }
        return AfxUtf8(text);
    }

    std::optional<long long> ReadNumber(const std::string& section,
                                        const std::string& entry) override {
        // The whole text must be a decimal number: "12" gives 12, while "12x" and "" give nothing.
        // A number out of range throws inside stoll, and that also gives nothing.
        const auto text = ReadString(section, entry);
        if (!text || text->empty()) {
            return std::nullopt;
        }
        try {
            size_t used = 0;
            const long long number = std::stoll(*text, &used, 10);
            return used == text->size() ? std::optional(number) : std::nullopt;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    bool Write(const Change& change) override {
        const std::wstring file = AfxWide(m_profileName);
        const std::wstring section = AfxWide(change.section);
        const std::wstring entry = AfxWide(change.entry);
        switch (change.kind) {
            case Change::Kind::SetString:
                // Numbers are written as decimal text, which ReadNumber parses back. A null value
                // removes the entry, and a null entry removes the whole section.
                return ::WritePrivateProfileStringW(section.c_str(), entry.c_str(),
                                                    AfxWide(change.text).c_str(), file.c_str());
            case Change::Kind::SetNumber:
                return ::WritePrivateProfileStringW(section.c_str(), entry.c_str(),
                                                    std::to_wstring(change.number).c_str(),
                                                    file.c_str());
            case Change::Kind::RemoveEntry:
                return ::WritePrivateProfileStringW(section.c_str(), entry.c_str(), nullptr,
                                                    file.c_str());
            case Change::Kind::RemoveSection:
                return ::WritePrivateProfileStringW(section.c_str(), nullptr, nullptr,
                                                    file.c_str());
        }
        return false;
    }

private:
    std::string m_profileName;
};

}  // namespace

std::unique_ptr<AfxProfileBackend> AfxOpenProfileBackend(const CWinApp& app) {
    // An empty registry key selects the INI file and any other key selects the registry; the
    // object remembers the names it was opened with, and IsAt checks them against the application
    // later.
    if (app.m_strRegistryKey.IsEmpty()) {
        return std::make_unique<IniProfile>(app);
    }
    return std::make_unique<RegistryProfile>(app);
}
