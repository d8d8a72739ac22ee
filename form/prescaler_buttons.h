// The form's prescaler radio buttons and the choice each one stands for.
#pragma once

#include "calc/prescaler.h"
#include "res/resource_ids.h"

struct PrescalerButton {
    int id;
    quarvel::PrescalerChoice choice;
};

// In the order the calculations examine them.
inline constexpr PrescalerButton kPrescalerButtons[] = {
    {IDC_RADIO_X1, quarvel::PrescalerChoice::PrescalerX1},
    {IDC_RADIO_X8, quarvel::PrescalerChoice::PrescalerX8},
    {IDC_RADIO_X16, quarvel::PrescalerChoice::PrescalerX16},
    {IDC_RADIO_X32, quarvel::PrescalerChoice::PrescalerX32},
    {IDC_RADIO_MMCRH, quarvel::PrescalerChoice::PrescalerMmcrh},
};

// The initial update checks "x8". Should no button be checked before it has run, the
// calculations use the same choice rather than an undefined one.
inline constexpr quarvel::PrescalerChoice kDefaultPrescaler = quarvel::PrescalerChoice::PrescalerX8;
