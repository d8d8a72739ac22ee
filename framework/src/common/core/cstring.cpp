/*
 * Text operations on CString's std::string: printf-style formatting, ASCII case-insensitive
 * comparison, and loading from the string tables.
 */
#include "layer/cstring.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "layer/resources.h"

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first call, with a null buffer, only measures. The list is copied because a va_list used
    // once cannot be used again for the second call.
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed < 0) {
        m_text.clear();
    } else {
        std::vector<char> buffer(static_cast<size_t>(needed) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        m_text.assign(buffer.data(), static_cast<size_t>(needed));
    }
    va_end(args);
}

int CString::CompareNoCase(LPCTSTR lpsz) const {
    // Only ASCII letters fold: the other bytes of UTF-8 text are compared as they are.
    const auto fold = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte;
    };
    const char* mine = m_text.c_str();
    const char* theirs = lpsz != nullptr ? lpsz : "";
    while (*mine != '\0' && fold(*mine) == fold(*theirs)) {
        ++mine;
        ++theirs;
    }
    // The sign of the result orders the strings by their folded bytes. For example, "abc" against
    // "ABD" gives 'c' - 'd' = -1.
    return fold(*mine) - fold(*theirs);
}

BOOL CString::LoadString(UINT nID) {
    const char* text = AfxFindString(nID);
    // A missing id leaves the string empty and returns FALSE.
    m_text = text != nullptr ? text : "";
    return text != nullptr;
}
