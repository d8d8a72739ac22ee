#pragma once

// What the rates and clocks commands search with: --tolerance (the within mark, and exit 3 when
// given and nothing is within), --prescaler with --mmcrh for hardware whose prescaler is fixed,
// and --source for the BCR texts.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "calc/clock_search.h"
#include "calc/result.h"
#include "cli/arguments.h"

namespace quarvel::cli {

struct SearchChoice {
    ClockSearchOptions options;
    // The text of --tolerance when given.
    std::optional<std::string_view> toleranceText;
};

// Throws UsageError for a bad option; RcdvTcdvMismatch when --mmcrh's divide fields disagree.
Result<SearchChoice> ReadSearchChoice(const Arguments& arguments);

// Rates above 0 and below 2^31, from --rates or another option: a usage error for any other.
void CheckPositive(std::string_view option, std::span<const std::int32_t> values);

}  // namespace quarvel::cli
