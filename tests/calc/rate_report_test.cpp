/*
 * Checks ReportRate, which takes a CdvResult and applies the baud-rate rule to its CDV. It gives
 * the rate actually produced, plus its signed percentage error against the wanted rate. The
 * expected texts come from FormatPercent, and FormatPercentNumber is checked for its shortest
 * round-trip text.
 */
#include "calc/rate_report.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "result_printing.h"

namespace quarvel {
namespace {

constexpr auto kX1 = PrescalerChoice::PrescalerX1;
constexpr auto kX8 = PrescalerChoice::PrescalerX8;

struct ReportCase {
    CdvInputs inputs;
    std::int32_t wanted;
    std::optional<std::int32_t> actual;
    std::string error;
};

// The report works from the result alone: its CDV by the baud-rate rule, against the rate that
// CDV was found for.
TEST(ReportRate, GivesTheRateThatTheCdvYieldsAndItsError) {
    const ReportCase cases[] = {
        {{"3686400", 6, "", kX8, "", 0}, 115200, 115200, "0.00%"},
        {{"133000000", 6, "", kX8, "", 1}, 115200, 115451, "+0.22%"},
        {{"100000000", 9, "", kX1, "", 2}, 921600, 925925, "+0.47%"},
        // q = 1 gives CDV 0, which divides by the prescaler alone.
        {{"3686400", 7, "", kX8, "", 0}, 230400, 460800, "+100.00%"},
        {{"3686400", 10, "300000", kX8, "", 0}, 300000, 460800, "+53.60%"},
        {{"3686400", 10, "-115200", kX8, "", 0}, -115200, -115200, "0.00%"},
        {{"10000000", 5, "", kX8, "", 0}, 57600, 62500, "+8.51%"},
        {{"3686400", 10, "9000", kX1, "", 0}, 9000, 9035, "+0.39%"},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE("clock " + c.inputs.clockText + " wanted " + std::to_string(c.wanted));
        const Result<CdvResult> result = CalculateCdv(c.inputs);
        ASSERT_TRUE(result.has_value());
        const RateReport report = ReportRate(*result);
        EXPECT_EQ(report.wanted, c.wanted);
        EXPECT_EQ(report.actual, c.actual);
        ASSERT_TRUE(report.errorPercent.has_value());
        EXPECT_EQ(FormatPercent(*report.errorPercent), c.error);
    }
}

TEST(ReportRate, HasNoActualRateWhereTheRuleMeetsAZeroDivisor) {
    // (0x7fffffff + 1) x 1 x 2 wraps to zero.
    const RateReport wrapped = ReportRate(ComposeCdvResult({3686400, 9600, 1, 0}, 0x7fffffff));
    EXPECT_EQ(wrapped.wanted, 9600);
    EXPECT_EQ(wrapped.actual, std::nullopt);
    EXPECT_EQ(wrapped.errorPercent, std::nullopt);

    // A wanted rate of 0 (Calculate CDV refuses it) has an actual rate but no error.
    const RateReport noRate = ReportRate(3686400, 1, 8, 0);
    EXPECT_EQ(noRate.actual, 115200);
    EXPECT_EQ(noRate.errorPercent, std::nullopt);
}

TEST(FormatPercent, GivesTwoDecimalsSignedUnlessItRoundsToZero) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "0.00%"},      {0.004, "0.00%"},    {-0.004, "0.00%"},   {0.2179, "+0.22%"},
        {-1.1554, "-1.16%"}, {100.0, "+100.00%"}, {-3.5512, "-3.55%"},
    };
    for (const auto& [percent, text] : cases) {
        EXPECT_EQ(FormatPercent(percent), text) << percent;
    }
}

TEST(FormatPercentNumber, IsTheShortestTextThatReadsBack) {
    const std::pair<double, const char*> cases[] = {
        {2.0, "2"},
        {0.5, "0.5"},
        {0.1, "0.1"},
        {1e-7, "1e-07"},
        {0.25, "0.25"},
        {100.0, "100"},
        {1.0 / 3.0, "0.3333333333333333"},
        {150.0, "150"},
        {1e21, "1e+21"},
        {1234.5, "1234.5"},
        {0.001, "0.001"},
        {0.0001, "1e-04"},
    };
    for (const auto& [percent, text] : cases) {
        EXPECT_EQ(FormatPercentNumber(percent), text) << percent;
    }
}

}  // namespace
}  // namespace quarvel
