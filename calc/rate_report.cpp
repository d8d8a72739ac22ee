#include "calc/rate_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace quarvel {

RateReport ReportRate(std::int32_t clock, std::int32_t cdv, std::int32_t factor,
                      std::int32_t wanted) {
    RateReport report;
    report.wanted = wanted;
    if (const Result<std::int32_t> actual = ComputeBaudRate(clock, cdv, factor)) {
        report.actual = *actual;
        if (wanted != 0) {
            // A report, not a register value: floating point is fine here.
            report.errorPercent = (double(*actual) - double(wanted)) / double(wanted) * 100.0;
        }
    }
    return report;
}

RateReport ReportRate(const CdvResult& result) {
    const CdvOperands& operands = result.operands;
    return ReportRate(operands.clock, result.cdv, operands.factor, operands.baudRate);
}

std::string FormatPercent(double percent) {
    if (std::fabs(percent) < 0.005) return "0.00%";
    char text[400];  // room for any finite double in fixed notation
    std::snprintf(text, sizeof text, "%+.2f%%", percent);
    return text;
}

}  // namespace quarvel

namespace quarvel {

std::string FormatPercentNumber(double percent) {
    // The fewest significant digits that read back as the same number (seventeen always do),
    // written in fixed or scientific notation, whichever is shorter, fixed on a tie.
    constexpr int kRoundTripDigits = 17;
    char scientific[64];
    int digits = 1;
    for (; digits < kRoundTripDigits; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, percent);
        if (std::strtod(scientific, nullptr) == percent) break;
    }
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, percent);
    const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
    char fixed[400];  // room for any finite double in fixed notation
    std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, digits - 1 - exponent), percent);
    return std::strlen(fixed) <= std::strlen(scientific) ? fixed : scientific;
}

}  // namespace quarvel
