// ReadNumber against the reference model's reading of the same rule, and FormatDecimal and
// FormatHex against printf; the formatted texts also read back through ReadNumber. ReadsWhole,
// which says whether the rule reads a text whole, and ReadUnitText, which reads frequencies with
// units, against the model's own walks of the text.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "calc/frequency_text.h"
#include "calc/number_text.h"
#include "fuzz_check.h"
#include "reference_model.h"

namespace {

// Mostly the two bases the form reads, sometimes any other from 2 to 36.
int ChooseBase(std::uint8_t selector) {
    if ((selector & 0x80) == 0) return (selector & 1) != 0 ? 16 : 10;
    return 2 + selector % 35;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int base = ChooseBase(data[0]);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::int32_t value = quarvel::ReadNumber(text, base);
    FUZZ_CHECK(static_cast<std::uint32_t>(value) == reference::ReadText(text, base));

    if (base == 10 || base == 16) {
        FUZZ_CHECK(quarvel::ReadsWhole(text, base) == reference::ReadsWhole(text, base));
    }
    const std::optional<quarvel::UnitText> unit = quarvel::ReadUnitText(text);
    const std::optional<reference::UnitReading> modelUnit = reference::ReadUnit(text);
    FUZZ_CHECK(unit.has_value() == modelUnit.has_value());
    if (unit) {
        FUZZ_CHECK(static_cast<int>(unit->problem) == modelUnit->problem);
        if (modelUnit->problem == 0) FUZZ_CHECK(unit->hertz == modelUnit->hertz);
    }

    char printed[32];
    std::snprintf(printed, sizeof printed, "%d", value);
    FUZZ_CHECK(quarvel::FormatDecimal(value) == printed);
    FUZZ_CHECK(quarvel::ReadNumber(printed, 10) == value);
    std::snprintf(printed, sizeof printed, "%x", static_cast<unsigned>(value));
    FUZZ_CHECK(quarvel::FormatHex(value) == printed);
    FUZZ_CHECK(quarvel::ReadNumber(printed, 16) == value);
    return 0;
}
