#pragma once

// Unicode text as quarvel-calc meets it: arguments are bytes that should be UTF-8 but need not
// be, and Windows hands a program its arguments and its console in UTF-16. Each conversion keeps
// valid text as it is and puts one U+FFFD where a piece is not valid, as Unicode recommends, so
// the outcome is always valid and nothing valid is lost.
#include <cstddef>
#include <string>
#include <string_view>

namespace quarvel::cli {

// U+FFFD REPLACEMENT CHARACTER in UTF-8.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// The UTF-8 sequence at the start of a non-empty text: its length and whether it is valid. An
// invalid piece is the longest start of a sequence that could still have been valid, at least
// one byte (overlong forms, surrogates and code points past U+10FFFF are not valid).
struct Utf8Piece {
    std::size_t length;
    bool valid;
};
Utf8Piece NextUtf8Piece(std::string_view text);

// UTF-16 to UTF-8; a surrogate without its pair becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);

// UTF-8 to UTF-16; each invalid piece becomes U+FFFD.
std::u16string Utf16FromUtf8(std::string_view text);

}  // namespace quarvel::cli
