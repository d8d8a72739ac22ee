/*
 * Writes CSV text: CsvField quotes a field only when it holds a comma, quote, CR or LF, and
 * CsvLine passes each field through it, joins them with commas and ends the line.
 */
#include "cli/csv_writer.h"

namespace quarvel::cli {

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        // Each quote is written twice inside the quotes, so a"b becomes "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted.append("\"");
}

std::string CsvLine(std::initializer_list<std::string_view> fields) {
    std::string line;
    bool first = true;
    for (const std::string_view field : fields) {
        if (!first) line += ',';
        first = false;
        line.append(CsvField(field));
    }
    return line.append("\r\n");
}

}  // namespace quarvel::cli
