/*
 * Turns the form's texts into a CDV and BCR, and a CDV back into a baud rate. CalculateCdv reads
 * the operands (decimal clock, preset or typed rate, prescaler factor), finds the CDV with
 * ComputeCdv, then formats it with Compose, stopping at the first error in that order.
 * CalculateBaudRate reads a decimal clock and a hex CDV and applies ComputeBaudRate, the reverse
 * rule, in which CDV 0 divides by the prescaler alone. All int32 arithmetic goes through the
 * Wrapping and Truncating helpers.
 */
#include "calc/calculations.h"

#include "calc/bcr.h"
#include "calc/number_text.h"
#include "calc/presets.h"
#include "calc/wrapping_arithmetic.h"

namespace quarvel {

// A preset always wins. Otherwise the typed text is read in base 10, and a result of 0 is rejected
// afterwards by ReadOperands as BaudRateZero.
std::int32_t ChosenBaudRate(int baudIndex, std::string_view typedBaudText) {
    if (const auto preset = BaudPresetRate(baudIndex)) return *preset;
    return ReadNumber(typedBaudText, 10);
}

// For clock 3686400, rate 115200 and factor 8, the product is 921600 and the divisor 1843200. The
// quotient is 2, so CDV is 1. A clock below the product gives no usable divisor.
Result<std::int32_t> ComputeCdv(std::int32_t clock, std::int32_t baudRate, std::int32_t factor) {
    const std::int32_t product = WrappingMultiply(baudRate, factor);
    if (clock < product) return CalcError::CdvInvalid;
    const std::int32_t divisor = WrappingMultiply(2, product);
    if (divisor == 0) return CalcError::CdvInvalid;
    const std::int32_t quotient = TruncatingDivide(clock, divisor);
    // A quotient of 0 and one of 1 both give CDV 0.
    return quotient == 0 ? 0 : WrappingSubtract(quotient, 1);
}

// For CDV 1 and factor 8, the divisor is (1 + 1) x 8 x 2 = 32. For CDV 0 it is just 8.
Result<std::int32_t> ComputeBaudRate(std::int32_t clock, std::int32_t cdv, std::int32_t factor) {
    // CDV 0 divides by the prescaler alone, without the factor 2 of every other CDV.
    const std::int32_t divisor =
        cdv == 0 ? factor : WrappingMultiply(WrappingMultiply(WrappingAdd(cdv, 1), factor), 2);
    if (divisor == 0) return CalcError::CdvInvalid;
    return TruncatingDivide(clock, divisor);
}

namespace {

// Calculate CDV calls these two itself rather than through the public functions, so that they are
// inlined: a Result returned across a call costs more than the work inside.

inline Result<CdvOperands> ReadOperands(const CdvInputs& inputs) {
    const std::int32_t clock = ReadNumber(inputs.clockText, 10);

    const std::int32_t baudRate = ChosenBaudRate(inputs.baudIndex, inputs.typedBaudText);
    // The clock is not checked here, so a clock of 0 passes and fails later in ComputeCdv as
    // CdvInvalid.
    if (baudRate == 0) return CalcError::BaudRateZero;

    // The prescaler is resolved only after the rate check, so BaudRateZero is reported ahead of
    // RcdvTcdvMismatch.
    const Result<std::int32_t> factor = ResolvePrescaler(inputs.prescaler, inputs.mmcrhText);
    if (!factor) return factor.error();
    return CdvOperands{clock, baudRate, *factor, inputs.clockSource};
}

inline CdvResult Compose(const CdvOperands& operands, std::int32_t cdv) {
    // The BCR text and the BCR number are built from the same CDV and clock source, so the form
    // and the snippet agree.
    return CdvResult{FormatHex(cdv), ComposeBcrText(cdv, operands.clockSource), operands, cdv,
                     ComposeBcrValue(cdv, operands.clockSource)};
}

}  // namespace

// These let other code reuse the exact steps of CalculateCdv, one at a time.
Result<CdvOperands> ReadCdvOperands(const CdvInputs& inputs) {
    return ReadOperands(inputs);
}

CdvResult ComposeCdvResult(const CdvOperands& operands, std::int32_t cdv) {
    return Compose(operands, cdv);
}

Result<CdvResult> CalculateCdv(const CdvInputs& inputs) {
    const Result<CdvOperands> operands = ReadOperands(inputs);
    if (!operands) return operands.error();

    const Result<std::int32_t> cdv =
        ComputeCdv(operands->clock, operands->baudRate, operands->factor);
    if (!cdv) return cdv.error();
    return Result<CdvResult>(std::in_place, Compose(*operands, *cdv));
}

Result<std::string> CalculateBaudRate(std::string_view clockText, std::string_view cdvText,
                                      PrescalerChoice prescaler, std::string_view mmcrhText) {
    const std::int32_t clock = ReadNumber(clockText, 10);
    // The CDV is read in base 16, so "47" means 71.
    const std::int32_t cdv = ReadNumber(cdvText, 16);

    const Result<std::int32_t> factor = ResolvePrescaler(prescaler, mmcrhText);
    if (!factor) return factor.error();

    const Result<std::int32_t> baudRate = ComputeBaudRate(clock, cdv, *factor);
    if (!baudRate) return baudRate.error();
    return Result<std::string>(std::in_place, FormatDecimal(*baudRate));
}

}  // namespace quarvel
