#include "cli/unicode.h"

namespace quarvel::cli {
namespace {

// Continuation bytes carry the bits 10xxxxxx.
constexpr unsigned char kContinuationLow = 0x80;
constexpr unsigned char kContinuationHigh = 0xBF;
constexpr unsigned char kContinuationBits = 0x3F;

// How long the UTF-8 sequence that a lead byte starts is, which bits of the lead byte belong to
// the code point, and which values its second byte may take: narrower than a plain continuation
// byte where the lead alone would allow an overlong form, a surrogate (U+D800 to U+DFFF) or a
// code point past U+10FFFF.
struct LeadByte {
    std::size_t length;
    unsigned char valueBits;
    unsigned char secondLow;
    unsigned char secondHigh;
};

// Length 0: the byte begins no sequence (a stray continuation byte, C0, C1, F5 to FF).
LeadByte ReadLeadByte(unsigned char byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x1F, kContinuationLow, kContinuationHigh};
    if (byte == 0xE0) return {3, 0x0F, 0xA0, kContinuationHigh};
    if (byte == 0xED) return {3, 0x0F, kContinuationLow, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x0F, kContinuationLow, kContinuationHigh};
    if (byte == 0xF0) return {4, 0x07, 0x90, kContinuationHigh};
    if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x07, kContinuationLow, kContinuationHigh};
    if (byte == 0xF4) return {4, 0x07, kContinuationLow, 0x8F};
    return {0, 0, 0, 0};
}

// UTF-16 code units: a high surrogate, then a low one, stand for one code point past U+FFFF.
constexpr char32_t kHighSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kSurrogateEnd = 0xE000;
constexpr char32_t kFirstPastBasicPlane = 0x10000;
constexpr char32_t kReplacementCodePoint = 0xFFFD;

bool IsHighSurrogate(char32_t unit) {
    return unit >= kHighSurrogateFirst && unit < kLowSurrogateFirst;
}

bool IsLowSurrogate(char32_t unit) {
    return unit >= kLowSurrogateFirst && unit < kSurrogateEnd;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (codePoint < 0x80) {
        text += byte(codePoint);
    } else if (codePoint < 0x800) {
        text += byte(0xC0 | (codePoint >> 6));
        text += byte(0x80 | (codePoint & kContinuationBits));
    } else if (codePoint < kFirstPastBasicPlane) {
        text += byte(0xE0 | (codePoint >> 12));
        text += byte(0x80 | ((codePoint >> 6) & kContinuationBits));
        text += byte(0x80 | (codePoint & kContinuationBits));
    } else {
        text += byte(0xF0 | (codePoint >> 18));
        text += byte(0x80 | ((codePoint >> 12) & kContinuationBits));
        text += byte(0x80 | ((codePoint >> 6) & kContinuationBits));
        text += byte(0x80 | (codePoint & kContinuationBits));
    }
}

void AppendUtf16(std::u16string& text, char32_t codePoint) {
    if (codePoint < kFirstPastBasicPlane) {
        text += static_cast<char16_t>(codePoint);
        return;
    }
    const char32_t bits = codePoint - kFirstPastBasicPlane;
    text += static_cast<char16_t>(kHighSurrogateFirst + (bits >> 10));
    text += static_cast<char16_t>(kLowSurrogateFirst + (bits & 0x3FF));
}

// The code point of a valid piece.
char32_t DecodeUtf8(std::string_view piece) {
    const auto first = static_cast<unsigned char>(piece[0]);
    if (piece.size() == 1) return first;
    char32_t codePoint = first & ReadLeadByte(first).valueBits;
    for (const char c : piece.substr(1)) {
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(c) & kContinuationBits);
    }
    return codePoint;
}

}  // namespace

Utf8Piece NextUtf8Piece(std::string_view text) {
    if (static_cast<unsigned char>(text[0]) < kContinuationLow) return {1, true};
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

std::string Utf8FromUtf16(std::u16string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            const char32_t low = text[++i];
            AppendUtf8(utf8, kFirstPastBasicPlane + ((unit - kHighSurrogateFirst) << 10) +
                                 (low - kLowSurrogateFirst));
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            utf8 += kReplacementCharacter;
        } else {
            AppendUtf8(utf8, unit);
        }
    }
    return utf8;
}

std::u16string Utf16FromUtf8(std::string_view text) {
    std::u16string utf16;
    utf16.reserve(text.size());
    while (!text.empty()) {
        const Utf8Piece piece = NextUtf8Piece(text);
        AppendUtf16(utf16,
                    piece.valid ? DecodeUtf8(text.substr(0, piece.length)) : kReplacementCodePoint);
        text.remove_prefix(piece.length);
    }
    return utf16;
}

}  // namespace quarvel::cli
