#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quarvel {

// The fields of BCR: CDV in bits 0-15, bit 16 always set, and the clock-source select code from
// bit 18 upward.
inline constexpr std::uint32_t kBcrCdvMask = 0xffff;
inline constexpr std::uint32_t kBcrBit16 = 0x10000;
inline constexpr int kBcrSelectShift = 18;

// What the BCR text of "other clock" starts with, before the hex digits.
inline constexpr std::string_view kOtherClockBcrPrefix = "???";

// The select code of a clock-source index: 0 BCLK_in, 8 TCLK, 2 SCLK0, 3 other clock. Any index
// outside 0 to 3 selects as "other clock" does.
std::uint32_t ClockSelectCode(int clockSourceIndex);

// CDV OR bit 16 OR the select code. CDV is not masked, so a large or negative CDV overlaps the
// upper fields.
std::int32_t ComposeBcrValue(std::int32_t cdv, int clockSourceIndex);

// "%x" of the BCR value for sources 0 to 2; "???" and "%4x" of it for "other clock" and for any
// index outside 0 to 3.
std::string ComposeBcrText(std::int32_t cdv, int clockSourceIndex);

// A BCR value taken apart into its fields.
struct BcrFields {
    std::int32_t cdv = 0;
    bool bit16 = false;
    std::uint32_t selectCode = 0;

    friend bool operator==(const BcrFields&, const BcrFields&) = default;
};

BcrFields SplitBcrValue(std::int32_t bcr);

}  // namespace quarvel
