#pragma once

// Comma-separated values as RFC 4180 has them, for spreadsheets and scripts: one record a line,
// every line ended by CR LF, a header line first; a field that holds a comma, a quote, CR or LF
// is put in quotes, with each quote in it doubled.
//
//     std::string text = CsvLine({"rate", "error_percent"});
//     text.append(CsvLine({"9600", "0.0000"}));
#include <initializer_list>
#include <string>
#include <string_view>

namespace quarvel::cli {

// The field as it stands, or quoted where it must be.
std::string CsvField(std::string_view text);

// The fields joined by commas, with CR LF after them.
std::string CsvLine(std::initializer_list<std::string_view> fields);

}  // namespace quarvel::cli
