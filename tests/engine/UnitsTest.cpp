/*
 * roundPixel gives the same result for float and double input. Halves round up, so -0.5 gives 0.
 * Far or infinite values clamp to ±kMaxPixel, and NaN gives 0.
 */
#include "common/Units.h"

#include <gtest/gtest.h>

#include <limits>

using veldar::units::kMaxPixel;
using veldar::units::roundPixel;

TEST(Units, PixelPositionsRoundHalvesUpAndStopAtTheFarthestPixel)
{
    const struct
    {
        float in;
        int out;
    } cases[] = {
        {2.5f, 3},
        {-0.5f, 0},
        {-1.78957e11f, -int(kMaxPixel)}, // a damaged file's text position
        {std::numeric_limits<float>::infinity(), int(kMaxPixel)},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundPixel(c.in), c.out) << c.in;
        EXPECT_EQ(roundPixel(double(c.in)), c.out) << c.in;
    }
}
