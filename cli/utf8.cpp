#include "cli/utf8.h"

namespace quarvel::cli {
namespace {

// Continuation bytes carry the bits 10xxxxxx.
constexpr unsigned char kContinuationLow = 0x80;
constexpr unsigned char kContinuationHigh = 0xBF;

// How long the UTF-8 sequence that a lead byte starts is, and which values its second byte may
// take: narrower than a plain continuation byte where the lead alone would allow an overlong
// form, a surrogate or a code point past U+10FFFF.
struct LeadByte {
    std::size_t length;
    unsigned char secondLow;
    unsigned char secondHigh;
};

// Length 0: the byte begins no sequence (a stray continuation byte, C0, C1, F5 to FF). ASCII
// is a sequence of its own.
LeadByte ReadLeadByte(unsigned char byte) {
    if (byte < kContinuationLow) return {1, 0, 0};
    if (byte >= 0xC2 && byte <= 0xDF) return {2, kContinuationLow, kContinuationHigh};
    if (byte == 0xE0) return {3, 0xA0, kContinuationHigh};
    if (byte == 0xED) return {3, kContinuationLow, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF) return {3, kContinuationLow, kContinuationHigh};
    if (byte == 0xF0) return {4, 0x90, kContinuationHigh};
    if (byte >= 0xF1 && byte <= 0xF3) return {4, kContinuationLow, kContinuationHigh};
    if (byte == 0xF4) return {4, kContinuationLow, 0x8F};
    return {0, 0, 0};
}

}  // namespace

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

}  // namespace quarvel::cli
