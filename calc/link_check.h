#pragma once

// Will a serial link work? The divisor's error is one part of the answer; the clocks' own
// tolerances and the other end's error add to it, and a longer frame tolerates less.
//
// The model is the usual one for a receiver that samples each bit once:
// - it samples each bit at its middle, timed by its own clock from the start bit's falling edge;
// - it finds that edge within 1/16 bit (it looks for it 16 times per bit);
// - the error between the two ends' bit times accumulates from the edge up to the middle of the
//   last stop bit, the last sample of the frame.
// A frame of N bits (start, data, parity, stop) puts that sample N - 1/2 bits after the edge. It
// still falls within its bit while the accumulated error, with the 1/16 bit lost in finding the
// edge, stays below half a bit:
//
//     (N - 1/2) x e + 1/16 < 1/2,  so  e < (1/2 - 1/16) / (N - 1/2) = 7 / (16 N - 8)
//
// The worst relative error e between the ends is the difference of their rates' errors plus
// both clocks' tolerances, since either clock may stray either way:
//
//     e = |error here - error there| + tolerance here + tolerance there
//
// Worked example: 16 MHz from a ceramic resonator (+-0.5%), x1 CDV 44: 16000000 / (2 x 69) =
// 115942 baud, +0.644% against 115200; the other end a USB bridge with an exact rate and a
// crystal (+-50 ppm = 0.005%). 8N1 is 10 bits: limit 7 / 152 = 4.605%; worst 0.644 + 0.5 + 0.005
// = 1.149%; margin 3.456%: it works.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quarvel {

enum class Parity { None, Even, Odd };

// A character frame as written "8N1": data bits 5 to 9, parity N, E or O, stop bits 1 or 2.
struct FrameFormat {
    int dataBits = 8;
    Parity parity = Parity::None;
    int stopBits = 1;

    friend bool operator==(const FrameFormat&, const FrameFormat&) = default;
};

// "8N1", "7e2", "9O1"; nothing for any other text.
std::optional<FrameFormat> ReadFrameFormat(std::string_view text);

// "8N1".
std::string FrameFormatText(const FrameFormat& frame);

// Start bit, data bits, the parity bit if any, and the stop bits.
int FrameBits(const FrameFormat& frame);

// 7 / (16 N - 8) in percent: how far apart the two ends' bit times may be.
double FrameLimitPercent(const FrameFormat& frame);

// The kinds of clock a board has, each with a tolerance that covers its usual part over
// temperature: a crystal +-50 ppm, a ceramic resonator +-0.5%, an internal RC oscillator +-3%
// (one trimmed at the factory often holds +-1% at room temperature: give 10000 ppm for that).
struct OscillatorKind {
    std::string_view name;
    std::int32_t ppm;
};
inline constexpr OscillatorKind kOscillatorKinds[] = {
    {"crystal", 50},
    {"resonator", 5000},
    {"rc", 30000},
};

// The kind of that name, or nothing.
std::optional<OscillatorKind> FindOscillatorKind(std::string_view name);

// One end of the link: its rate's error against the wanted rate and its clock's tolerance.
struct LinkEnd {
    double errorPercent = 0.0;
    double tolerancePpm = 0.0;
};

struct LinkVerdict {
    double limitPercent = 0.0;
    double worstPercent = 0.0;
    // limit - worst: what is left over, in percentage points; at 0 or below the link fails.
    double marginPercent = 0.0;
    bool works = false;
};

LinkVerdict CheckLink(const LinkEnd& here, const LinkEnd& there, const FrameFormat& frame);

}  // namespace quarvel
