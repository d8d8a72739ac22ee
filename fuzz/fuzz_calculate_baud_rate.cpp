// CalculateBaudRate against the reference model: the same wraps, the same truncation, the same
// failures, and no undefined behaviour on the way.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "calc/calculations.h"
#include "failure_match.h"
#include "fuzz_check.h"
#include "reference_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // The same integer goes to both sides: cast to PrescalerChoice for the calculator, and plain
    // to the model.
    const int choice = input.ConsumeIntegralInRange<int>(0, 4);
    const std::string clock = input.ConsumeRandomLengthString(24);
    const std::string cdvText = input.ConsumeRandomLengthString(24);
    // The rest of the input becomes the MMCRH text, so the clock and CDV texts stay at up to 24
    // bytes each.
    const std::string mmcrh = input.ConsumeRemainingBytesAsString();

    const auto result = quarvel::CalculateBaudRate(
        clock, cdvText, static_cast<quarvel::PrescalerChoice>(choice), mmcrh);
    const reference::BaudAnswer expected = reference::BaudRate(clock, cdvText, choice, mmcrh);

    // When the model fails, the calculator must fail with the same failure; otherwise it must
    // succeed with exactly the model's text.
    if (expected.failure != reference::Failure::None) {
        FUZZ_CHECK(!result && SameFailure(expected.failure, result.error()));
        return 0;
    }
    FUZZ_CHECK(result.has_value());
    FUZZ_CHECK(*result == expected.text);
    return 0;
}
