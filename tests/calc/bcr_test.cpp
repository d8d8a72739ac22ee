#include "calc/bcr.h"

#include <gtest/gtest.h>

#include <string>

namespace quarvel {
namespace {

struct BcrCase {
    std::int32_t cdv;
    int clockSourceIndex;
    std::string expected;
};

TEST(ComposeBcrText, SetsBit16AndTheClockSelectCode) {
    const BcrCase cases[] = {
        {0x1, 0, "10001"},
        {0x47, 1, "210047"},
        {0x35, 2, "90035"},
        {0x1, 3, "???d0001"},
        {0x2ff, 3, "???d02ff"},
        {0x0, 0, "10000"},
        // CDV is not masked: it overlaps bit 16 and the select code.
        {0x1c1fff, 0, "1d1fff"},
        {0x10000, 1, "210000"},
        {-3, 0, "fffffffd"},
        {-1, 3, "???ffffffff"},
        // No selection in the clock list, or any index past it, composes as "other clock".
        {0x1, -1, "???d0001"},
        {0x1, 4, "???d0001"},
        {0x1, 1 << 30, "???d0001"},
    };
    for (const BcrCase& c : cases) {
        SCOPED_TRACE("CDV " + std::to_string(c.cdv) + " source " +
                     std::to_string(c.clockSourceIndex));
        EXPECT_EQ(ComposeBcrText(c.cdv, c.clockSourceIndex), c.expected);
    }
}

struct SplitCase {
    std::int32_t bcr;
    BcrFields expected;
};

TEST(SplitBcrValue, ReadsTheCdvFieldBit16AndTheSelectCode) {
    const SplitCase cases[] = {
        {0x10001, {0x1, true, 0}},
        {0x210047, {0x47, true, 8}},
        {0x90035, {0x35, true, 2}},
        {0xd02ff, {0x2ff, true, 3}},
        {0x0, {0x0, false, 0}},
        // A CDV past 16 bits spills into bit 16 and the select code.
        {0x1d1fff, {0x1fff, true, 7}},
        {-3, {0xfffd, true, 0x3fff}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE("BCR " + std::to_string(c.bcr));
        EXPECT_EQ(SplitBcrValue(c.bcr), c.expected);
    }
    // A CDV that fits its field comes back out of the BCR composed for each source.
    for (int source = 0; source < 4; ++source) {
        EXPECT_EQ(SplitBcrValue(ComposeBcrValue(0xffff, source)),
                  (BcrFields{0xffff, true, ClockSelectCode(source)}));
    }
}

}  // namespace
}  // namespace quarvel
