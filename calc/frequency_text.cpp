#include "calc/frequency_text.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>

namespace quarvel {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The unit's factor and its number of decimal places (k: 1000, 3; M: 1000000, 6).
struct Unit {
    std::uint64_t factor;
    std::size_t places;
};

// The unit at the start of text and how many characters it takes; nothing when there is none.
std::optional<Unit> ReadUnit(std::string_view text, std::size_t& length) {
    Unit unit{1, 0};
    length = 0;
    if (!text.empty() && (text[0] == 'k' || text[0] == 'K')) {
        unit = Unit{1000, 3};
        length = 1;
    } else if (!text.empty() && text[0] == 'M') {
        unit = Unit{1000000, 6};
        length = 1;
    }
    const std::string_view rest = text.substr(length);
    if (rest.size() >= 2 && (rest[0] == 'H' || rest[0] == 'h') &&
        (rest[1] == 'z' || rest[1] == 'Z')) {
        length += 2;
    }
    if (length == 0) return std::nullopt;
    return unit;
}

// Far beyond any value in range, and far below what a 64-bit accumulator holds.
constexpr std::uint64_t kBeyondRange = std::uint64_t{1} << 40;

}  // namespace

std::optional<UnitText> ReadUnitText(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    // The whole part saturates far above the range; the fraction's digits are kept as a text,
    // without the zeros at its end, which change nothing.
    std::uint64_t whole = 0;
    const std::size_t wholeStart = pos;
    while (pos < text.size() && IsDigit(text[pos])) {
        whole = std::min(whole * 10 + static_cast<std::uint64_t>(text[pos] - '0'), kBeyondRange);
        ++pos;
    }
    std::string_view fraction;
    bool point = false;
    if (pos < text.size() && text[pos] == '.') {
        point = true;
        const std::size_t fractionStart = ++pos;
        while (pos < text.size() && IsDigit(text[pos])) ++pos;
        fraction = text.substr(fractionStart, pos - fractionStart);
    }
    if (pos == wholeStart + (point ? 1 : 0)) return std::nullopt;  // no digit at all
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;

    std::size_t unitLength = 0;
    const std::optional<Unit> unit = ReadUnit(text.substr(pos), unitLength);
    if (!unit) return std::nullopt;
    pos += unitLength;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    if (pos != text.size()) return std::nullopt;

    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    if (fraction.size() > unit->places) return UnitText{0, UnitTextProblem::NotWholeHertz};
    // The fraction in units of the unit's smallest place, then scaled to hertz.
    std::uint64_t fractionHertz = 0;
    for (const char c : fraction)
        fractionHertz = fractionHertz * 10 + static_cast<std::uint64_t>(c - '0');
    for (std::size_t place = fraction.size(); place < unit->places; ++place) fractionHertz *= 10;

    const std::uint64_t magnitude = std::min(whole * unit->factor, kBeyondRange) + fractionHertz;
    const std::uint64_t limit =
        std::uint64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
    if (magnitude > limit) return UnitText{0, UnitTextProblem::OutOfRange};
    const auto value = static_cast<std::int64_t>(magnitude);
    return UnitText{static_cast<std::int32_t>(negative ? -value : value), UnitTextProblem::None};
}

}  // namespace quarvel
