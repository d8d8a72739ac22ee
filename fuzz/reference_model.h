#pragma once

// A second calculator, written from the register rules alone, for the fuzz targets to hold the
// program against. It shares nothing with calc/ and includes none of it: numbers are read by a
// character state machine into an exact 128-bit value that is clamped only at the end, register
// arithmetic runs on exact wide integers reduced modulo 2^32 by hand, fields are taken bit by
// bit, and texts are made with printf. A fault in the program's reading or arithmetic therefore
// cannot hide in the model too.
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

}  // namespace reference
