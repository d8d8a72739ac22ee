/*
 * Escapes a text for a one-line terminal message by walking it one UTF-8 piece at a time. Invalid
 * pieces and two-byte C1 controls become \xHH for each byte. Single-byte pieces go through
 * AppendAscii, which gives the C escapes or \xHH for the other C0 controls and DEL. Every other
 * valid piece is copied as it stands.
 */
#include "cli/escaped_text.h"

#include <cstdio>

#include "cli/unicode.h"

namespace quarvel::cli {
namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;
// The lead byte of U+0080 to U+00BF; the C1 controls are U+0080 to U+009F.
constexpr unsigned char kC1Lead = 0xC2;
constexpr unsigned char kC1Last = 0x9F;

void AppendHexEscapes(std::string& shown, std::string_view bytes) {
    for (const char c : bytes) {
        // "\xHH" is four characters plus the terminator, so eight bytes leave room.
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(c));
        shown += escape;
    }
}

void AppendAscii(std::string& shown, char c) {
    switch (c) {
        case '\a':
            shown += "\\a";
            return;
        case '\b':
            shown += "\\b";
            return;
        case '\t':
            shown += "\\t";
            return;
        case '\n':
            shown += "\\n";
            return;
        case '\v':
            shown += "\\v";
            return;
        case '\f':
            shown += "\\f";
            return;
        case '\r':
            shown += "\\r";
            return;
        case '\\':
            shown += "\\\\";
            return;
        default:
            break;
    }
    const auto byte = static_cast<unsigned char>(c);
    // Only C0 controls and DEL get here without a named escape, so ESC (0x1B) becomes \x1b and DEL
    // becomes \x7f.
    if (byte < kFirstPrintable || byte == kDelete) {
        AppendHexEscapes(shown, std::string_view(&c, 1));
    } else {
        shown += c;
    }
}

// A C1 control is exactly the two bytes 0xC2 then 0x80 to 0x9F; 0xC2 0xA0 and above are printable
// and kept.
bool IsC1Control(std::string_view piece) {
    return piece.size() == 2 && static_cast<unsigned char>(piece[0]) == kC1Lead &&
           static_cast<unsigned char>(piece[1]) <= kC1Last;
}

}  // namespace

std::string EscapeControls(std::string_view text) {
    std::string shown;
    // The input length is the size when nothing needs escaping; escapes only make the result grow.
    shown.reserve(text.size());
    while (!text.empty()) {
        const Utf8Piece piece = NextUtf8Piece(text);
        const std::string_view bytes = text.substr(0, piece.length);
        if (!piece.valid || IsC1Control(bytes)) {
            AppendHexEscapes(shown, bytes);
        } else if (piece.length == 1) {
            AppendAscii(shown, bytes[0]);
        } else {
            shown += bytes;
        }
        // The loop advances by piece.length, so it ends only if every piece is at least one byte
        // long.
        text.remove_prefix(piece.length);
    }
    return shown;
}

}  // namespace quarvel::cli
