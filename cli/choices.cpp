/*
 * Turns command-line texts into the calculator's choices and back: prescalers, clock sources,
 * baud-list positions and percentages. Bad text throws a UsageError that names the accepted forms.
 * Names match with ASCII case folding. Numeric forms go through std::from_chars, so only a whole
 * decimal integer with nothing around it counts as a number.
 */
#include "cli/choices.h"

#include <array>
#include <charconv>
#include <optional>
#include <string>

#include "calc/bcr.h"
#include "calc/divisor_search.h"
#include "calc/presets.h"
#include "cli/text.h"
#include "cli/usage_error.h"

namespace quarvel::cli {
namespace {

// The baud list in position order, with OTHER last at kOtherBaudIndex. Sizing the array from that
// constant keeps the two in step.
constexpr std::array<std::string_view, kOtherBaudIndex + 1> kBaudItemTexts = {
    "2400",   "4800",   "9600",   "19200",  "38400", "57600",
    "115200", "230400", "460800", "921600", "OTHER"};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    // Only ASCII A to Z are folded, so any other byte must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The text as a whole decimal integer, or nothing when it is not exactly one.
std::optional<long long> WholeNumber(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty text, an overflowing value and trailing characters all give nothing, so "12x" and
    // "1e3" are rejected. A leading '+' also fails because from_chars does not accept it, while a
    // leading '-' is read and left to the caller's range check.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

template <std::size_t N>
std::optional<int> FindName(const std::array<std::string_view, N>& names, std::string_view text) {
    for (std::size_t i = 0; i < N; ++i) {
        if (EqualIgnoringCase(names[i], text)) return static_cast<int>(i);
    }
    return std::nullopt;
}

}  // namespace

PrescalerChoice ParsePrescaler(std::string_view text) {
    constexpr std::array<std::string_view, 5> kNames = {"x1", "x8", "x16", "x32", "mmcrh"};
    // The position in kNames becomes the enum value, so the PrescalerChoice enumerators must
    // follow this order, x1 = 0 up to mmcrh = 4.
    if (const auto index = FindName(kNames, text)) return static_cast<PrescalerChoice>(*index);
    throw UsageError(Concat({"unknown prescaler \"", text, "\" (use x1, x8, x16, x32 or mmcrh)"}));
}

std::string_view PrescalerName(PrescalerChoice choice) {
    switch (choice) {
        case PrescalerChoice::PrescalerX1:
            return "x1";
        case PrescalerChoice::PrescalerX8:
            return "x8";
        case PrescalerChoice::PrescalerX16:
            return "x16";
        case PrescalerChoice::PrescalerX32:
            return "x32";
        case PrescalerChoice::PrescalerMmcrh:
            break;
    }
    // Returning after the switch gives every value a name, including one outside the enumerators.
    return "mmcrh";
}

int ParseClockSource(std::string_view text) {
    if (const auto number = WholeNumber(text)) {
        // A whole number outside 0 to kClockSourceCount - 1 is an error at once and is never tried
        // as a name.
        if (*number >= 0 && *number < kClockSourceCount) return static_cast<int>(*number);
        throw UsageError(Concat({"clock source ", text, " is out of range (0 to 3)"}));
    }
    if (const auto index = FindName(kClockSourceNames, text)) return *index;
    throw UsageError(Concat({"unknown clock source \"", text,
                             "\" (use 0 to 3, BCLK_in, TCLK, SCLK0 or \"other clock\")"}));
}

int ParseBaudIndex(std::string_view text) {
    const auto number = WholeNumber(text);
    // A number in range wins. "2400" is out of range as a number, so it falls through to the item
    // texts and gives 0, and "OTHER" gives 10. "-1" matches neither and throws.
    if (number && *number >= 0 && *number <= kOtherBaudIndex) return static_cast<int>(*number);
    if (const auto index = FindName(kBaudItemTexts, text)) return *index;
    throw UsageError(
        Concat({"baud index ", text,
                " is out of range (0 to 10, or a list item: 2400 ... 921600, OTHER)"}));
}

double ParsePercentOption(std::string_view option, std::string_view text) {
    if (const auto percent = ReadPercentage(text)) return *percent;
    throw UsageError(
        Concat({"--", option, " needs a percentage of 0 or more, not \"", text, "\""}));
}

std::string_view ClockSelectCodeName(unsigned code) {
    for (int index = 0; index < kClockSourceCount; ++index) {
        // The first source whose select code equals the code names it. An empty view means no
        // source has that code.
        if (ClockSelectCode(index) == code)
            return kClockSourceNames[static_cast<std::size_t>(index)];
    }
    return {};
}

}  // namespace quarvel::cli
