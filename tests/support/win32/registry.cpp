/*
 * Reads and writes registry values as raw bytes with their type, so that a value can be compared
 * and restored exactly. ReadRegistryValue and WriteRegistryValue open the key for each call, and
 * an absent value is the empty optional in both directions. KeptRegistryValue reads a value when
 * constructed and writes that same optional back when destroyed, which restores the old bytes or
 * removes a value that did not exist.
 */
#include "tests/support/win32/registry.h"

#include <algorithm>
#include <stdexcept>

#include "tests/support/win32/text.h"

namespace quarvel::test {

RegistryValue RegistryValue::String(const std::wstring& text, DWORD type) {
    RegistryValue value;
    value.type = type;
    const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    // Includes the closing null: "ab" gives three characters, six bytes.
    value.data.assign(bytes, bytes + (text.size() + 1) * sizeof(wchar_t));
    return value;
}

std::wstring RegistryValue::Text() const {
    // An odd trailing byte is dropped by the division.
    std::wstring text(data.size() / sizeof(wchar_t), L'\0');
    // Copies the bytes into the wide string, then strips every trailing null, so "ab" followed by
    // two nulls reads as "ab".
    std::copy(data.begin(),
              data.begin() + static_cast<std::ptrdiff_t>(text.size() * sizeof(wchar_t)),
              reinterpret_cast<BYTE*>(text.data()));
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    return text;
}

void PrintTo(const RegistryValue& value, std::ostream* out) {
    *out << "type " << value.type;
    // Only the two string types print their text; any other type prints its byte count.
    if (value.type == REG_SZ || value.type == REG_EXPAND_SZ) {
        *out << " \"" << Utf8(value.Text()) << "\"";
    } else {
        *out << ", " << value.data.size() << " bytes";
    }
}

bool RegistryKeyExists(HKEY root, const std::wstring& key) {
    HKEY opened = nullptr;
    // Any failure to open for reading, not only absence, reads as no key.
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    RegCloseKey(opened);
    return true;
}

std::optional<RegistryValue> ReadRegistryValue(HKEY root, const std::wstring& key,
                                               const std::wstring& name) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return {};
    RegistryValue value;
    DWORD size = 0;
    // The first call, with no buffer, gives the size; the second fills the data and may report
    // fewer bytes, so the vector is trimmed to that.
    LSTATUS status = RegQueryValueExW(opened, name.c_str(), nullptr, &value.type, nullptr, &size);
    if (status == ERROR_SUCCESS) {
        value.data.resize(size);
        status =
            RegQueryValueExW(opened, name.c_str(), nullptr, &value.type, value.data.data(), &size);
        value.data.resize(size);
    }
    RegCloseKey(opened);
    // An absent value reads as nothing, the same as an absent key; any other status, such as
    // ERROR_MORE_DATA when the value grew between the two calls, throws.
    if (status == ERROR_FILE_NOT_FOUND) return {};
    if (status != ERROR_SUCCESS) {
        throw std::runtime_error("cannot read " + Utf8(key) + "\\" + Utf8(name) + " (error " +
                                 std::to_string(status) + ")");
    }
    return value;
}

void WriteRegistryValue(HKEY root, const std::wstring& key, const std::wstring& name,
                        const std::optional<RegistryValue>& value) {
    HKEY opened = nullptr;
    // RegCreateKeyExW makes the key if absent, also when the value is to be removed, so a removal
    // leaves the key in place.
    LSTATUS status = RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE,
                                     nullptr, &opened, nullptr);
    if (status == ERROR_SUCCESS) {
        if (value) {
            status = RegSetValueExW(opened, name.c_str(), 0, value->type, value->data.data(),
                                    static_cast<DWORD>(value->data.size()));
        } else {
            status = RegDeleteValueW(opened, name.c_str());
            // Removing a value that is already absent counts as done.
            if (status == ERROR_FILE_NOT_FOUND) status = ERROR_SUCCESS;
        }
        RegCloseKey(opened);
    }
    if (status != ERROR_SUCCESS) {
        throw std::runtime_error("cannot write " + Utf8(key) + "\\" + Utf8(name) + " (error " +
                                 std::to_string(status) + ")");
    }
}

// m_kept is declared after the other members, so its read uses them once they are set.
KeptRegistryValue::KeptRegistryValue(HKEY root, std::wstring key, std::wstring name)
    : m_root(root),
      m_key(std::move(key)),
      m_name(std::move(name)),
      m_kept(ReadRegistryValue(m_root, m_key, m_name)) {}

KeptRegistryValue::~KeptRegistryValue() {
    try {
        // Writing the kept optional back restores the bytes and type, or removes a value that was
        // absent at construction.
        WriteRegistryValue(m_root, m_key, m_name, m_kept);
    } catch (const std::exception&) {
        // A destructor reports nothing; the test that changed the value has failed already.
    }
}

}  // namespace quarvel::test
