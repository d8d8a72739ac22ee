#pragma once

// A second calculator, written from the register rules alone, for the fuzz targets to hold the
// program against. It shares nothing with calc/ and includes none of it: numbers are read by a
// character state machine into an exact 128-bit value that is clamped only at the end, register
// arithmetic runs on exact wide integers reduced modulo 2^32 by hand, fields are taken bit by
// bit, and texts are made with printf. A fault in the program's reading or arithmetic therefore
// cannot hide in the model too.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace reference {

using Int128 = __int128;
using Uint128 = unsigned __int128;

constexpr Int128 kTwoTo32 = Int128{1} << 32;
constexpr Int128 kTwoTo31 = Int128{1} << 31;
constexpr Uint128 kLargestPattern = 4294967295u;

// The register value that an exact integer stands for: reduced modulo 2^32 into 0 .. 2^32 - 1,
// then read as two's complement.
inline std::int64_t Register(Int128 exact) {
    Int128 residue = exact % kTwoTo32;
    if (residue < 0) residue += kTwoTo32;
    return static_cast<std::int64_t>(residue >= kTwoTo31 ? residue - kTwoTo32 : residue);
}

// The 32-bit pattern of a register value, as an unsigned number.
inline std::uint32_t Pattern(std::int64_t value) {
    Int128 residue = Int128{value} % kTwoTo32;
    if (residue < 0) residue += kTwoTo32;
    return static_cast<std::uint32_t>(residue);
}

// --- Reading a number from a field's text ---

