#pragma once

// Lines of C for firmware: the CDV, the BCR value that holds it with the clock source, and the
// MMCRH divide bits that select its prescaler, each a #define named by a prefix:
//
//     /* 115200 baud from 133000000 Hz (TCLK), prescaler x8 */
//     #define UART_CDV 0x0047u
//     #define UART_BCR 0x00210047u /* 115451 baud, +0.22% against 115200 */
//     #define UART_MMCRH_DIVIDE 0x02000200u /* RCDV and TCDV 1: x8 */
//     #define UART_MMCRH_DIVIDE_MASK 0x06000600u
//
// A CDV that the 16-bit field cannot hold would spill into bit 16 and the clock select, so such a
// snippet carries an #error that stops the build it is pasted into.
//
// Given a tolerance, a snippet guards itself. A divisor whose rate lies outside it carries an
// #error that says the rate, its error and the tolerance. One within it ends in a check that the
// preprocessor makes: the rate that the CDV gives must stay within the tolerance, and the BCR
// must hold the CDV, so that whoever edits the numbers by hand learns when they break it:
//
//     /* UART_CDV must give 112896 to 117504 baud from 133000000 Hz with x8: within 2% of
//        115200 baud */
//     #if 133000000u / (UART_CDV == 0 ? 8u : 2u * (UART_CDV + 1u) * 8u) < 112896u || ...
//     #error "UART_CDV gives a rate outside 2% of 115200 baud"
//     #endif
#include <optional>
#include <string>
#include <string_view>

#include "calc/divisor_search.h"

namespace quarvel {

inline constexpr std::string_view kDefaultSnippetName = "UART";

// ASCII letters, digits and underscores, not starting with a digit, at least one character.
bool IsCIdentifier(std::string_view text);

// The snippet for a divisor, names starting with name and "_"; empty when name is no C
// identifier. Every comment is made of numbers and fixed words, so the text is always valid C.
// With a tolerance in percent, the snippet guards itself by it.
std::string FormatCSnippet(const DivisorCandidate& divisor, std::string_view name,
                           std::optional<double> tolerancePercent = std::nullopt);

}  // namespace quarvel
