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
#include <string>
#include <string_view>

#include "calc/divisor_search.h"

namespace quarvel {

inline constexpr std::string_view kDefaultSnippetName = "UART";

// ASCII letters, digits and underscores, not starting with a digit, at least one character.
bool IsCIdentifier(std::string_view text);

// The snippet for a divisor, names starting with name and "_"; empty when name is no C
// identifier. Every comment is made of numbers and fixed words, so the text is always valid C.
std::string FormatCSnippet(const DivisorCandidate& divisor, std::string_view name);

}  // namespace quarvel
