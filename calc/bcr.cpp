#include "calc/bcr.h"

#include "calc/number_text.h"
#include "calc/presets.h"

namespace quarvel {
namespace {

// "%4x" would pad with spaces on the left; the "other clock" value always has at least five hex
// digits, so the padding is there only for completeness.
constexpr std::size_t kOtherClockHexWidth = 4;

bool IsNamedClockSource(int clockSourceIndex) {
    return clockSourceIndex >= 0 && clockSourceIndex < kOtherClockIndex;
}

}  // namespace

std::string ComposeBcrText(std::int32_t cdv, int clockSourceIndex) {
    const auto value = static_cast<std::uint32_t>(ComposeBcrValue(cdv, clockSourceIndex));
    if (IsNamedClockSource(clockSourceIndex)) return FormatHex(static_cast<std::int32_t>(value));

    const std::size_t digits = HexDigitCount(value);
    const std::size_t padding = digits < kOtherClockHexWidth ? kOtherClockHexWidth - digits : 0;
    std::string text(kOtherClockBcrPrefix);
    text.append(padding, ' ');
    text.append(digits, '0');
    WriteHexDigits(value, text.data() + kOtherClockBcrPrefix.size() + padding);
    return text;
}

BcrFields SplitBcrValue(std::int32_t bcr) {
    const auto bits = static_cast<std::uint32_t>(bcr);
    return BcrFields{static_cast<std::int32_t>(bits & kBcrCdvMask), (bits & kBcrBit16) != 0,
                     bits >> kBcrSelectShift};
}

}  // namespace quarvel
