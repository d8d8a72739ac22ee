// CalculateCdv against the reference model: failures, CDV and BCR as texts and numbers, and the
// operands it read. ReadCdvOperands must read the same, and ComposeCdvResult must compose any
// CDV, not only the ones a calculation finds, as the model does.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "calc/calculations.h"
#include "failure_match.h"
#include "fuzz_check.h"
#include "reference_model.h"

namespace {

void CheckOperands(const quarvel::CdvOperands& operands, const reference::CdvAnswer& expected,
                   int source) {
    FUZZ_CHECK(operands.clock == expected.clock);
    FUZZ_CHECK(operands.baudRate == expected.rate);
    FUZZ_CHECK(operands.factor == expected.factor);
    FUZZ_CHECK(operands.clockSource == source);
}

void CheckComposed(const quarvel::CdvResult& result, std::int64_t cdv, int source) {
    const reference::Bcr bcr = reference::ComposeBcr(cdv, source);
    FUZZ_CHECK(result.cdv == cdv);
    FUZZ_CHECK(result.cdvText == reference::HexText(cdv));
    FUZZ_CHECK(result.bcr == bcr.value);
    FUZZ_CHECK(result.bcrText == bcr.text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const int baudIndex = input.ConsumeIntegralInRange<int>(-3, 13);
    const int choice = input.ConsumeIntegralInRange<int>(0, 4);
    const int source = input.ConsumeBool() ? input.ConsumeIntegralInRange<int>(0, 3)
                                           : input.ConsumeIntegral<int>();
    const auto anyCdv = input.ConsumeIntegral<std::int32_t>();
    const std::string clock = input.ConsumeRandomLengthString(24);
    const std::string typed = input.ConsumeRandomLengthString(24);
    const std::string mmcrh = input.ConsumeRemainingBytesAsString();

    const quarvel::CdvInputs inputs{
        clock, baudIndex, typed, static_cast<quarvel::PrescalerChoice>(choice), mmcrh, source};
    const auto result = quarvel::CalculateCdv(inputs);
    const auto operands = quarvel::ReadCdvOperands(inputs);
    const reference::CdvAnswer expected =
        reference::Cdv({clock, baudIndex, typed, choice, mmcrh, source});

    // Reading fails only for a zero rate or a mismatch; an invalid CDV comes after it.
    if (expected.failure == reference::Failure::BaudRateZero ||
        expected.failure == reference::Failure::RcdvTcdvMismatch) {
        FUZZ_CHECK(!operands && SameFailure(expected.failure, operands.error()));
    } else {
        FUZZ_CHECK(operands.has_value());
        CheckOperands(*operands, expected, source);
        CheckComposed(quarvel::ComposeCdvResult(*operands, anyCdv), anyCdv, source);
    }

    if (expected.failure != reference::Failure::None) {
        FUZZ_CHECK(!result && SameFailure(expected.failure, result.error()));
        return 0;
    }
    FUZZ_CHECK(result.has_value());
    FUZZ_CHECK(result->cdv == expected.cdv);
    FUZZ_CHECK(result->cdvText == expected.cdvText);
    FUZZ_CHECK(result->bcr == expected.bcr.value);
    FUZZ_CHECK(result->bcrText == expected.bcr.text);
    CheckOperands(result->operands, expected, source);
    return 0;
}
