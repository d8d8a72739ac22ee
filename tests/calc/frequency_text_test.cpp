/*
 * Checks ReadUnitText, which reads a number with a k, M or Hz unit into exact whole hertz. Text
 * that is not a number followed by a unit yields no reading, and a unit number that is not whole
 * hertz or overflows 32 bits yields a UnitText carrying a problem instead of a value.
 */
#include "calc/frequency_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace quarvel {
namespace {

struct UnitCase {
    std::string text;
    // Empty when the text is not a number with a unit at all, as opposed to a value with a
    // problem.
    std::optional<UnitText> reading;
};

UnitText Hertz(std::int32_t value) {
    return UnitText{value, UnitTextProblem::None};
}

UnitText Problem(UnitTextProblem problem) {
    // A refused reading carries 0 as its value, so expected problems compare equal only with that
    // 0.
    return UnitText{0, problem};
}

TEST(ReadUnitText, ReadsUnitsExactlyInIntegers) {
    const UnitCase cases[] = {
        {"14.7456M", Hertz(14745600)},
        {"14.7456MHz", Hertz(14745600)},
        {" 14.7456 MHz ", Hertz(14745600)},
        {"115.2k", Hertz(115200)},
        {"115.2K", Hertz(115200)},
        {"115.2kHz", Hertz(115200)},
        {"48MHz", Hertz(48000000)},
        {"48mhz", std::nullopt},  // m would be milli
        {"3686400 Hz", Hertz(3686400)},
        {"3686400hz", Hertz(3686400)},
        {"1.8432M", Hertz(1843200)},
        {"3.579545M", Hertz(3579545)},
        {".5k", Hertz(500)},
        {"3.k", Hertz(3000)},
        {"0.000001M", Hertz(1)},
        {"1.500000000000M", Hertz(1500000)},
        {"+1M", Hertz(1000000)},
        {"-1M", Hertz(-1000000)},
        {"2147.483647M", Hertz(INT_MAX)},
        {"-2147.483648M", Hertz(INT_MIN)},
        // Fractions of a hertz and values past 32 bits are refused, not rounded or wrapped.
        {"1.23456789M", Problem(UnitTextProblem::NotWholeHertz)},
        {"0.5k5", std::nullopt},
        {"0.0005k", Problem(UnitTextProblem::NotWholeHertz)},
        {"12.5Hz", Problem(UnitTextProblem::NotWholeHertz)},
        {"2147.483648M", Problem(UnitTextProblem::OutOfRange)},
        {"3000M", Problem(UnitTextProblem::OutOfRange)},
        {"99999999999999999999999999k", Problem(UnitTextProblem::OutOfRange)},
        // Not a number with a unit: for the form's rule.
        {"3686400", std::nullopt},
        {"14.7456", std::nullopt},
        {"115k2", std::nullopt},
        {"k", std::nullopt},
        {".k", std::nullopt},
        {"Hz", std::nullopt},
        {"1 M Hz", std::nullopt},
        {"1MHzz", std::nullopt},
        {"1,5M", std::nullopt},
        {"1e6Hz", std::nullopt},
        {"", std::nullopt},
    };
    for (const UnitCase& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        EXPECT_EQ(ReadUnitText(c.text), c.reading);
    }
}

}  // namespace
}  // namespace quarvel
