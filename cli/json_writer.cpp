#include "cli/json_writer.h"

#include <cstdio>

namespace quarvel::cli {
namespace {

// U+FFFD REPLACEMENT CHARACTER in UTF-8.
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Continuation bytes carry the bits 10xxxxxx.
constexpr unsigned char kContinuationLow = 0x80;
constexpr unsigned char kContinuationHigh = 0xBF;

// How long the UTF-8 sequence that a lead byte starts is, and which values its second byte may
// take: narrower than a plain continuation byte where the lead alone would allow an overlong
// form, a surrogate (U+D800 to U+DFFF) or a code point past U+10FFFF.
struct LeadByte {
    std::size_t length;
    unsigned char secondLow;
    unsigned char secondHigh;
};

// Length 0: the byte begins no sequence (a stray continuation byte, C0, C1, F5 to FF).
LeadByte ReadLeadByte(unsigned char byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return {2, kContinuationLow, kContinuationHigh};
    if (byte == 0xE0) return {3, 0xA0, kContinuationHigh};
    if (byte == 0xED) return {3, kContinuationLow, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF) return {3, kContinuationLow, kContinuationHigh};
    if (byte == 0xF0) return {4, 0x90, kContinuationHigh};
    if (byte >= 0xF1 && byte <= 0xF3) return {4, kContinuationLow, kContinuationHigh};
    if (byte == 0xF4) return {4, kContinuationLow, 0x8F};
    return {0, 0, 0};
}

// The UTF-8 sequence at the start of a non-empty text: its length and whether it is valid. An
// invalid piece is the longest start of a sequence that could still have been valid, at least
// one byte, so that one U+FFFD replaces each such piece, as Unicode recommends.
struct Utf8Piece {
    std::size_t length;
    bool valid;
};

Utf8Piece NextUtf8Piece(std::string_view text) {
    const LeadByte lead = ReadLeadByte(static_cast<unsigned char>(text[0]));
    if (lead.length == 0) return {1, false};
    for (std::size_t i = 1; i < lead.length; ++i) {
        if (i >= text.size()) return {i, false};
        const auto byte = static_cast<unsigned char>(text[i]);
        const unsigned char low = i == 1 ? lead.secondLow : kContinuationLow;
        const unsigned char high = i == 1 ? lead.secondHigh : kContinuationHigh;
        if (byte < low || byte > high) return {i, false};
    }
    return {lead.length, true};
}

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
        if (static_cast<unsigned char>(text[0]) < kContinuationLow) {
            AppendEscapedAscii(quoted, text[0]);
            text.remove_prefix(1);
            continue;
        }
        const Utf8Piece piece = NextUtf8Piece(text);
        quoted += piece.valid ? text.substr(0, piece.length) : kReplacementCharacter;
        text.remove_prefix(piece.length);
    }
    quoted += '"';
    return quoted;
}

void JsonObject::AddKey(std::string_view key) {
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
    m_text += value;
    return *this;
}

JsonArray& JsonArray::Add(std::string_view value) {
    if (m_text.size() > 1) m_text += ',';
    m_text += value;
    return *this;
}

}  // namespace quarvel::cli
