#include "calc/c_snippet.h"

#include "calc/bcr.h"
#include "calc/number_text.h"
#include "calc/prescaler.h"
#include "calc/presets.h"

namespace quarvel {
namespace {

// CDV as the field's four digits; a CDV outside the field in all eight.
constexpr std::size_t kCdvDigits = 4;
constexpr std::size_t kRegisterDigits = 8;

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "0x0047u": the digits padded with zeros to width, as an unsigned constant.
std::string HexConstant(std::int32_t value, std::size_t width) {
    const std::string digits = FormatHex(value);
    std::string text = "0x";
    if (digits.size() < width) text.append(width - digits.size(), '0');
    return text.append(digits).append("u");
}

std::string Define(std::string_view name, std::string_view suffix, std::string_view value) {
    std::string line = "#define ";
    return line.append(name).append("_").append(suffix).append(" ").append(value);
}

// "115451 baud, +0.22% against 115200"
std::string RateComment(const RateReport& report) {
    if (!report.actual) return "no rate: the divisor wraps to zero";
    std::string text = FormatDecimal(*report.actual);
    text.append(" baud");
    if (report.errorPercent) {
        text.append(", ").append(FormatPercent(*report.errorPercent));
        text.append(" against ").append(FormatDecimal(report.wanted));
    }
    return text;
}

}  // namespace

bool IsCIdentifier(std::string_view text) {
    if (text.empty() || !IsLetter(text[0])) return false;
    for (const char c : text) {
        if (!IsLetter(c) && !IsDigit(c)) return false;
    }
    return true;
}

std::string FormatCSnippet(const DivisorCandidate& divisor, std::string_view name) {
    if (!IsCIdentifier(name)) return {};
    const CdvResult& result = divisor.result;
    const CdvOperands& operands = result.operands;
    const std::string prescaler = PrescalerText(operands.factor);
    const int divideCode = FactorDivideCode(operands.factor);

    std::string text = "/* ";
    text.append(FormatDecimal(operands.baudRate)).append(" baud from ");
    text.append(FormatDecimal(operands.clock)).append(" Hz (");
    text.append(ClockSourceName(operands.clockSource)).append("), prescaler ");
    text.append(prescaler).append(" */\n");

    const bool fits = result.cdv >= 0 && result.cdv <= kCdvFieldMax;
    if (!fits) {
        text.append("#error \"").append(name).append("_CDV: CDV ").append(result.cdvText);
        text.append(" does not fit the 16-bit CDV field of BCR\"\n");
    }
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
    return text;
}

}  // namespace quarvel
