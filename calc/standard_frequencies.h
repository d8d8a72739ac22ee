#pragma once

// The rates and clocks that engineers reach for first: what the rates command lists for a clock
// unless told otherwise, and what the clocks command ranks for a set of rates.
#include <array>
#include <cstdint>
#include <string_view>

namespace quarvel {

// The usual serial rates from 300 to 4,000,000 baud: the classic ones, 31250 (MIDI), 250000
// (DMX512), and the fast rates of USB-serial bridges and operating systems.
inline constexpr std::array<std::int32_t, 28> kStandardRates = {
    300,     600,     1200,    2400,    4800,    9600,    14400,   19200,   28800,  31250,
    38400,   57600,   76800,   115200,  230400,  250000,  460800,  500000,  576000, 921600,
    1000000, 1152000, 1500000, 2000000, 2500000, 3000000, 3500000, 4000000,
};

enum class CrystalKind {
    // 1.8432 MHz times a power of two or a small factor: 115200 x 16 divides it exactly.
    Uart,
    // A round number of megahertz, as for a microcontroller's core clock.
    Round,
};

struct StandardCrystal {
    std::int32_t hertz;
    CrystalKind kind;
};

// Ascending.
inline constexpr std::array<StandardCrystal, 23> kStandardCrystals = {{
    {1000000, CrystalKind::Round},  {1843200, CrystalKind::Uart},   {2000000, CrystalKind::Round},
    {3686400, CrystalKind::Uart},   {4000000, CrystalKind::Round},  {6000000, CrystalKind::Round},
    {7372800, CrystalKind::Uart},   {8000000, CrystalKind::Round},  {10000000, CrystalKind::Round},
    {11059200, CrystalKind::Uart},  {12000000, CrystalKind::Round}, {14745600, CrystalKind::Uart},
    {16000000, CrystalKind::Round}, {18432000, CrystalKind::Uart},  {20000000, CrystalKind::Round},
    {22118400, CrystalKind::Uart},  {24000000, CrystalKind::Round}, {25000000, CrystalKind::Round},
    {29491200, CrystalKind::Uart},  {32000000, CrystalKind::Round}, {40000000, CrystalKind::Round},
    {48000000, CrystalKind::Round}, {50000000, CrystalKind::Round},
}};

// "UART", "round": how the clocks command names a crystal's kind.
constexpr std::string_view CrystalKindName(CrystalKind kind) {
    return kind == CrystalKind::Uart ? "UART" : "round";
}

}  // namespace quarvel
