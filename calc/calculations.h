#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calc/prescaler.h"
#include "calc/result.h"

namespace quarvel {

// What Calculate CDV reads: the texts of the form's fields and the positions chosen in its lists.
// A value type, so that a caller can keep the inputs of a calculation and compare them later.
struct CdvInputs {
    std::string clockText;
    // The baud-list position: 0 to 9 pick a preset rate; "OTHER" (10) and any other position read
    // typedBaudText.
    int baudIndex = 0;
    // The baud field for "OTHER", or the list's own typed text when it has no selection.
    std::string typedBaudText;
    PrescalerChoice prescaler = PrescalerChoice::PrescalerX1;
    // Read only for PrescalerMmcrh.
    std::string mmcrhText;
    // The clock-source position 0 to 3; any other composes the BCR as "other clock" does.
    int clockSource = 0;

    friend bool operator==(const CdvInputs&, const CdvInputs&) = default;
};

// The numbers that Calculate CDV reads from its inputs.
struct CdvOperands {
    std::int32_t clock = 0;
    // The wanted rate; never 0 where ReadCdvOperands gives it.
    std::int32_t baudRate = 0;
    // The prescaler factor: 1, 8, 16 or 32.
    std::int32_t factor = 0;
    int clockSource = 0;

    friend bool operator==(const CdvOperands&, const CdvOperands&) = default;
};

// A CDV with its BCR, as the numbers and as the texts that Calculate CDV writes into the form,
// together with the operands it was found for.
struct CdvResult {
    std::string cdvText;
    std::string bcrText;
    CdvOperands operands;
    std::int32_t cdv = 0;
    std::int32_t bcr = 0;

    friend bool operator==(const CdvResult&, const CdvResult&) = default;
};

// The wanted baud rate: the preset of baudIndex 0 to 9, else typedBaudText read in base 10 (the
// form passes the baud field for "OTHER", or the list's own typed text when it has no selection).
std::int32_t ChosenBaudRate(int baudIndex, std::string_view typedBaudText);

// The clock, the wanted rate and the prescaler factor of the inputs, checked in the order of
// Calculate CDV: BaudRateZero for a wanted rate of 0, then RcdvTcdvMismatch from the prescaler.
Result<CdvOperands> ReadCdvOperands(const CdvInputs& inputs);

// The texts and numbers of any CDV for these operands, found by Calculate CDV or not.
CdvResult ComposeCdvResult(const CdvOperands& operands, std::int32_t cdv);

// CDV and BCR for a wanted baud rate. The rate is the preset of baudIndex 0 to 9; for "OTHER"
// (10) and any index outside 0 to 9 it is typedBaudText read in base 10, and 0 fails with
// BaudRateZero. Then RcdvTcdvMismatch from the prescaler, then CdvInvalid when the clock is
// below baud rate x prescaler or twice that product wraps to zero.
Result<CdvResult> CalculateCdv(const CdvInputs& inputs);

// The decimal baud rate that the CDV text (hex) gives. RcdvTcdvMismatch from the prescaler;
// CdvInvalid when ((cdv + 1) x prescaler) x 2 wraps to zero.
Result<std::string> CalculateBaudRate(std::string_view clockText, std::string_view cdvText,
                                      PrescalerChoice prescaler, std::string_view mmcrhText);

// The numeric cores of the two calculations, on numbers already read.
Result<std::int32_t> ComputeCdv(std::int32_t clock, std::int32_t baudRate, std::int32_t factor);
Result<std::int32_t> ComputeBaudRate(std::int32_t clock, std::int32_t cdv, std::int32_t factor);

}  // namespace quarvel
