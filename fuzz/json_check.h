#pragma once

// A strict checker of JSON texts, of our own, so that the fuzz targets need no library: one value
// by the grammar of RFC 8259, in valid UTF-8 (no overlong form, no surrogate, nothing past
// U+10FFFF), with every \u escape of a surrogate paired. It builds nothing; it only says whether
// the text is JSON and, if not, what is wrong first.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace jsoncheck {

// Where and why a text is not JSON.
struct Fault {
    std::size_t offset = 0;
    std::string reason;
};

// Nothing when the text is valid UTF-8 and exactly one JSON value, white space around it
// allowed. Nesting deeper than 200 arrays and objects counts as a fault.
std::optional<Fault> FindJsonFault(std::string_view text);

// True when the text is one JSON object, as FindJsonFault judges it.
bool IsJsonObject(std::string_view text);

// Nothing when every byte belongs to a well-formed UTF-8 sequence.
std::optional<std::size_t> FindUtf8Fault(std::string_view text);

}  // namespace jsoncheck
