/*
 * Tests the C snippet generator. SnippetOf runs the whole path from form inputs through
 * CalculateCdv and DescribeDivisor to FormatCSnippet, and each case compares the complete text of
 * #define lines for CDV, BCR and the MMCRH divide bits. Further tests cover the range check
 * FormatCSnippet adds when given a tolerance, the bounds RatesWithinTolerance returns, and
 * IsCIdentifier, whose rejected prefixes make the snippet empty.
 */
#include "calc/c_snippet.h"

#include <gtest/gtest.h>

#include <string>

#include "result_printing.h"

namespace quarvel {
namespace {

// A failed calculation returns "no result", which no expected snippet equals, so it fails the
// comparison instead of matching an empty snippet.
std::string SnippetOf(const CdvInputs& inputs, std::string_view name = kDefaultSnippetName) {
    const Result<CdvResult> result = CalculateCdv(inputs);
    if (!result) return "no result";
    return FormatCSnippet(DescribeDivisor(result->operands, result->cdv), name);
}

struct SnippetCase {
    const char* name;
    CdvInputs inputs;
    std::string prefix;
    std::string snippet;
};

TEST(FormatCSnippet, DefinesCdvBcrAndTheMmcrhDivideBits) {
    // CdvInputs are clock text, baud index, typed baud, prescaler, MMCRH text and clock source. In
    // the first case 133000000 / (2 x (0x47 + 1) x 8) = 115451, which is +0.22% against 115200. In
    // the third, 3686400 / 2 - 1 = 1843199 = 0x1c1fff, which spills past 16 bits, so the #error
    // line comes before the defines.
    const SnippetCase cases[] = {
        {"TCLK x8 115200",
         {"133000000", 6, "", PrescalerChoice::PrescalerX8, "", 1},
         "UART",
         "/* 115200 baud from 133000000 Hz (TCLK), prescaler x8 */\n"
         "#define UART_CDV 0x0047u\n"
         "#define UART_BCR 0x00210047u /* 115451 baud, +0.22% against 115200 */\n"
         "#define UART_MMCRH_DIVIDE 0x02000200u /* RCDV and TCDV 1: x8 */\n"
         "#define UART_MMCRH_DIVIDE_MASK 0x06000600u\n"},
        {"other clock, prescaler from MMCRH, a prefix of its own",
         {"3686400", 2, "", PrescalerChoice::PrescalerMmcrh, "06000600", 3},
         "serial_2",
         "/* 9600 baud from 3686400 Hz (other clock), prescaler x32 */\n"
         "#define serial_2_CDV 0x0005u\n"
         "#define serial_2_BCR 0x000d0005u /* 9600 baud, 0.00% against 9600 */\n"
         "#define serial_2_MMCRH_DIVIDE 0x06000600u /* RCDV and TCDV 3: x32 */\n"
         "#define serial_2_MMCRH_DIVIDE_MASK 0x06000600u\n"},
        {"a CDV that spills out of its field stops the build",
         {"3686400", kOtherBaudIndex, "1", PrescalerChoice::PrescalerX1, "", 0},
         "U",
         "/* 1 baud from 3686400 Hz (BCLK_in), prescaler x1 */\n"
         "#error \"U_CDV: CDV 1c1fff does not fit the 16-bit CDV field of BCR\"\n"
         "#define U_CDV 0x001c1fffu\n"
         "#define U_BCR 0x001d1fffu /* 1 baud, 0.00% against 1 */\n"
         "#define U_MMCRH_DIVIDE 0x00000000u /* RCDV and TCDV 0: x1 */\n"
         "#define U_MMCRH_DIVIDE_MASK 0x06000600u\n"},
        {"a negative rate and CDV",
         {"3686400", kOtherBaudIndex, "-115200", PrescalerChoice::PrescalerX16, "", 2},
         "_B",
         "/* -115200 baud from 3686400 Hz (SCLK0), prescaler x16 */\n"
         "#error \"_B_CDV: CDV fffffffe does not fit the 16-bit CDV field of BCR\"\n"
         "#define _B_CDV 0xfffffffeu\n"
         "#define _B_BCR 0xfffffffeu /* -115200 baud, 0.00% against -115200 */\n"
         "#define _B_MMCRH_DIVIDE 0x04000400u /* RCDV and TCDV 2: x16 */\n"
         "#define _B_MMCRH_DIVIDE_MASK 0x06000600u\n"},
    };
    // SCOPED_TRACE adds the case's name to any failure inside the loop.
    for (const SnippetCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SnippetOf(c.inputs, c.prefix), c.snippet);
    }
}

TEST(FormatCSnippet, OfTheBestDivisorNamesItsPrescaler) {
    // With 10000000 Hz and x1, CDV 0x56 gives 10000000 / (2 x 87) = 57471, which is -0.22%; the
    // comment line must name the prescaler as x1.
    const DivisorSearch search = SearchDivisors(10000000, 57600, 0, kDefaultTolerancePercent);
    ASSERT_FALSE(search.candidates.empty());
    EXPECT_EQ(FormatCSnippet(search.candidates.front(), "UART"),
              "/* 57600 baud from 10000000 Hz (BCLK_in), prescaler x1 */\n"
              "#define UART_CDV 0x0056u\n"
              "#define UART_BCR 0x00010056u /* 57471 baud, -0.22% against 57600 */\n"
              "#define UART_MMCRH_DIVIDE 0x00000000u /* RCDV and TCDV 0: x1 */\n"
              "#define UART_MMCRH_DIVIDE_MASK 0x06000600u\n");
}

TEST(FormatCSnippet, WithATolerance) {
    const DivisorCandidate tclk =
        DescribeDivisor(CdvOperands{133000000, 115200, 8, 1}, 0x47);  // +0.22%
    // 2% of 115200 is 2304, so the accepted rates run from 112896 to 117504. The #if recomputes
    // the rate from the macro with the same divisor, so an edited CDV outside that range stops the
    // build.
    EXPECT_EQ(FormatCSnippet(tclk, "UART", 2.0),
              "/* 115200 baud from 133000000 Hz (TCLK), prescaler x8 */\n"
              "#define UART_CDV 0x0047u\n"
              "#define UART_BCR 0x00210047u /* 115451 baud, +0.22% against 115200 */\n"
              "#define UART_MMCRH_DIVIDE 0x02000200u /* RCDV and TCDV 1: x8 */\n"
              "#define UART_MMCRH_DIVIDE_MASK 0x06000600u\n"
              "/* UART_CDV must give 112896 to 117504 baud from 133000000 Hz with x8: within 2% "
              "of 115200 baud */\n"
              "#if 133000000u / (UART_CDV == 0 ? 8u : 2u * (UART_CDV + 1u) * 8u) < 112896u || \\\n"
              "    133000000u / (UART_CDV == 0 ? 8u : 2u * (UART_CDV + 1u) * 8u) > 117504u\n"
              "#error \"UART_CDV gives a rate outside 2% of 115200 baud\"\n"
              "#endif\n"
              "#if (UART_BCR & 0xffffu) != UART_CDV\n"
              "#error \"UART_BCR does not hold UART_CDV\"\n"
              "#endif\n");

    // Outside the tolerance: the #error comes first and says the rate, the error and the limit.
    const std::string outside = FormatCSnippet(tclk, "SER", 0.2);
    // +0.22% exceeds 0.2%, so the tolerance #error sits before the first #define and no #if check
    // is emitted.
    EXPECT_EQ(outside.substr(0, outside.find("#define")),
              "/* 115200 baud from 133000000 Hz (TCLK), prescaler x8 */\n"
              "#error \"SER: 115451 baud is +0.22% from 115200 baud, outside the tolerance of "
              "0.2%\"\n");
    EXPECT_EQ(outside.find("#if"), std::string::npos);

    // A CDV outside the field, or a rate the preprocessor cannot check as the rule gives it,
    // gets no check; the field's #error stays.
    const DivisorCandidate spilling = DescribeDivisor(CdvOperands{3686400, 1, 1, 0}, 0x1c1fff);
    // The spilling CDV gets no #if, but its field #error is still emitted.
    EXPECT_EQ(FormatCSnippet(spilling, "U", 1.0).find("#if"), std::string::npos);
    EXPECT_NE(FormatCSnippet(spilling, "U", 1.0).find("#error \"U_CDV: CDV 1c1fff"),
              std::string::npos);
    const DivisorCandidate negative = DescribeDivisor(CdvOperands{3686400, -115200, 8, 0}, 1);
    // A negative rate gets no #if even with a 100% tolerance.
    EXPECT_EQ(FormatCSnippet(negative, "U", 100.0).find("#if"), std::string::npos);

    // CDV 0 divides by the prescaler alone; the check says so too.
    const DivisorCandidate fastest = DescribeDivisor(CdvOperands{3686400, 460800, 8, 0}, 0);
    // CDV 0 divides by the prescaler alone: 3686400 / 8 = 460800, and a 0% tolerance shrinks the
    // range to that single rate.
    EXPECT_NE(FormatCSnippet(fastest, "U", 0.0).find(" must give 460800 to 460800 baud"),
              std::string::npos);
}

TEST(RatesWithinTolerance, AreTheRatesThatTheWithinMarkCounts) {
    struct RangeCase {
        std::int32_t wanted;
        double percent;
        std::int64_t lowest;
        std::int64_t highest;
    };
    // Bounds are rounded inward and clamped to 0 and the 32-bit maximum. For example, 3 at 40%
    // spans 1.8 to 4.2 and gives 2 to 4, and 1000 at 250% gives 0 to 3500.
    const RangeCase cases[] = {
        {115200, 2.0, 112896, 117504},
        {115200, 0.0, 115200, 115200},
        {9600, 0.5, 9552, 9648},
        {3, 40.0, 2, 4},
        {1, 100.0, 0, 2},
        {1000, 250.0, 0, 3500},
        {2147483647, 1.0, 2126008811, 2147483647},
        {100, 1e300, 0, 2147483647},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.wanted) + " " + std::to_string(c.percent));
        const RateRange range = RatesWithinTolerance(c.wanted, c.percent);
        EXPECT_EQ(range.lowest, c.lowest);
        EXPECT_EQ(range.highest, c.highest);
    }
}

TEST(IsCIdentifier, TakesLettersDigitsAndUnderscoresNotLeadingDigits) {
    const std::pair<std::string_view, bool> cases[] = {
        {"UART", true},    {"uart0", true},     {"_", true},       {"A_1_b", true},
        {"", false},       {"0UART", false},    {"UART-1", false}, {"U ART", false},
        {"UART*/", false}, {"\xc3\xa9", false}, {"UART\n", false}, {"a.b", false},
    };
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(IsCIdentifier(text), valid) << '"' << text << '"';
        if (!valid) {
            // Each rejected prefix must make the whole snippet empty, not just the names.
            EXPECT_EQ(SnippetOf({"3686400", 6, "", PrescalerChoice::PrescalerX8, "", 0}, text), "");
        }
    }
}

}  // namespace
}  // namespace quarvel
