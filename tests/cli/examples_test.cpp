// The worked examples of the calculator, answered by the command-line program.
#include <gtest/gtest.h>

#include "expect_run.h"

namespace {

// "--opt=VALUE" takes any text, so each case can hand the field's text over unchanged.
std::string Opt(const std::string& name, const std::string& value) {
    // Builds "--name=value" so that texts such as "-5" or "", which the separate form would not
    // take as a value, reach the reader unchanged.
    return "--" + name + "=" + value;
}

// With CDV 0 and x1 the baud rate is the clock itself: a window onto the decimal reading rule.
CliCase ReadsDecimal(const std::string& text, const std::string& value) {
    // CDV 0 with x1 makes the printed baud rate equal the clock as read, so "12.5" shows as BAUD
    // 12.
    return Succeeds({"baud", Opt("clock", text), "--cdv", "0", "--prescaler", "x1"},
                    "BAUD " + value + "\n");
}

// The same for a text that the rule does not read whole: the answer stays the form's, and a
// warning says what the text reads as.
CliCase MisreadsDecimal(const std::string& text, const std::string& value) {
    // The expected stderr is just the reads-as warning, while stdout still carries the value the
    // text reads as.
    return Warning(ReadsDecimal(text, value), ReadsAsWarning("clock", text, value));
}

// decode shows the value that a hex text reads as.
CliCase ReadsHex(const std::string& text, const std::string& hex) {
    // decode prints the value in lower-case hex without leading zeros, so "0x1A", "0X1a" and "1a"
    // all show as BCR 1a.
    return Succeeds({"decode", Opt("bcr", text)}, "BCR " + hex + "\n");
}

CliCase MisreadsHex(const std::string& text, const std::string& hex) {
    // As ReadsHex, plus the warning that the text was not read whole, as for "x1f" reading as 0.
    return Warning(ReadsHex(text, hex), ReadsAsWarning("bcr", text, hex));
}

TEST(CliExamples, ReadNumbersByTheFieldRule) {
    // Decimal values wrap to 32 bits: 3000000000 is 2^32 - 1294967296, so it reads as -1294967296,
    // and 4294967295 reads as -1. Longer values also read as -1, and -99999999999 reads as 1. In
    // hex, "-0x10" reads as 0x100000000 - 0x10 = fffffff0, and "1ffffffff" stops at ffffffff. A
    // unit after the number, as in "3686400 Hz", draws no warning.
    const CliCase cases[] = {
        ReadsDecimal("3686400", "3686400"),
        // A unit that says what the number reads as is no misreading.
        ReadsDecimal("  3686400 Hz", "3686400"),
        ReadsDecimal("\t+115200", "115200"),
        MisreadsDecimal("3,686,400", "3"),
        MisreadsDecimal("12.5", "12"),
        ReadsDecimal("", "0"),
        MisreadsDecimal("abc", "0"),
        MisreadsDecimal("0x1A", "0"),
        MisreadsDecimal("- 5", "0"),
        ReadsDecimal("-5", "-5"),
        ReadsDecimal("-0", "0"),
        MisreadsDecimal("2147483648", "-2147483648"),
        MisreadsDecimal("3000000000", "-1294967296"),
        MisreadsDecimal("4294967295", "-1"),
        MisreadsDecimal("4294967296", "-1"),
        MisreadsDecimal("123456789012345678", "-1"),
        MisreadsDecimal("-99999999999", "1"),
        MisreadsDecimal("00000000000000000001", "0"),
        ReadsHex("0x1A", "1a"),
        ReadsHex("0X1a", "1a"),
        ReadsHex("1a", "1a"),
        ReadsHex("  -0x10", "fffffff0"),
        MisreadsHex("x1f", "0"),
        ReadsHex("fffffffe", "fffffffe"),
        MisreadsHex("1ffffffff", "ffffffff"),
    };
    for (const CliCase& c : cases) ExpectRun(c);
}

TEST(CliExamples, DecodeMmcrhPrescalers) {
    // The CDVs 0, 1 and 3 shown here go with factors 1, 8 and 32. With prescaler mmcrh and no
    // --mmcrh, the register reads as 0, so the CDV matches the x1 answer f. The value 200 fails
    // with kMismatch because its RCDV and TCDV differ.
    const CliCase cases[] = {
        Succeeds({"decode", "--mmcrh", "02000200"}, "MMCRH 2000200\nRCDV 1\nTCDV 1\nFACTOR 8\n"),
        Succeeds({"decode", "--mmcrh", "06000600"}, "MMCRH 6000600\nRCDV 3\nTCDV 3\nFACTOR 32\n"),
        Succeeds({"decode", "--mmcrh", "ffffffff"}, "MMCRH ffffffff\nRCDV 3\nTCDV 3\nFACTOR 32\n"),
        Succeeds({"decode", "--mmcrh", "f9fff9ff"}, "MMCRH f9fff9ff\nRCDV 0\nTCDV 0\nFACTOR 1\n"),
        Succeeds({"decode", "--mmcrh="}, "MMCRH 0\nRCDV 0\nTCDV 0\nFACTOR 1\n"),
        // The prescaler factor shows in the CDV: 115200 at 3686400 Hz gives f with x1, 1 with x8.
        Succeeds({"cdv", "--clock", "3686400", "--baud-index", "6", "--prescaler", "mmcrh",
                  "--mmcrh", "f9fff9ff", "--source", "0"},
                 "CDV f\nBCR 1000f\n"),
        Succeeds({"cdv", "--clock", "3686400", "--baud-index", "6", "--prescaler", "mmcrh",
                  "--source", "0"},
                 "CDV f\nBCR 1000f\n"),
        Succeeds({"cdv", "--clock", "3686400", "--baud-index", "6", "--prescaler", "mmcrh",
                  "--mmcrh", "02000200", "--source", "0"},
                 "CDV 1\nBCR 10001\n"),
        FailsWith({"cdv", "--clock", "3686400", "--baud-index", "6", "--prescaler", "mmcrh",
                   "--mmcrh", "200", "--source", "0"},
                  kMismatch),
    };
    for (const CliCase& c : cases) ExpectRun(c);
}

// A cdv run for one listed baud index. Only the clock goes through the = form, so a clock text may
// be empty or start with "-".
CliCase Cdv(const std::string& clock, const std::string& baudIndex, const std::string& prescaler,
            const std::string& source, const std::string& expected) {
    return Succeeds({"cdv", Opt("clock", clock), "--baud-index", baudIndex, "--prescaler",
                     prescaler, "--source", source},
                    expected);
}

CliCase CdvTyped(const std::string& clock, const std::string& typed, const std::string& prescaler,
                 const std::string& expected) {
    // Baud index 10 is the one where the typed --baud counts. Typed 1 with x1 gives 3686400 / (2 x
    // 1 x 1) - 1 = 1843199, shown as 1c1fff, with BCR 1d1fff.
    return Succeeds({"cdv", "--clock", clock, "--baud-index", "10", Opt("baud", typed),
                     "--prescaler", prescaler, "--source", "0"},
                    expected);
}

std::vector<std::string> CdvArguments(const std::string& clock, const std::string& baudIndex,
                                      const std::string& typed, const std::string& prescaler,
                                      const std::string& mmcrh) {
    // Every value uses the = form, so an empty --baud or --mmcrh is present and reads as 0 rather
    // than being absent.
    return {"cdv",         Opt("clock", clock), "--baud-index",      baudIndex,  Opt("baud", typed),
            "--prescaler", prescaler,           Opt("mmcrh", mmcrh), "--source", "0"};
}

TEST(CliExamples, CalculateCdv) {
    // The CDV here is clock / (2 x baud x prescaler) - 1: 3686400 / (2 x 115200 x 8) - 1 = 1, and
    // a typed -115200 gives -2 - 1 = -3, printed fffffffd. The cases fix an order: a zero baud is
    // reported before an RCDV and TCDV mismatch, and the mismatch before a zero clock's failure.
    // Typed 268435456 with x8 makes 2 x 2^28 x 8 = 2^32, which is zero in 32 bits.
    const CliCase cases[] = {
        Cdv("3686400", "6", "x8", "0", "CDV 1\nBCR 10001\n"),
        Cdv("3686400", "6", "x1", "0", "CDV f\nBCR 1000f\n"),
        Cdv("3686400", "2", "x16", "0", "CDV b\nBCR 1000b\n"),
        Cdv("133000000", "6", "x8", "1", "CDV 47\nBCR 210047\n"),
        Cdv("100000000", "9", "x1", "2", "CDV 35\nBCR 90035\n"),
        Cdv("3686400", "6", "x8", "3", "CDV 1\nBCR ???d0001\n"),
        Cdv("3686400", "0", "x1", "3", "CDV 2ff\nBCR ???d02ff\n"),
        Cdv("3686400", "7", "x8", "0", "CDV 0\nBCR 10000\n"),
        Cdv("3686400", "8", "x8", "0", "CDV 0\nBCR 10000\n"),
        FailsWith(CdvArguments("3686400", "9", "", "x8", ""), kCdvInvalid),
        CdvTyped("3686400", "1", "x1", "CDV 1c1fff\nBCR 1d1fff\n"),
        CdvTyped("3686400", "-115200", "x8", "CDV fffffffd\nBCR fffffffd\n"),
        Succeeds(CdvArguments("3686400", "6", "", "mmcrh", "06000600"), "CDV 0\nBCR 10000\n"),
        FailsWith(CdvArguments("0", "6", "", "x8", ""), kCdvInvalid),
        FailsWith(CdvArguments("0", "6", "", "mmcrh", "200"), kMismatch),
        FailsWith(CdvArguments("3686400", "10", "0", "x8", ""), kBaudRateZero),
        FailsWith(CdvArguments("3686400", "10", "", "x8", ""), kBaudRateZero),
        Warning(FailsWith(CdvArguments("3686400", "10", "abc", "x8", ""), kBaudRateZero),
                ReadsAsWarning("baud", "abc", "0")),
        FailsWith(CdvArguments("3686400", "10", "0", "mmcrh", "200"), kBaudRateZero),
        FailsWith(CdvArguments("3686400", "10", "", "mmcrh", "200"), kBaudRateZero),
        // Twice baud rate x prescaler wraps to zero.
        FailsWith(CdvArguments("3686400", "10", "268435456", "x8", ""), kCdvInvalid),
        Warning(FailsWith(CdvArguments("3686400", "10", "2147483648", "x1", ""), kCdvInvalid),
                ReadsAsWarning("baud", "2147483648", "-2147483648")),
    };
    for (const CliCase& c : cases) ExpectRun(c);
}

CliCase Baud(const std::string& clock, const std::string& cdv, const std::string& prescaler,
             const std::string& expected) {
    // Both clock and CDV go through the = form, so an empty CDV reaches the reader and, like CDV
    // 0, gives 460800 at x8.
    return Succeeds({"baud", Opt("clock", clock), Opt("cdv", cdv), "--prescaler", prescaler},
                    "BAUD " + expected + "\n");
}

TEST(CliExamples, CalculateBaudRate) {
    // With a CDV above 0, BAUD is clock / ((cdv + 1) x prescaler x 2), truncated, with the CDV
    // read as hex: 133000000 / ((0x47 + 1) x 8 x 2) = 133000000 / 1152 = 115451.4, printed 115451.
    // CDV 7fffffff with x1 gives 0x80000000 x 2 = 2^32, which is zero in 32 bits. "123456789"
    // reads as ffffffff, whose + 1 wraps to 0, so both fail with kCdvInvalid.
    const CliCase cases[] = {
        Baud("3686400", "1", "x8", "115200"),
        Baud("3686400", "0", "x8", "460800"),
        Baud("3686400", "", "x8", "460800"),
        Baud("3686400", "f", "x1", "115200"),
        Baud("-3686400", "1", "x8", "-115200"),
        Baud("133000000", "47", "x8", "115451"),
        Baud("100000000", "35", "x1", "925925"),
        Baud("0", "1", "x8", "0"),
        FailsWith(
            {"baud", "--clock", "3686400", "--cdv", "1", "--prescaler", "mmcrh", "--mmcrh", "200"},
            kMismatch),
        // The divisor ((cdv + 1) x prescaler) x 2 wraps to zero.
        FailsWith({"baud", "--clock", "3686400", "--cdv", "ffffffff", "--prescaler", "x1"},
                  kCdvInvalid),
        Warning(FailsWith({"baud", "--clock", "3686400", "--cdv", "123456789", "--prescaler", "x8"},
                          kCdvInvalid),
                ReadsAsWarning("cdv", "123456789", "ffffffff")),
        FailsWith({"baud", "--clock", "3686400", "--cdv", "7fffffff", "--prescaler", "x1"},
                  kCdvInvalid),
    };
    for (const CliCase& c : cases) ExpectRun(c);
}

}  // namespace
