// The conversions between UTF-16 and UTF-8 that quarvel-calc.exe makes of Windows's arguments
// and for its console: valid text unchanged, one U+FFFD for each piece that is not valid.
#include "cli/unicode.h"

#include <gtest/gtest.h>

namespace {

using quarvel::cli::Utf16FromUtf8;
using quarvel::cli::Utf8FromUtf16;

// A text that is valid in both encodings; what labels the case in a failure's trace.
struct Same {
    const char* what;
    std::string utf8;
    std::u16string utf16;
};

TEST(Unicode, ValidTextConvertsBothWays) {
    const Same cases[] = {
        {"nothing", "", u""},
        {"ASCII with controls", "cdv --clock=1\t\x01\x7f", u"cdv --clock=1\t\x01\x7f"},
        {"two bytes", "caf\xc3\xa9", u"caf\u00e9"},
        {"three bytes, the last of the basic plane", "\xe2\x82\xac\xef\xbf\xbf", u"\u20ac\uffff"},
        {"the first and last past the basic plane", "\xf0\x90\x80\x80\xf4\x8f\xbf\xbf",
         u"\U00010000\U0010ffff"},
        {"an emoji between letters", "a\xf0\x9f\x98\x80z", u"a\U0001f600z"},
    };
    for (const Same& c : cases) {
        SCOPED_TRACE(c.what);
        // Both directions are checked, so a conversion that drops or adds units either way fails;
        // U+10000 is four UTF-8 bytes and two UTF-16 units.
        EXPECT_EQ(Utf8FromUtf16(c.utf16), c.utf8);
        EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16);
    }
}

TEST(Unicode, SurrogateWithoutItsPairBecomesReplacementCharacter) {
    const std::u16string high(1, u'\xd800');
    const std::u16string low(1, u'\xdfff');
    EXPECT_EQ(Utf8FromUtf16(u"z" + high), "z\xef\xbf\xbd");
    EXPECT_EQ(Utf8FromUtf16(low + u"z"), "\xef\xbf\xbdz");
    EXPECT_EQ(Utf8FromUtf16(low + high), "\xef\xbf\xbd\xef\xbf\xbd");
    // The first high surrogate is followed by another high, so it becomes U+FFFD; the second pairs
    // with the low: 0x10000 + (0 << 10) + 0x3FF = U+103FF, encoded F0 90 8F BF.
    EXPECT_EQ(Utf8FromUtf16(high + high + low), "\xef\xbf\xbd\xf0\x90\x8f\xbf");
}

TEST(Unicode, InvalidUtf8BecomesOneReplacementCharacterPerPiece) {
    // A truncated sequence that could still have become valid, such as E2 82, is one piece; bytes
    // that cannot continue their lead, such as an encoded surrogate, a value past U+10FFFF, an
    // overlong form or stray continuation bytes, give one U+FFFD each.
    const std::pair<std::string, std::u16string> cases[] = {
        {"12\xff", u"12\ufffd"},
        {"\xc3(", u"\ufffd("},
        {"\xe2\x82", u"\ufffd"},
        {"\xf0\x9f\x98x", u"\ufffdx"},
        {"\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},
        {"\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},
        {"\xc0\xaf", u"\ufffd\ufffd"},
        {"\x80\xbf", u"\ufffd\ufffd"},
    };
    for (const auto& [utf8, utf16] : cases) {
        SCOPED_TRACE(utf8);
        EXPECT_EQ(Utf16FromUtf8(utf8), utf16);
    }
}

}  // namespace