// 0 to 35 for "0"-"9", "a"-"z", "A"-"Z"; -1 for anything else, every byte from 0x80 on included.
inline int CharacterValue(unsigned char c) {
    if (c >= 0x80) return -1;
    static constexpr std::string_view kLower = "0123456789abcdefghijklmnopqrstuvwxyz";
    const unsigned char lower = (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
    const std::size_t at = kLower.find(static_cast<char>(lower));
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

inline bool IsBlank(unsigned char c) {
    switch (c) {
        case 0x20:  // space
        case 0x09:  // tab
        case 0x0a:  // line feed
        case 0x0b:  // vertical tab
        case 0x0c:  // form feed
        case 0x0d:  // carriage return
            return true;
        default:
            return false;
    }
}

// The unsigned 32-bit pattern that a text reads as, in a base from 2 to 36.
inline std::uint32_t ReadText(std::string_view text, int base) {
    enum class State { Blanks, AfterSign, PrefixZero, Digits, Stopped };
    constexpr std::size_t kCharactersTaken = 19;

    State state = State::Blanks;
    bool minus = false;
    Uint128 exact = 0;  // 19 digits of base 36 stay far below 2^128
    std::size_t taken = 0;
    for (const char ch : text) {
        if (state == State::Stopped || taken == kCharactersTaken) break;
        ++taken;
        const auto c = static_cast<unsigned char>(ch);
        const int value = CharacterValue(c);
        const bool digit = value >= 0 && value < base;
        switch (state) {
            case State::Blanks:
                if (IsBlank(c)) break;
                if (c == '+' || c == '-') {
                    minus = c == '-';
                    state = State::AfterSign;
                    break;
                }
                [[fallthrough]];
            case State::AfterSign:
                // A "0" where hex digits begin may be the start of "0x"; its value is 0 either way.
                if (base == 16 && c == '0') {
                    state = State::PrefixZero;
                    break;
                }
                state = digit ? State::Digits : State::Stopped;
                if (digit) exact = Uint128(value);
                break;
            case State::PrefixZero:
                if (c == 'x' || c == 'X') {
                    state = State::Digits;
                    break;
                }
                [[fallthrough]];
            case State::Digits:
                if (!digit) {
                    state = State::Stopped;
                    break;
                }
                state = State::Digits;
                exact = exact * Uint128(base) + Uint128(value);
                break;
            case State::Stopped:
                break;
        }
    }
    const Uint128 clamped = exact > kLargestPattern ? kLargestPattern : exact;
    const Int128 signedValue = minus ? -Int128(clamped) : Int128(clamped);
    return Pattern(Register(signedValue));
}

// True when the reading takes the whole text as the number it spells: after the digits only
// blanks, also past the characters taken; at least one digit unless the text is blank; no value
// past the 32-bit pattern; in base 10 none past the signed range. Worked out from the text by
// its own walk, not from ReadText.
inline bool ReadsWhole(std::string_view text, int base) {
    constexpr std::size_t kCharactersTaken = 19;
    std::size_t at = 0;
    while (at < text.size() && IsBlank(static_cast<unsigned char>(text[at]))) ++at;
    if (at == text.size()) return true;
    if (at >= kCharactersTaken) return false;  // something past the characters taken
    bool minus = false;
    if (text[at] == '+' || text[at] == '-') minus = text[at++] == '-';
    if (base == 16 && at + 1 < text.size() && text[at] == '0' &&
        (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        at += 2;
    }
    Uint128 exact = 0;
    std::size_t digits = 0;
    for (; at < text.size(); ++at) {
        const int value = CharacterValue(static_cast<unsigned char>(text[at]));
        if (value < 0 || value >= base) break;
        if (at >= kCharactersTaken) return false;
        exact = exact * Uint128(base) + Uint128(value);
        ++digits;
    }
    for (; at < text.size(); ++at) {
        if (!IsBlank(static_cast<unsigned char>(text[at]))) return false;
    }
    if (digits == 0) return false;
    if (base == 10) return minus ? exact <= Uint128(kTwoTo31) : exact < Uint128(kTwoTo31);
    return exact <= kLargestPattern;
}

// A frequency with a unit, read as exact rational arithmetic gives it: the value in Hz, or
// nothing when the text has no unit form; problem 1 for a fraction of a hertz, 2 beyond 32 bits.
struct UnitReading {
    std::int64_t hertz = 0;
    int problem = 0;
};
inline std::optional<UnitReading> ReadUnit(std::string_view text) {
    const auto blank = [](char c) { return IsBlank(static_cast<unsigned char>(c)); };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t at = 0;
    while (at < text.size() && blank(text[at])) ++at;
    Int128 sign = 1;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) sign = text[at++] == '-' ? -1 : 1;
    // The whole part, held at 2^100 once past any range; the fraction's digits as they stand.
    Int128 whole = 0;
    std::string fraction;
    std::size_t digits = 0;
    for (; at < text.size() && digit(text[at]); ++at, ++digits) {
        whole = std::min<Int128>(whole * 10 + (text[at] - '0'), Int128{1} << 100);
    }
    if (at < text.size() && text[at] == '.') {
        for (++at; at < text.size() && digit(text[at]); ++at, ++digits) fraction += text[at];
    }
    if (digits == 0) return std::nullopt;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    Int128 factor = 1;
    bool unit = false;
    if (at < text.size() && (text[at] == 'k' || text[at] == 'K' || text[at] == 'M')) {
        factor = text[at] == 'M' ? 1000000 : 1000;
        unit = true;
        ++at;
    }
    if (at + 1 < text.size() && (text[at] == 'H' || text[at] == 'h') &&
        (text[at + 1] == 'z' || text[at + 1] == 'Z')) {
        unit = true;
        at += 2;
    }
    if (!unit) return std::nullopt;
    while (at < text.size() && blank(text[at])) ++at;
    if (at != text.size()) return std::nullopt;
    // fraction / 10^places x factor must be whole. Zeros at its end change nothing; a digit
    // other than 0 further down than the 24th place no factor of a million can make whole.
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (fraction.size() > 24) return UnitReading{0, 1};
    Int128 numerator = 0;
    Int128 denominator = 1;
    for (const char c : fraction) {
        numerator = numerator * 10 + (c - '0');
        denominator *= 10;
    }
    if (numerator * factor % denominator != 0) return UnitReading{0, 1};
    const Int128 value = sign * (whole * factor + numerator * factor / denominator);
    if (value < -kTwoTo31 || value >= kTwoTo31) return UnitReading{0, 2};
    return UnitReading{static_cast<std::int64_t>(value), 0};
}

// The text read in a base and taken as a register value.
inline std::int64_t ReadRegister(std::string_view text, int base) {
    return Register(Int128{ReadText(text, base)});
}

// --- Prescaler ---

// The divide codes of an MMCRH value, taken bit by bit: RCDV from bits 26 and 25, TCDV from bits
// 10 and 9.
inline int Bit(std::uint32_t pattern, int position) {
    return (pattern & (std::uint32_t{1} << position)) != 0 ? 1 : 0;
}
inline int Rcdv(std::uint32_t mmcrh) {
    return 2 * Bit(mmcrh, 26) + Bit(mmcrh, 25);
}
inline int Tcdv(std::uint32_t mmcrh) {
    return 2 * Bit(mmcrh, 10) + Bit(mmcrh, 9);
}

inline std::int64_t CodeFactor(int code) {
    return code == 0 ? 1 : std::int64_t{4} << code;  // 1, 8, 16, 32
}

// Choice 0 to 3 is x1, x8, x16, x32; 4 reads the MMCRH text. Nothing when RCDV and TCDV differ.
inline std::optional<std::int64_t> Factor(int choice, std::string_view mmcrhText) {
    if (choice >= 0 && choice <= 3) return CodeFactor(choice);
    const std::uint32_t mmcrh = ReadText(mmcrhText, 16);
    if (Rcdv(mmcrh) != Tcdv(mmcrh)) return std::nullopt;
    return CodeFactor(Rcdv(mmcrh));
}

// --- Texts ---

inline std::string HexText(std::int64_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(Pattern(value)));
    return text;
}

inline std::string DecimalText(std::int64_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(Register(value)));
    return text;
}

