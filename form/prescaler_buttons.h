// The form's five prescaler radio buttons and the choice each stands for, in the order in which
// the calculations examine them (the order of PrescalerChoice).
#pragma once

#include "calc/prescaler.h"
#include "res/resource_ids.h"

struct PrescalerButton {
    int id;
    quarvel::PrescalerChoice choice;
};

inline constexpr PrescalerButton kPrescalerButtons[] = {
    {IDC_RADIO_X1, quarvel::PrescalerChoice::PrescalerX1},
    {IDC_RADIO_X8, quarvel::PrescalerChoice::PrescalerX8},
    {IDC_RADIO_X16, quarvel::PrescalerChoice::PrescalerX16},
    {IDC_RADIO_X32, quarvel::PrescalerChoice::PrescalerX32},
    {IDC_RADIO_MMCRH, quarvel::PrescalerChoice::PrescalerMmcrh},
};
