#pragma once

// How the command line reads the numbers in its options. The texts of the form's fields (--clock
// of cdv, baud, best and table, --baud, --cdv, --mmcrh, --bcr) are read by the form's rule, so
// that those commands answer exactly what the window answers. Frequencies and rates of the
// command line's own (--rate, --rates, --from, --to, and the clocks of rates, clocks and link)
// also take the units k, M and Hz, read exactly.
//
// The form's rule never fails: "14.7456MHz" reads as 14. Where it does not read a text whole,
// the run warns on stderr, naming the option, the text and what it reads as; with --strict that
// is a usage error instead, and nothing is calculated.
#include <cstdint>
#include <string_view>
#include <vector>

#include "cli/arguments.h"

namespace quarvel::cli {

// Warns about, or with --strict refuses, a field's text that the form's rule does not read whole
// in this base (10 or 16). The calculation reads the text itself.
void CheckFieldText(const Arguments& arguments, std::string_view option, std::string_view text,
                    int base);

// A frequency or rate: with a unit, exactly (a usage error when it is not a whole number of
// hertz or beyond 32 bits); without, by the form's rule, checked as CheckFieldText checks it.
std::int32_t ReadFrequency(const Arguments& arguments, std::string_view option,
                           std::string_view text);

// Frequencies or rates separated by commas ("9600,115.2k,1M"), each read by ReadFrequency. A usage
// error for an empty list or item.
std::vector<std::int32_t> ReadFrequencyList(const Arguments& arguments, std::string_view option,
                                            std::string_view text);

}  // namespace quarvel::cli
