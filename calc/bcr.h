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

// These two are defined here, not in a source file, so that Calculate CDV inlines them.

// The select code of a clock-source index: 0 BCLK_in, 8 TCLK, 2 SCLK0, 3 other clock. Any index
// outside 0 to 3 selects as "other clock" does.
constexpr std::uint32_t ClockSelectCode(int clockSourceIndex) {
    switch (clockSourceIndex) {
        case 0:
            return 0;
        case 1:
            return 8;
        case 2:
            return 2;
        default:
            return 3;
    }
}

// CDV OR bit 16 OR the select code. CDV is not masked, so a large or negative CDV overlaps the
// upper fields.
constexpr std::int32_t ComposeBcrValue(std::int32_t cdv, int clockSourceIndex) {
    const std::uint32_t fields = (ClockSelectCode(clockSourceIndex) << kBcrSelectShift) | kBcrBit16;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(cdv) | fields);
}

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
