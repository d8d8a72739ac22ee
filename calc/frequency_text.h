#pragma once

// Frequencies and rates as engineers write them: a number with the unit k or M and an optional
// Hz, or with Hz alone ("14.7456M", "115.2k", "48MHz", "3686400 Hz"). The digits are read
// exactly, in integers, so "14.7456M" is 14745600 Hz and never 14745599 by a rounding; a text
// that does not come out as a whole number of hertz, or not within the signed 32 bits, is
// refused rather than rounded or wrapped. The form's fields take no units: a text without one is
// for ReadNumber.
//
//     if (const auto withUnit = ReadUnitText(text)) {
//         if (withUnit->problem != UnitTextProblem::None) refuse(text);
//         use(withUnit->hertz);
//     }
#include <cstdint>
#include <optional>
#include <string_view>

namespace quarvel {

enum class UnitTextProblem {
    None,
    // The digits give a fraction of a hertz: "1.23456789M".
    NotWholeHertz,
    // Beyond -2147483648 to 2147483647 Hz: "3000M".
    OutOfRange,
};

struct UnitText {
    std::int32_t hertz = 0;
    UnitTextProblem problem = UnitTextProblem::None;

    friend bool operator==(const UnitText&, const UnitText&) = default;
};

// White space, one sign, digits with an optional fraction ("14.7456", ".5", "3."), optional
// blanks, then k, K or M with an optional Hz, or Hz alone (any letter case in "Hz"), then white
// space. Nothing for any other text, a plain number included.
std::optional<UnitText> ReadUnitText(std::string_view text);

}  // namespace quarvel
