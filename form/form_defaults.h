// What every initial update puts back into the form: "BCLK_in", "115200" and "x8". The web page
// starts from the same.
#pragma once

#include "calc/prescaler.h"

inline constexpr int kDefaultClockSource = 0;
inline constexpr int kDefaultBaudIndex = 6;
inline constexpr quarvel::PrescalerChoice kDefaultPrescaler = quarvel::PrescalerChoice::PrescalerX8;
