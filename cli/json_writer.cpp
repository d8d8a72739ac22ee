/*
 * Builds JSON text by appending. JsonObject and JsonArray each hold their text so far, starting
 * with the opening bracket, and put a comma before every member after the first. The closing
 * bracket is added only in Text(), so Text() can be called at any point without ending the object.
 * Keys and string values go through JsonString; integers, fixed-point numbers, null, booleans and
 * raw JSON are written as given.
 */
#include "cli/json_writer.h"

#include <cstdio>

#include "cli/unicode.h"

namespace quarvel::cli {
namespace {

void AppendEscapedAscii(std::string& quoted, char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
        quoted += '\\';
        quoted += c;
    } else if (byte < 0x20) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", byte);
        quoted += escape;
    } else {
        quoted += c;
    }
}

}  // namespace

// Arguments are echoed whatever their bytes, but JSON must be UTF-8.
std::string JsonString(std::string_view text) {
    std::string quoted = "\"";
    while (!text.empty()) {
        const Utf8Piece piece = NextUtf8Piece(text);
        if (!piece.valid) {
            // An invalid piece becomes a single U+FFFD, whatever its length in bytes.
            quoted += kReplacementCharacter;
        } else if (piece.length == 1) {
            AppendEscapedAscii(quoted, text[0]);
        } else {
            quoted += text.substr(0, piece.length);
        }
        text.remove_prefix(piece.length);
    }
    quoted += '"';
    return quoted;
}

void JsonObject::AddKey(std::string_view key) {
    // A size of 1 means only the opening brace is there, so the first key gets no comma.
    if (m_text.size() > 1) m_text += ',';
    m_text += JsonString(key);
    m_text += ':';
}

JsonObject& JsonObject::AddString(std::string_view key, std::string_view value) {
    AddKey(key);
    m_text += JsonString(value);
    return *this;
}

JsonObject& JsonObject::AddInteger(std::string_view key, std::int64_t value) {
    AddKey(key);
    m_text += std::to_string(value);
    return *this;
}

JsonObject& JsonObject::AddNumber(std::string_view key, double value, int decimals) {
    char text[400];  // room for any finite double in fixed notation
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    AddKey(key);
    m_text += text;
    return *this;
}

JsonObject& JsonObject::AddNull(std::string_view key) {
    AddKey(key);
    m_text += "null";
    return *this;
}

JsonObject& JsonObject::AddBool(std::string_view key, bool value) {
    AddKey(key);
    m_text += value ? "true" : "false";
    return *this;
}

JsonObject& JsonObject::AddRaw(std::string_view key, std::string_view value) {
    AddKey(key);
    // The value is appended without any check; a value that is not JSON makes the whole object
    // invalid.
    m_text += value;
    return *this;
}

JsonArray& JsonArray::Add(std::string_view value) {
    if (m_text.size() > 1) m_text += ',';
    m_text += value;
    return *this;
}

}  // namespace quarvel::cli
