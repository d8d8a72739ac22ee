#pragma once

// Registry values as bytes with their type, for tests that compare a value before and after:
// "left as it was" means the same type and the same bytes, or absent as it was.
#include <windows.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quarvel::test {

struct RegistryValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;

    // A REG_SZ or REG_EXPAND_SZ value with this text (and its closing null).
    static RegistryValue String(const std::wstring& text, DWORD type = REG_SZ);
    // The text of a string value, without the closing null.
    std::wstring Text() const;
    bool operator==(const RegistryValue&) const = default;
};

// For test failures: the type and, for a string, its text.
void PrintTo(const RegistryValue& value, std::ostream* out);

bool RegistryKeyExists(HKEY root, const std::wstring& key);
// Nothing when the key or the value is absent.
std::optional<RegistryValue> ReadRegistryValue(HKEY root, const std::wstring& key,
                                               const std::wstring& name);
// Writes the value, or removes it when there is none.
void WriteRegistryValue(HKEY root, const std::wstring& key, const std::wstring& name,
                        const std::optional<RegistryValue>& value);

// Keeps a value as it is now and puts it back, bytes and type, when this goes away.
class KeptRegistryValue {
public:
    KeptRegistryValue(HKEY root, std::wstring key, std::wstring name);
    KeptRegistryValue(const KeptRegistryValue&) = delete;
    KeptRegistryValue& operator=(const KeptRegistryValue&) = delete;
    ~KeptRegistryValue();

    const std::optional<RegistryValue>& Kept() const { return m_kept; }

private:
    HKEY m_root;
    std::wstring m_key;
    std::wstring m_name;
    std::optional<RegistryValue> m_kept;
};

}  // namespace quarvel::test
