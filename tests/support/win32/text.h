#pragma once

// Text between the test programs' UTF-8 and Windows's UTF-16, and Windows's own error texts.
#include <string>
#include <string_view>

namespace quarvel::test {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view utf16);

// "what (error N)", N being the calling thread's last error.
std::string WithLastError(const std::string& what);

}  // namespace quarvel::test
