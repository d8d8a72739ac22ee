#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "calc/calculations.h"

namespace quarvel {

// How close the CDV found comes to the wanted rate: what the command line prints after a CDV and
// the window shows beside it.
struct RateReport {
    std::int32_t wanted = 0;
    // The rate that CDV gives, by the same integer rule as the baud-rate calculation; none when
    // that rule meets a zero divisor.
    std::optional<std::int32_t> actual;
    // (actual - wanted) / wanted in percent; none without an actual rate or with a wanted rate 0.
    std::optional<double> errorPercent;
};

RateReport ReportRate(std::int32_t clock, std::int32_t cdv, std::int32_t factor,
                      std::int32_t wanted);

// The report of a CDV against the rate it was found for.
RateReport ReportRate(const CdvResult& result);

// "0.00%", "+0.22%", "-3.55%": two decimals, signed unless it rounds to zero.
std::string FormatPercent(double percent);

// A percentage as the user gives a limit, in the shortest decimal that reads back as the same
// number: "2", "0.5", "1e-07". No "%".
std::string FormatPercentNumber(double percent);

}  // namespace quarvel
