#pragma once

// The rate report itself is the calculation library's; the command line prints it as text
// fields and as JSON members.
#include <string>

#include "calc/divisor_search.h"
#include "calc/rate_report.h"
#include "cli/json_writer.h"

namespace quarvel::cli {

// The actual rate in decimal, or "none" when the rule meets a zero divisor.
std::string ActualRateText(const RateReport& report);

// The error as FormatPercent gives it (two decimals), or "none" when there is none.
std::string RateErrorText(const RateReport& report);

// "actual" and "error_percent", the error rounded to four decimals; null for what is missing.
void AddRateMembers(JsonObject& object, const RateReport& report);

// "prescaler", "cdv", "bcr", then the rate members.
void AddDivisorMembers(JsonObject& object, const DivisorCandidate& divisor);

// The error as JSON gives it, for CSV: "-0.2240", or empty without an error.
std::string ErrorPercentNumber(const RateReport& report);

}  // namespace quarvel::cli