// --- The two calculations ---

enum class Failure { None, BaudRateZero, RcdvTcdvMismatch, CdvInvalid };

struct Bcr {
    std::int64_t value = 0;
    std::string text;
};

// Bit 16 always, the select code of the source from bit 18 up (any source outside 0 to 3 as
// "other clock"), and CDV ORed in unmasked.
inline Bcr ComposeBcr(std::int64_t cdv, int source) {
    std::uint32_t selectCode = 3;
    if (source == 0) selectCode = 0;
    if (source == 1) selectCode = 8;
    if (source == 2) selectCode = 2;
    const std::uint32_t pattern = Pattern(cdv) | (selectCode * 0x40000u) | 0x10000u;
    char text[24];
    if (source >= 0 && source <= 2) {
        std::snprintf(text, sizeof text, "%x", pattern);
    } else {
        std::snprintf(text, sizeof text, "???%4x", pattern);
    }
    return {Register(Int128{pattern}), text};
}

struct CdvQuestion {
    std::string_view clock;
    int baudIndex = 0;
    std::string_view typedBaud;
    int prescalerChoice = 0;
    std::string_view mmcrh;
    int source = 0;
};

struct CdvAnswer {
    Failure failure = Failure::None;
    // What was read, as far as the calculation got.
    std::int64_t clock = 0;
    std::int64_t rate = 0;
    std::int64_t factor = 0;
    std::int64_t cdv = 0;
    std::string cdvText;
    Bcr bcr;
};

