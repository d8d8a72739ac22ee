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

// A column of a text table: its text, padded with blanks to its width.
struct Column {
    std::string_view text;
    std::size_t width;
};

// One line of a text table: each column padded and followed by a blank, then the last text, then
// a newline. Blanks at the end are dropped, so an empty last text leaves no trail.
inline std::string TableLine(std::initializer_list<Column> columns, std::string_view last) {
    std::string line;
    for (const Column& column : columns) {
        line.append(column.text);
        if (column.text.size() < column.width) line.append(column.width - column.text.size(), ' ');
        line.append(" ");
    }
    line.append(last);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line.append("\n");
}

}  // namespace quarvel::cli
