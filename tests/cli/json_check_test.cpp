// The fuzz targets judge quarvel-calc's JSON with a checker of our own (fuzz/json_check.h). It
// must judge as Python's json module does under strict UTF-8: hand-picked edge cases, and
// thousands of texts made by mutating valid JSON byte by byte.
#include "fuzz/json_check.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "run_cli.h"

namespace {

std::string OurVerdict(const std::string& text) {
    if (jsoncheck::FindJsonFault(text)) return "invalid";
    return jsoncheck::IsJsonObject(text) ? "object" : "value";
}

// Bytes that change what a JSON reader sees: structure, escapes, numbers, and the edges of UTF-8.
const std::string kTellingBytes =
    std::string("\"\\{}[],:0-+eE.u/x tn\n\r\t\x1f\x7f") + std::string(1, '\0') +
    "\x80\xbf\xc0\xc1\xc2\xdf\xe0\xed\xa0\x9f\xef\xf0\xf4\x8f\x90\xf5\xff";

const std::vector<std::string> kHandPicked = {
    // Valid.
    "{}",
    "[]",
    "0",
    "-0",
    "-0.0e+0",
    "1E-7",
    "123.456e789",
    "\"\"",
    "true",
    "false",
    "null",
    " \t\r\n{ \"a\" : [ 1 , { } , [ ] , \"b\" ] } \n",
    "{\"a\":1,\"a\":2}",
    "\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\uD83D\\uDE00\\u0000\"",
    "\"\x7f\"",
    "\"caf\xc3\xa9\"",
    "\"\xe2\x82\xac\xf0\x9f\x98\x80\xef\xbf\xbf\xf4\x8f\xbf\xbf\"",
    "{\"error\":\"usage\",\"message\":\"unknown command \\\"z\xef\xbf\xbd\\\"\"}",
    "{\"cdv\":\"1\",\"bcr\":\"10001\",\"wanted\":115200,\"actual\":115200,\"error_percent\":0."
    "0000}",
    // Invalid grammar.
    "",
    " ",
    "{",
    "}",
    "[1,]",
    "{\"a\":1,}",
    "{,}",
    "[,1]",
    "{\"a\" 1}",
    "{a:1}",
    "{'a':1}",
    "01",
    "-",
    "+1",
    "1.",
    ".5",
    "1e",
    "1e+",
    "0x10",
    "NaN",
    "Infinity",
    "-Infinity",
    "nul",
    "True",
    "\"unclosed",
    "\"\\x41\"",
    "\"\\u12\"",
    "\"\\u12G4\"",
    "\"\\U0041\"",
    "[1] [2]",
    "1 2",
    "{}}",
    "\"tab\there\"",
    "\"nl\nhere\"",
    std::string("\"\0\"", 3),
    std::string("[0]\0", 4),
    // Unpaired surrogates written as escapes.
    "\"\\ud800\"",
    "\"\\udc00\"",
    "\"\\ud800\\u0041\"",
    "\"\\ud800x\"",
    "\"\\udfff\\ud800\"",
    // Invalid UTF-8: stray continuation, overlong, surrogate, past U+10FFFF, cut, and outside
    // strings.
    "\"\x80\"",
    "\"\xc0\xaf\"",
    "\"\xe0\x80\xaf\"",
    "\"\xed\xa0\x80\"",
    "\"\xf4\x90\x80\x80\"",
    "\"\xf5\x80\x80\x80\"",
    "\"\xc3\"",
    "\"\xe2\x82\"",
    "\"\xff\"",
    "\xef\xbb\xbf{}",
    "[\xc3\xa9]",
};

std::string Mutated(std::string text, std::mt19937& random) {
    const int edits = std::uniform_int_distribution<int>(1, 3)(random);
    for (int i = 0; i < edits; ++i) {
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size())(random);
        const char byte = std::uniform_int_distribution<int>(0, 3)(random) == 0
                              ? static_cast<char>(random())
                              : kTellingBytes[random() % kTellingBytes.size()];
        switch (random() % 4) {
            case 0:
                if (at < text.size()) text[at] = byte;
                break;
            case 1:
                text.insert(at, 1, byte);
                break;
            case 2:
                if (at < text.size()) text.erase(at, 1);
                break;
            default:
                text.insert(at, text.substr(at, random() % 6));
                break;
        }
    }
    return text;
}

TEST(JsonCheck, JudgesAsPythonDoes) {
    std::vector<std::string> texts = kHandPicked;
    std::vector<std::string> valid;
    for (const std::string& text : kHandPicked) {
        if (OurVerdict(text) != "invalid") valid.push_back(text);
    }
    std::mt19937 random(20261212);
    for (int i = 0; i < 6000; ++i) texts.push_back(Mutated(valid[random() % valid.size()], random));

    const std::vector<std::string> verdicts = JsonVerdicts(texts);
    int invalid = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(OurVerdict(texts[i]), verdicts[i])
            << "text: " << ::testing::PrintToString(texts[i]);
        invalid += verdicts[i] == "invalid" ? 1 : 0;
    }
    // Both verdicts are well represented, or the comparison would prove little.
    EXPECT_GT(invalid, 1000);
    EXPECT_GT(static_cast<int>(texts.size()) - invalid, 1000);
}

TEST(JsonCheck, SaysWhereTheFirstFaultIs) {
    const auto fault = jsoncheck::FindJsonFault("{\"a\":[1,2,]}");
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->offset, 10u);
    EXPECT_EQ(jsoncheck::FindUtf8Fault("ab\xc3\xa9\xff"), 4u);
    EXPECT_EQ(jsoncheck::FindUtf8Fault("ab\xc3\xa9"), std::nullopt);
}

}  // namespace
