#include "calc/c_snippet.h"

#include <gtest/gtest.h>

#include <string>

#include "result_printing.h"

namespace quarvel {
namespace {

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
    for (const SnippetCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SnippetOf(c.inputs, c.prefix), c.snippet);
    }
}

TEST(FormatCSnippet, OfTheBestDivisorNamesItsPrescaler) {
    const DivisorSearch search = SearchDivisors(10000000, 57600, 0, kDefaultTolerancePercent);
    ASSERT_FALSE(search.candidates.empty());
    EXPECT_EQ(FormatCSnippet(search.candidates.front(), "UART"),
              "/* 57600 baud from 10000000 Hz (BCLK_in), prescaler x1 */\n"
              "#define UART_CDV 0x0056u\n"
              "#define UART_BCR 0x00010056u /* 57471 baud, -0.22% against 57600 */\n"
              "#define UART_MMCRH_DIVIDE 0x00000000u /* RCDV and TCDV 0: x1 */\n"
              "#define UART_MMCRH_DIVIDE_MASK 0x06000600u\n");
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
            EXPECT_EQ(SnippetOf({"3686400", 6, "", PrescalerChoice::PrescalerX8, "", 0}, text), "");
        }
    }
}

}  // namespace
}  // namespace quarvel
