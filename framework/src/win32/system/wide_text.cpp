/*
 * Converts text between UTF-8 and UTF-16 with the system's MultiByteToWideChar and
 * WideCharToMultiByte. Each direction first asks for the output length, then converts into a
 * string of exactly that size. AfxCopyUtf8 fits UTF-8 into a caller's fixed buffer.
 */
#include "system/wide_text.h"

#include "system/win32_api.h"

std::wstring AfxWide(const char* utf8) {
    return AfxWide(std::string_view(utf8 != nullptr ? utf8 : ""));
}

std::wstring AfxWide(std::string_view utf8) {
    // Empty input returns at once, without calling the system.
    if (utf8.empty()) {
        return {};
    }
    // The length is passed explicitly, so the count excludes a terminating zero, and the
    // std::wstring supplies its own.
    const int length =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                          length);
    return wide;
}

std::string AfxUtf8(const wchar_t* wide) {
    return AfxUtf8(std::wstring_view(wide != nullptr ? wide : L""));
}

std::string AfxUtf8(std::wstring_view wide) {
    if (wide.empty()) {
        return {};
    }
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                             nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(),
                          length, nullptr, nullptr);
    return utf8;
}

std::size_t AfxCopyUtf8(std::string_view text, char* buffer, std::size_t capacity) {
    if (buffer == nullptr || capacity == 0) {
        return 0;
    }
    // One byte is kept for the terminating zero.
    std::size_t count = std::min(text.size(), capacity - 1);
    // Back to the start of a character: UTF-8 continuation bytes are 10xxxxxx.
    while (count > 0 && count < text.size() &&
           (static_cast<unsigned char>(text[count]) & 0xC0) == 0x80) {
        // For "a\xC3\xA9" and capacity 3, count starts at 2, which lands on the continuation byte,
        // and drops to 1, so only "a" is copied. Text that fits whole is never shortened.
        --count;
    }
    text.copy(buffer, count);
    buffer[count] = '\0';
    return count;
}
