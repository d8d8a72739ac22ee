/*
 * Checks whether a text is valid UTF-8 and well-formed JSON, reporting the byte position and
 * reason of the first fault. FindUtf8Fault walks the text one decoded sequence at a time.
 * FindJsonFault runs that walk over the whole text first, then a recursive-descent Reader reads
 * one value with optional whitespace around it and requires nothing after it. The Reader's methods
 * share the position m_at: each read starts at a value's first byte and leaves m_at just past it,
 * or records the fault through Fail and returns false, which every caller passes up unchanged.
 * IsJsonObject further requires the value to be an object.
 */
#include "json_check.h"

#include <cstdint>

namespace jsoncheck {
namespace {

// ReadValue fails when its depth exceeds this, so a value nested inside 201 brackets is rejected,
// while an empty innermost bracket at that level still passes; this bounds the recursion.
constexpr int kDeepestNesting = 200;

// One UTF-8 sequence decoded: its code point and length, or length 0 when the bytes at the
// position form no well-formed sequence.
struct CodePoint {
    std::uint32_t value = 0;
    std::size_t length = 0;
};

// Needs at < text.size(). Example: C3 A9 has lead C3, so value starts at 3, then (3 << 6) | 0x29 =
// 0xE9 with length 2.
CodePoint DecodeAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    std::uint32_t value = 0;
    std::uint32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1Fu, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0Fu, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07u, smallest = 0x10000;
    } else {
        return {};  // a continuation byte, or 0xF8 and above
    }
    // A sequence cut off by the end of the text is a fault; without this check the loop would
    // index past the end.
    if (text.size() - at < length) return {};
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return {};
        value = (value << 6) | (next & 0x3Fu);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    // Rejects overlong forms such as C0 80 (value 0, below 0x80), UTF-16 surrogate halves, and
    // anything above U+10FFFF such as F4 90 80 80.
    if (value < smallest || surrogate || value > 0x10FFFF) return {};
    return {value, length};
}

// A recursive-descent reader over the bytes; it stops at the first fault.
class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    std::optional<Fault> ReadDocument() {
        // The whole text is checked before parsing, so a bad byte is reported as "not UTF-8" even
        // when a syntax fault comes earlier.
        if (const auto bad = FindUtf8Fault(m_text)) return Fault{*bad, "not UTF-8"};
        SkipSpace();
        if (!ReadValue(0)) return m_fault;
        SkipSpace();
        if (m_at != m_text.size()) return Fault{m_at, "more after the value"};
        return std::nullopt;
    }

