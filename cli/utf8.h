#pragma once

#include <cstddef>
#include <string_view>

namespace quarvel::cli {

// The UTF-8 sequence at the start of a non-empty text: its length and whether it is valid. An
// invalid piece is the longest start of a sequence that could still have been valid, at least
// one byte, so that one U+FFFD replaces each such piece, as Unicode recommends. Overlong forms,
// surrogates (U+D800 to U+DFFF) and code points past U+10FFFF are invalid.
struct Utf8Piece {
    std::size_t length;
    bool valid;
};

Utf8Piece NextUtf8Piece(std::string_view text);

}  // namespace quarvel::cli
