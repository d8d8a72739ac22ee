// Text at the system's boundary: the layer speaks UTF-8, the system's wide functions UTF-16.
#pragma once

#include <string>
#include <string_view>

// UTF-16 of a UTF-8 text (null reads as empty); bytes that are not UTF-8 become U+FFFD.
std::wstring AfxWide(const char* utf8);
std::wstring AfxWide(std::string_view utf8);
// UTF-8 of a UTF-16 text; a lone surrogate becomes U+FFFD.
std::string AfxUtf8(std::wstring_view wide);
std::string AfxUtf8(const wchar_t* wide);

// Copies at most capacity - 1 bytes of a UTF-8 text into the buffer, never splitting a
// character, and a terminating zero; returns the bytes copied (0 for no room).
std::size_t AfxCopyUtf8(std::string_view text, char* buffer, std::size_t capacity);
