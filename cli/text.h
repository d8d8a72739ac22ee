#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace quarvel::cli {

// The pieces joined into one text. Messages and lines are composed this way rather than by
// chains of operator+, which GCC 12 at -O3 wrongly reports as an overlapping copy (-Wrestrict).
inline std::string Concat(std::initializer_list<std::string_view> pieces) {
    std::size_t size = 0;
    for (const std::string_view piece : pieces) size += piece.size();
    std::string text;
    text.reserve(size);
    for (const std::string_view piece : pieces) text.append(piece);
    return text;
}

}  // namespace quarvel::cli
