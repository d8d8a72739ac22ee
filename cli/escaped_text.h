#pragma once

#include <string>
#include <string_view>

namespace quarvel::cli {

// A text as a message on a terminal may show it: every byte that a terminal could take as a
// command, or that would break the message's one line, written as an escape the way C writes
// it. C0 controls become \a \b \t \n \v \f \r or \xHH, DEL \x7f; the bytes of a C1 control
// (U+0080 to U+009F) and of each piece that is no UTF-8 become \xHH each; a backslash becomes
// \\, so that an escape seen is never the argument's own text. Printable UTF-8 is kept.
std::string EscapeControls(std::string_view text);

}  // namespace quarvel::cli