inline CdvAnswer Cdv(const CdvQuestion& question) {
    static constexpr std::int64_t kPresetRates[10] = {2400,  4800,   9600,   19200,  38400,
                                                      57600, 115200, 230400, 460800, 921600};
    CdvAnswer answer;
    answer.clock = ReadRegister(question.clock, 10);
    const bool preset = question.baudIndex >= 0 && question.baudIndex <= 9;
    answer.rate = preset ? kPresetRates[question.baudIndex] : ReadRegister(question.typedBaud, 10);
    if (answer.rate == 0) {
        answer.failure = Failure::BaudRateZero;
        return answer;
    }
    const auto factor = Factor(question.prescalerChoice, question.mmcrh);
    if (!factor) {
        answer.failure = Failure::RcdvTcdvMismatch;
        return answer;
    }
    answer.factor = *factor;

    const std::int64_t p = Register(Int128{answer.rate} * answer.factor);
    const std::int64_t twiceP = Register(Int128{2} * p);
    if (answer.clock < p || twiceP == 0) {
        answer.failure = Failure::CdvInvalid;
        return answer;
    }
    // 2 x p is even, so the quotient always fits; C++ division truncates toward zero.
    const std::int64_t q = answer.clock / twiceP;
    const std::int64_t less = Register(Int128{q} - 1);
    answer.cdv = less == -1 ? 0 : less;
    answer.cdvText = HexText(answer.cdv);
    answer.bcr = ComposeBcr(answer.cdv, question.source);
    return answer;
}

// The rate that a CDV gives: clock / prescaler for CDV 0, else clock / (((cdv + 1) x prescaler) x
// 2) with every step wrapped; nothing for a divisor that wraps to 0.
inline std::optional<std::int64_t> RateOfCdv(std::int64_t clock, std::int64_t cdv,
                                             std::int64_t factor) {
    std::int64_t divisor = Register(factor);
    if (cdv != 0) {
        const std::int64_t plusOne = Register(Int128{cdv} + 1);
        const std::int64_t scaled = Register(Int128{plusOne} * divisor);
        divisor = Register(Int128{scaled} * 2);
    }
    if (divisor == 0) return std::nullopt;
    // -2^31 / -1 is 2^31, which wraps back to -2^31 in the register.
    return Register(Int128{clock} / divisor);
}

struct BaudAnswer {
    Failure failure = Failure::None;
    std::string text;
};

inline BaudAnswer BaudRate(std::string_view clockText, std::string_view cdvText, int choice,
                           std::string_view mmcrhText) {
    const std::int64_t clock = ReadRegister(clockText, 10);
    const std::int64_t cdv = ReadRegister(cdvText, 16);
    const auto factor = Factor(choice, mmcrhText);
    if (!factor) return {Failure::RcdvTcdvMismatch, {}};
    const auto rate = RateOfCdv(clock, cdv, *factor);
    if (!rate) return {Failure::CdvInvalid, {}};
    return {Failure::None, DecimalText(*rate)};
}

// --- The best divisor, the clock search and the link ---

// The distance to a positive wanted rate of the CDV of the field that comes closest with one
// prescaler, for a positive clock and a rate that nothing wraps: the rate never rises as CDV
// grows, so the closest CDV is the last whose rate is at or above the wanted one, or the first
// below it, found by bisecting the field.
inline std::int64_t ClosestInField(std::int64_t clock, std::int64_t factor, std::int64_t wanted) {
    constexpr std::int64_t kFieldMax = 0xffff;
    const auto rate = [&](std::int64_t cdv) { return *RateOfCdv(clock, cdv, factor); };
    const auto distance = [wanted](std::int64_t actual) {
        return actual > wanted ? actual - wanted : wanted - actual;
    };
    std::int64_t low = 0;
    std::int64_t high = kFieldMax;
    if (rate(low) < wanted) return distance(rate(low));
    while (low < high) {  // rate(low) >= wanted throughout
        const std::int64_t middle = (low + high + 1) / 2;
        if (rate(middle) >= wanted) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    std::int64_t best = distance(rate(low));
    if (low < kFieldMax) best = std::min(best, distance(rate(low + 1)));
    return best;
}

// The limit of a frame of that many bits on the relative error between the ends, in percent:
// the last sample, (bits - 1/2) bit times after the start edge, must stay within half a bit
// less the 1/16 bit in which the edge is found.
inline double FrameLimitPercent(int bits) {
    return (8.0 - 1.0) / 16.0 / (bits - 0.5) * 100.0;
}

}  // namespace reference
