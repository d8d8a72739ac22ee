#pragma once

// The inputs of Calculate CDV as cdv and best take them: the clock field's text, the wanted rate
// as the form's baud list and field (--baud-index N [--baud TEXT]) or as --rate R in their place,
// and the prescaler with its MMCRH text. The texts that the calculation will read are checked by
// the reading rule as they are taken (cli/value_reading.h).
#include "calc/calculations.h"
#include "cli/arguments.h"

namespace quarvel::cli {

// --clock (needed), and exactly one of --baud-index (with --baud for OTHER) and --rate.
void ReadClockAndRate(const Arguments& arguments, CdvInputs& inputs);

// --prescaler P and, for mmcrh, --mmcrh.
void ReadPrescalerChoice(const Arguments& arguments, CdvInputs& inputs);

}  // namespace quarvel::cli