private:
    bool Fail(const char* reason) {
        m_fault = Fault{m_at, reason};
        return false;
    }
    bool AtEnd() const { return m_at >= m_text.size(); }
    // At the end, '\0' matches no case in ReadValue, so a missing value falls into ReadNumber and
    // fails as "value expected".
    char Peek() const { return AtEnd() ? '\0' : m_text[m_at]; }
    bool Take(char c) {
        if (AtEnd() || m_text[m_at] != c) return false;
        ++m_at;
        return true;
    }
    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) {
            ++m_at;
        }
    }
    bool TakeWord(std::string_view word) {
        // substr stops at the end of the text, so a truncated "tru" compares unequal, and the
        // fault points at the literal's first byte.
        if (m_text.substr(m_at, word.size()) != word) return Fail("unknown literal");
        m_at += word.size();
        return true;
    }

    bool ReadValue(int depth) {
        if (depth > kDeepestNesting) return Fail("nested too deep");
        switch (Peek()) {
            case '{':
                return ReadObject(depth + 1);
            case '[':
                return ReadArray(depth + 1);
            case '"':
                return ReadString();
            case 't':
                return TakeWord("true");
            case 'f':
                return TakeWord("false");
            case 'n':
                return TakeWord("null");
            default:
                return ReadNumber();
        }
    }

    bool ReadObject(int depth) {
        // Only reached after ReadValue peeked '{'.
        ++m_at;  // {
        SkipSpace();
        // An empty object is accepted only here; after a comma the loop demands a string, so a
        // trailing comma fails.
        if (Take('}')) return true;
        for (;;) {
            SkipSpace();
            if (Peek() != '"') return Fail("a member name must be a string");
            if (!ReadString()) return false;
            SkipSpace();
            if (!Take(':')) return Fail("':' expected after a member name");
            SkipSpace();
            if (!ReadValue(depth)) return false;
            SkipSpace();
            if (Take('}')) return true;
            if (!Take(',')) return Fail("',' or '}' expected");
        }
    }

    bool ReadArray(int depth) {
        ++m_at;  // [
        SkipSpace();
        if (Take(']')) return true;
        for (;;) {
            SkipSpace();
            if (!ReadValue(depth)) return false;
            SkipSpace();
            if (Take(']')) return true;
            if (!Take(',')) return Fail("',' or ']' expected");
        }
    }

    // Four hex digits after "\u".
    bool ReadHex4(std::uint32_t& unit) {
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = Peek();
            int digit = -1;
            if (c >= '0' && c <= '9') digit = c - '0';
            if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            if (digit < 0) return Fail("four hex digits expected after \\u");
            unit = unit * 16 + static_cast<std::uint32_t>(digit);
            ++m_at;
        }
        return true;
    }

    bool ReadEscape() {
        const char c = Peek();
        ++m_at;
        switch (c) {
            case '"':
            case '\\':
            case '/':
            case 'b':
            case 'f':
            case 'n':
            case 'r':
            case 't':
                return true;
            case 'u':
                break;
            default:
                // Steps back so the fault points at the unknown escape letter rather than past it.
                --m_at;
                return Fail("unknown escape");
        }
        std::uint32_t unit = 0;
        if (!ReadHex4(unit)) return false;
        if (unit >= 0xDC00 && unit <= 0xDFFF) return Fail("low surrogate without a high one");
        if (unit < 0xD800 || unit > 0xDBFF) return true;
        if (!Take('\\') || !Take('u')) return Fail("high surrogate without a low one");
        if (!ReadHex4(unit)) return false;
        if (unit < 0xDC00 || unit > 0xDFFF) return Fail("high surrogate without a low one");
        return true;
    }

    bool ReadString() {
        ++m_at;  // "
        while (!AtEnd()) {
            const auto c = static_cast<unsigned char>(Peek());
            if (c == '"') {
                ++m_at;
                return true;
            }
            // Only raw bytes below 0x20 are faults; bytes from 0x80 up pass, because the UTF-8
            // walk has already checked them.
            if (c < 0x20) return Fail("control character in a string");
            ++m_at;
            // m_at is already past the backslash, so ReadEscape starts on the escape letter.
            if (c == '\\' && !ReadEscape()) return false;
        }
        return Fail("string not closed");
    }

    bool TakeDigits() {
        const std::size_t start = m_at;
        while (Peek() >= '0' && Peek() <= '9') ++m_at;
        return m_at > start;
    }

    bool ReadNumber() {
        // The minus sign is optional. "-" alone fails as "value expected", "01" fails as a leading
        // zero, and "1." and "1e" fail for missing digits.
        Take('-');
        if (Take('0')) {
            if (Peek() >= '0' && Peek() <= '9') return Fail("leading zero");
        } else if (!TakeDigits()) {
            return Fail("value expected");
        }
        if (Take('.') && !TakeDigits()) return Fail("digits expected after '.'");
        if (Take('e') || Take('E')) {
            // At most one sign, either '+' or '-', may follow the exponent mark.
            if (!Take('+')) Take('-');
            if (!TakeDigits()) return Fail("digits expected in the exponent");
        }
        return true;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    Fault m_fault;
};

}  // namespace

std::optional<std::size_t> FindUtf8Fault(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const CodePoint point = DecodeAt(text, at);
        if (point.length == 0) return at;
        at += point.length;
    }
    return std::nullopt;
}

std::optional<Fault> FindJsonFault(std::string_view text) {
    return Reader(text).ReadDocument();
}

bool IsJsonObject(std::string_view text) {
    if (FindJsonFault(text)) return false;
    // Uses the same whitespace set as SkipSpace, so valid JSON such as " [1]" is refused here
    // because its first byte is not '{'.
    const std::size_t start = text.find_first_not_of(" \t\n\r");
    return start != std::string_view::npos && text[start] == '{';
}

}  // namespace jsoncheck
