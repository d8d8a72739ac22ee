/*
 * Checks the numeric-text rule behind ReadNumber and ReadsWhole, and the two formatters.
 * ReadNumber skips leading ASCII white space and takes one sign, plus a 0x prefix in base 16. It
 * accumulates digits as unsigned 32 bits within the first 19 characters and reads the bits back as
 * signed. ReadsWhole says whether that reading accounts for every character of the text.
 * FormatDecimal and FormatHex must read back through ReadNumber to the same value.
 */
#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace quarvel {
namespace {

struct ReadCase {
    std::string text;
    int base;
    std::int32_t expected;
};

TEST(ReadNumber, FollowsTheNumericTextRule) {
    const ReadCase cases[] = {
        // Plain numbers, white space, sign and trailing text.
        {"3686400", 10, 3686400},
        {"  3686400 Hz", 10, 3686400},
        {"\t+115200", 10, 115200},
        {"\n\v\f\r 42", 10, 42},
        {"3,686,400", 10, 3},
        {"12.5", 10, 12},
        {"", 10, 0},
        {"abc", 10, 0},
        {"   ", 10, 0},
        {"-5", 10, -5},
        {"-0", 10, 0},
        {"- 5", 10, 0},
        {"+-5", 10, 0},
        {"--5", 10, 0},
        {"+ 5", 10, 0},
        // The hex prefix counts only in base 16 and only right after the sign.
        {"0x1A", 10, 0},
        {"0x1A", 16, 26},
        {"0X1a", 16, 26},
        {"1a", 16, 26},
        {"  -0x10", 16, -16},
        {"x1f", 16, 0},
        {"0x", 16, 0},
        {"0xx1", 16, 0},
        {"00x1", 16, 0},
        {"0x0x1", 16, 0},
        {"DEADbeef", 16, static_cast<std::int32_t>(0xdeadbeefu)},
        {"1g", 16, 1},
        {"9a", 10, 9},
        // Unsigned 32-bit accumulation read back as signed, and the overflow value.
        {"2147483647", 10, INT_MAX},
        {"2147483648", 10, INT_MIN},
        {"-2147483648", 10, INT_MIN},
        {"3000000000", 10, -1294967296},
        {"4294967295", 10, -1},
        {"4294967296", 10, -1},
        {"99999999999999999", 10, -1},
        {"-99999999999", 10, 1},
        {"-4294967295", 10, 1},
        {"fffffffe", 16, -2},
        {"1ffffffff", 16, -1},
        {"-ffffffff", 16, 1},
        // Only the first 19 characters take part: white space and sign count among them.
        {"00000000000000000001", 10, 0},
        {"0000000000000000001", 10, 1},
        {"                  7", 10, 7},
        {"                   7", 10, 0},
        {"1234567890123456789", 10, -1},
        {std::string("12\0"
                     "34",
                     5),
         10, 12},
        // Bytes outside 7-bit ASCII are neither space, digit nor letter.
        {"\xA0"
         "5",
         10, 0},
        {"5\xB5"
         "5",
         10, 5},
        {"\xC3\xA9", 16, 0},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\" base " + std::to_string(c.base));
        EXPECT_EQ(ReadNumber(c.text, c.base), c.expected);
    }
}

TEST(ReadNumber, OtherBasesReadOnlyDigitsBelowTheBase) {
    EXPECT_EQ(ReadNumber("101", 2), 5);
    EXPECT_EQ(ReadNumber("z", 36), 35);
    // Base 8 takes no hex prefix, so reading stops at the x after 0.
    EXPECT_EQ(ReadNumber("0x7", 8), 0);
    // Bases below 2, including 0 and negatives, read nothing.
    EXPECT_EQ(ReadNumber("10", 1), 0);
    EXPECT_EQ(ReadNumber("10", 0), 0);
    EXPECT_EQ(ReadNumber("10", -16), 0);
    // Any base above 35 accepts z, so 19 of them overflow to -1.
    EXPECT_EQ(ReadNumber("zzzzzzzzzzzzzzzzzzz", INT_MAX), -1);
}

TEST(ReadsWhole, OnlyWhereTheRuleReadsTheNumberTheTextSpells) {
    const std::pair<ReadCase, bool> cases[] = {
        {{"3686400", 10, 0}, true},
        {{"  +115200 \t", 10, 0}, true},
        {{"-5", 10, 0}, true},
        {{"", 10, 0}, true},
        {{"   ", 10, 0}, true},
        {{"2147483647", 10, 0}, true},
        {{"-2147483648", 10, 0}, true},
        {{"0000000000000000001", 10, 0}, true},
        {{"7                   ", 10, 0}, true},
        {{"0x1A", 16, 0}, true},
        {{"ffffffff", 16, 0}, true},
        {{"-ffffffff", 16, 0}, true},
        // Characters that the rule ignores.
        {{"14.7456MHz", 10, 0}, false},
        {{"115k2", 10, 0}, false},
        {{"3686400 Hz", 10, 0}, false},
        {{"3,686,400", 10, 0}, false},
        {{"0x1A", 10, 0}, false},
        {{"1g", 16, 0}, false},
        {{"5\xB5", 10, 0}, false},
        {{std::string("12\0"
                      "34",
                      5),
          10, 0},
         false},
        // A sign or a prefix without digits.
        {{"-", 10, 0}, false},
        {{"- 5", 10, 0}, false},
        {{"0x", 16, 0}, false},
        // Past the 19 characters that count.
        {{"00000000000000000001", 10, 0}, false},
        // Values the 32 bits do not hold as written.
        {{"2147483648", 10, 0}, false},
        {{"-2147483649", 10, 0}, false},
        {{"4294967296", 10, 0}, false},
        {{"1ffffffff", 16, 0}, false},
    };
    for (const auto& [c, whole] : cases) {
        SCOPED_TRACE("text \"" + c.text + "\" base " + std::to_string(c.base));
        EXPECT_EQ(ReadsWhole(c.text, c.base), whole);
    }
}

struct FormatCase {
    std::int32_t value;
    std::string decimal;
    std::string hex;
};

TEST(FormatNumber, DecimalIsSignedAndHexShowsTheBitPattern) {
    const FormatCase cases[] = {
        {0, "0", "0"},
        {1, "1", "1"},
        {26, "26", "1a"},
        {3686400, "3686400", "384000"},
        {-1, "-1", "ffffffff"},
        {-3, "-3", "fffffffd"},
        {INT_MAX, "2147483647", "7fffffff"},
        {INT_MIN, "-2147483648", "80000000"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FormatDecimal(c.value), c.decimal);
        EXPECT_EQ(FormatHex(c.value), c.hex);
        // Reading the decimal and hex texts back must give the original value, including INT_MIN
        // and negative bit patterns.
        EXPECT_EQ(ReadNumber(c.decimal, 10), c.value);
        EXPECT_EQ(ReadNumber(c.hex, 16), c.value);
    }
}

}  // namespace
}  // namespace quarvel
