// The rate report against the reference model: the actual rate that a CDV gives, the error in
// percent against the wanted rate, and the text FormatPercent makes of it. The report of a
// calculated CDV must use the operands that calculation read.
#include <fuzzer/FuzzedDataProvider.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "calc/rate_report.h"
#include "fuzz_check.h"
#include "reference_model.h"

namespace {

// (actual - wanted) / wanted in percent, from the exact integers: the numerator is exact in 64
// bits, and long double divides with 11 more bits than the report's double.
void CheckError(const std::optional<double>& reported, const std::optional<std::int64_t>& actual,
                std::int64_t wanted) {
    if (!actual || wanted == 0) {
        FUZZ_CHECK(!reported.has_value());
        return;
    }
    FUZZ_CHECK(reported.has_value());
    const std::int64_t hundredfold = (*actual - wanted) * 100;
    if (hundredfold == 0) {
        FUZZ_CHECK(*reported == 0.0);
        return;
    }
    const long double exact = static_cast<long double>(hundredfold) / wanted;
    FUZZ_CHECK((*reported > 0) == (exact > 0));
    FUZZ_CHECK(std::fabs(static_cast<long double>(*reported) - exact) <= std::fabs(exact) * 1e-12L);
}

void CheckReport(const quarvel::RateReport& report, std::int64_t clock, std::int64_t cdv,
                 std::int64_t factor, std::int64_t wanted) {
    const std::optional<std::int64_t> actual = reference::RateOfCdv(clock, cdv, factor);
    FUZZ_CHECK(report.wanted == wanted);
    FUZZ_CHECK(report.actual.has_value() == actual.has_value());
    if (actual) FUZZ_CHECK(*report.actual == *actual);
    CheckError(report.errorPercent, actual, wanted);
}

// Two decimals as printf rounds them (std::to_chars promises the same digits), a "+" before a
// positive value, and "0.00%" for anything that rounds to zero.
std::string ExpectedPercentText(double percent) {
    if (percent > -0.005 && percent < 0.005) return "0.00%";
    char digits[400];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, percent, std::chars_format::fixed, 2).ptr;
    return std::string(percent > 0 ? "+" : "").append(digits, end).append("%");
}

void CheckPercentText(double percent) {
    if (!std::isfinite(percent)) return;  // a report never holds one
    FUZZ_CHECK(quarvel::FormatPercent(percent) == ExpectedPercentText(percent));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);

    // Any four register values.
    const auto clock = input.ConsumeIntegral<std::int32_t>();
    const auto cdv = input.ConsumeIntegral<std::int32_t>();
    const auto factor = input.ConsumeIntegral<std::int32_t>();
    const auto wanted = input.ConsumeIntegral<std::int32_t>();
    const quarvel::RateReport report = quarvel::ReportRate(clock, cdv, factor, wanted);
    CheckReport(report, clock, cdv, factor, wanted);
    if (report.errorPercent) CheckPercentText(*report.errorPercent);

    // Any double, by its bits, and one near the rounding edges.
    const auto bits = input.ConsumeIntegral<std::uint64_t>();
    double anyDouble = 0;
    std::memcpy(&anyDouble, &bits, sizeof anyDouble);
    CheckPercentText(anyDouble);
    CheckPercentText(input.ConsumeFloatingPointInRange<double>(-1.0, 1.0));

    // The report of a calculated CDV, from the form's texts and positions.
    const int baudIndex = input.ConsumeIntegralInRange<int>(-1, 10);
    const int choice = input.ConsumeIntegralInRange<int>(0, 4);
    const std::string clockText = input.ConsumeRandomLengthString(24);
    const std::string typed = input.ConsumeRandomLengthString(24);
    const std::string mmcrh = input.ConsumeRemainingBytesAsString();
    const auto result = quarvel::CalculateCdv(
        {clockText, baudIndex, typed, static_cast<quarvel::PrescalerChoice>(choice), mmcrh, 0});
    const reference::CdvAnswer expected =
        reference::Cdv({clockText, baudIndex, typed, choice, mmcrh, 0});
    FUZZ_CHECK(result.has_value() == (expected.failure == reference::Failure::None));
    if (!result) return 0;
    const quarvel::RateReport calculated = quarvel::ReportRate(*result);
    CheckReport(calculated, expected.clock, expected.cdv, expected.factor, expected.rate);
    if (calculated.errorPercent) CheckPercentText(*calculated.errorPercent);
    return 0;
}
