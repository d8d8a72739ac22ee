/*
 * Writes the C text for a divisor found by the divisor search: a heading comment, then #defines
 * for CDV and BCR, then, when the prescaler has an MMCRH divide code, the divide bits and their
 * mask. FormatCSnippet rejects a bad name before writing anything. It then appends in a fixed
 * order: the tolerance #error, the field #error, the defines, and last the preprocessor check from
 * ToleranceCheck. That check is added only when neither #error was written and the clock and rate
 * are positive. Every number passes through the FormatDecimal, FormatHex and FormatPercent
 * helpers.
 */
#include "calc/c_snippet.h"

#include "calc/bcr.h"
#include "calc/number_text.h"
#include "calc/prescaler.h"
#include "calc/presets.h"

namespace quarvel {
namespace {

// CDV as the field's four digits; a CDV outside the field in all eight.
constexpr std::size_t kCdvDigits = 4;
// Eight hex digits show a whole 32-bit register, such as 0x00210047u for BCR, and the full value
// of a CDV that leaves its field.
constexpr std::size_t kRegisterDigits = 8;

// An underscore counts as a letter, so an identifier may begin with one. Digits are allowed only
// after the first character.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "0x0047u": the digits padded with zeros to width, as an unsigned constant.
std::string HexConstant(std::int32_t value, std::size_t width) {
    // Zeros are only added, never cut, so a value with more digits than width keeps all of them:
    // 0x47 at width 4 gives "0x0047u".
    const std::string digits = FormatHex(value);
    std::string text = "0x";
    if (digits.size() < width) text.append(width - digits.size(), '0');
    return text.append(digits).append("u");
}

// Define("UART", "CDV", "0x0047u") gives "#define UART_CDV 0x0047u". No newline is added, so a
// caller appends one or a trailing comment.
std::string Define(std::string_view name, std::string_view suffix, std::string_view value) {
    std::string line = "#define ";
    return line.append(name).append("_").append(suffix).append(" ").append(value);
}

// "115451 baud, +0.22% against 115200"
std::string RateComment(const RateReport& report) {
    // Without an actual rate there is no error to report either. Without an error percent, the
    // comment gives the rate alone.
    if (!report.actual) return "no rate: the divisor wraps to zero";
    std::string text = FormatDecimal(*report.actual);
    text.append(" baud");
    if (report.errorPercent) {
        text.append(", ").append(FormatPercent(*report.errorPercent));
        text.append(" against ").append(FormatDecimal(report.wanted));
    }
    return text;
}

std::string Decimal(std::int64_t value) {
    return FormatDecimal(static_cast<std::int32_t>(value));
}

// The u suffix makes the preprocessor compare unsigned, so 133000000u / (...) < 112896u is done in
// its wide unsigned arithmetic.
std::string UnsignedConstant(std::int64_t value) {
    return Decimal(value).append("u");
}

// #error "UART: 2666666 baud is -11.11% from 3000000 baud, outside the tolerance of 2%"
std::string OutsideToleranceError(const RateReport& report, std::string_view name,
                                  std::string_view tolerance) {
    // The name is a checked C identifier and everything else is numbers and fixed words, so the
    // string literal cannot be broken. The line ends in a newline because it comes before the
    // defines.
    std::string line = "#error \"";
    line.append(name).append(": ");
    // When a rate or error is missing, the message names the wanted rate alone.
    if (report.actual && report.errorPercent) {
        line.append(FormatDecimal(*report.actual)).append(" baud is ");
        line.append(FormatPercent(*report.errorPercent)).append(" from ");
        line.append(FormatDecimal(report.wanted)).append(" baud");
    } else {
        line.append("the divisor gives no rate for ").append(FormatDecimal(report.wanted));
        line.append(" baud");
    }
    return line.append(", outside the tolerance of ").append(tolerance).append("%\"\n");
}

// The preprocessor's check that the CDV, as it may be edited, still gives a rate within the
// tolerance by the rule of the baud-rate calculation (CDV 0 divides by the prescaler alone), and
// that the BCR holds it. Only for a positive clock and rate and a CDV that fits the field, where
// the preprocessor's wide unsigned arithmetic gives what the 32-bit rule gives.
std::string ToleranceCheck(const CdvOperands& operands, std::string_view name,
                           std::string_view tolerance, double tolerancePercent) {
    // The expression repeats ComputeBaudRate's rule in preprocessor terms: for clock 133000000 and
    // x8 it reads 133000000u / (UART_CDV == 0 ? 8u : 2u * (UART_CDV + 1u) * 8u).
    // RatesWithinTolerance supplies the bounds, such as 112896 to 117504 for 2% of 115200.
    const RateRange range = RatesWithinTolerance(operands.baudRate, tolerancePercent);
    const std::string cdv = std::string(name).append("_CDV");
    const std::string factor = UnsignedConstant(operands.factor);
    std::string rate = UnsignedConstant(operands.clock);
    rate.append(" / (").append(cdv).append(" == 0 ? ").append(factor).append(" : 2u * (");
    rate.append(cdv).append(" + 1u) * ").append(factor).append(")");
    std::string text = "/* ";
    text.append(cdv).append(" must give ").append(Decimal(range.lowest)).append(" to ");
    text.append(Decimal(range.highest)).append(" baud from ").append(Decimal(operands.clock));
    text.append(" Hz with ").append(PrescalerText(operands.factor)).append(": within ");
    text.append(tolerance).append("% of ").append(Decimal(operands.baudRate)).append(" baud */\n");
    // The rate expression is pasted twice, once for each bound, because #if has no variables.
    text.append("#if ").append(rate).append(" < ").append(UnsignedConstant(range.lowest));
    text.append(" || \\\n    ").append(rate).append(" > ").append(UnsignedConstant(range.highest));
    text.append("\n#error \"").append(cdv).append(" gives a rate outside ").append(tolerance);
    text.append("% of ").append(Decimal(operands.baudRate)).append(" baud\"\n#endif\n");
    // BCR is masked to its 16-bit CDV field and compared with the CDV define. Editing only one of
    // the two defines then stops the build.
    text.append("#if (").append(name).append("_BCR & 0xffffu) != ").append(cdv).append("\n");
    text.append("#error \"").append(name).append("_BCR does not hold ").append(cdv);
    text.append("\"\n#endif\n");
    return text;
}

}  // namespace

// Empty text and a leading digit are rejected at once. The loop checks the first character again,
// which does no harm: "_UART1" passes and "1UART" fails.
bool IsCIdentifier(std::string_view text) {
    if (text.empty() || !IsLetter(text[0])) return false;
    for (const char c : text) {
        if (!IsLetter(c) && !IsDigit(c)) return false;
    }
    return true;
}

std::string FormatCSnippet(const DivisorCandidate& divisor, std::string_view name,
                           std::optional<double> tolerancePercent) {
    // An empty string means no snippet at all, never one with a broken identifier.
    if (!IsCIdentifier(name)) return {};
    const CdvResult& result = divisor.result;
    const CdvOperands& operands = result.operands;
    const std::string prescaler = PrescalerText(operands.factor);
    // Only a divide code of 0 or more adds the MMCRH lines below.
    const int divideCode = FactorDivideCode(operands.factor);

    std::string text = "/* ";
    text.append(FormatDecimal(operands.baudRate)).append(" baud from ");
    text.append(FormatDecimal(operands.clock)).append(" Hz (");
    text.append(ClockSourceName(operands.clockSource)).append("), prescaler ");
    text.append(prescaler).append(" */\n");

    // ComposeBcrValue does not mask the CDV, so one that is negative or above kCdvFieldMax has
    // already spilled into bit 16 and the select code of result.bcr.
    const bool fits = result.cdv >= 0 && result.cdv <= kCdvFieldMax;
    const std::string tolerance =
        tolerancePercent ? FormatPercentNumber(*tolerancePercent) : std::string();
    // This is false without a tolerance, so no tolerance #error is written then.
    const bool outside = tolerancePercent && !WithinTolerance(divisor.report, *tolerancePercent);
    if (outside) text.append(OutsideToleranceError(divisor.report, name, tolerance));
    if (!fits) {
        text.append("#error \"").append(name).append("_CDV: CDV ").append(result.cdvText);
        text.append(" does not fit the 16-bit CDV field of BCR\"\n");
    }
    // A CDV that does not fit is shown in all eight digits, so the value named by the #error is
    // visible whole.
    text.append(Define(name, "CDV", HexConstant(result.cdv, fits ? kCdvDigits : kRegisterDigits)));
    text.append("\n");
    text.append(Define(name, "BCR", HexConstant(result.bcr, kRegisterDigits)));
    text.append(" /* ").append(RateComment(divisor.report)).append(" */\n");
    if (divideCode >= 0) {
        const auto bits = static_cast<std::int32_t>(MmcrhDivideBits(divideCode));
        text.append(Define(name, "MMCRH_DIVIDE", HexConstant(bits, kRegisterDigits)));
        text.append(" /* RCDV and TCDV ").append(FormatDecimal(divideCode));
        text.append(": ").append(prescaler).append(" */\n");
        text.append(
            Define(name, "MMCRH_DIVIDE_MASK",
                   HexConstant(static_cast<std::int32_t>(kMmcrhDivideMask), kRegisterDigits)));
        text.append("\n");
    }
    // These are exactly the cases the preprocessor check handles: within the tolerance, a CDV in
    // the field, and a positive clock and rate. Any other case either already stops at an #error
    // or has no tolerance to check.
    if (tolerancePercent && !outside && fits && operands.clock > 0 && operands.baudRate > 0) {
        text.append(ToleranceCheck(operands, name, tolerance, *tolerancePercent));
    }
    return text;
}

}  // namespace quarvel
