/*
 * Reads and writes frame formats such as "8N1" and counts a frame's bits. From that count it
 * derives the largest rate error the frame bears. CheckLink then compares the two ends' combined
 * error with that limit, using FrameLimitPercent, which uses FrameBits.
 */
#include "calc/link_check.h"

#include <cmath>

namespace quarvel {
namespace {

constexpr int kFewestDataBits = 5;
constexpr int kMostDataBits = 9;
constexpr int kStartBits = 1;

// The sample must stay within half a bit, less the 1/16 bit lost in finding the start edge.
constexpr double kSampleRoom = 0.5 - 1.0 / 16.0;
// The last sample lies half a bit before the end of the frame.
constexpr double kLastSampleBefore = 0.5;

// 1% is 10000 ppm; this turns the oscillators' ppm tolerances into the percent that the rate
// errors use.
constexpr double kPpmPerPercent = 10000.0;

char ParityLetter(Parity parity) {
    switch (parity) {
        case Parity::Even:
            return 'E';
        case Parity::Odd:
            return 'O';
        case Parity::None:
            break;
    }
    return 'N';
}

}  // namespace

std::optional<FrameFormat> ReadFrameFormat(std::string_view text) {
    if (text.size() != 3) return std::nullopt;
    FrameFormat frame;
    // A non-digit character gives a value outside 5 to 9, which the range check below refuses.
    frame.dataBits = text[0] - '0';
    if (frame.dataBits < kFewestDataBits || frame.dataBits > kMostDataBits) return std::nullopt;
    switch (text[1]) {
        case 'N':
        case 'n':
            frame.parity = Parity::None;
            break;
        case 'E':
        case 'e':
            frame.parity = Parity::Even;
            break;
        case 'O':
        case 'o':
            frame.parity = Parity::Odd;
            break;
        default:
            return std::nullopt;
    }
    if (text[2] != '1' && text[2] != '2') return std::nullopt;
    frame.stopBits = text[2] - '0';
    return frame;
}

std::string FrameFormatText(const FrameFormat& frame) {
    // Parity is always written upper case, so "8n1" read back prints as "8N1".
    return {char('0' + frame.dataBits), ParityLetter(frame.parity), char('0' + frame.stopBits)};
}

int FrameBits(const FrameFormat& frame) {
    return kStartBits + frame.dataBits + (frame.parity == Parity::None ? 0 : 1) + frame.stopBits;
}

double FrameLimitPercent(const FrameFormat& frame) {
    // For 8N1 there are 10 bits, giving 0.4375 / 9.5 x 100, about 4.61%.
    return kSampleRoom / (FrameBits(frame) - kLastSampleBefore) * 100.0;
}

std::optional<OscillatorKind> FindOscillatorKind(std::string_view name) {
    for (const OscillatorKind& kind : kOscillatorKinds) {
        if (kind.name == name) return kind;
    }
    return std::nullopt;
}

LinkVerdict CheckLink(const LinkEnd& here, const LinkEnd& there, const FrameFormat& frame) {
    LinkVerdict verdict;
    verdict.limitPercent = FrameLimitPercent(frame);
    // Errors of +1% and -0.5% with 50 ppm at each end give 1.5 + 0.01 = 1.51%.
    verdict.worstPercent = std::fabs(here.errorPercent - there.errorPercent) +
                           (here.tolerancePpm + there.tolerancePpm) / kPpmPerPercent;
    verdict.marginPercent = verdict.limitPercent - verdict.worstPercent;
    // A margin of exactly zero counts as not working.
    verdict.works = verdict.marginPercent > 0.0;
    return verdict;
}

}  // namespace quarvel
