#pragma once

// The whole divisor calculation: numbers from text (frequencies with units too), presets,
// prescaler, BCR, the two calculations and their errors, how close a CDV comes to the wanted rate,
// the search for the closest divisor, and the C snippet of a divisor.
#include "calc/bcr.h"
#include "calc/c_snippet.h"
#include "calc/calc_error.h"
#include "calc/calculations.h"
#include "calc/clock_search.h"
#include "calc/divisor_search.h"
#include "calc/frequency_text.h"
#include "calc/link_check.h"
#include "calc/number_text.h"
#include "calc/prescaler.h"
#include "calc/presets.h"
#include "calc/rate_report.h"
#include "calc/result.h"
#include "calc/standard_frequencies.h"
#include "calc/wrapping_arithmetic.h"
