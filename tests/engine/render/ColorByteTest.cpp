// Colour channels become bytes by rounding to the nearest step, clamped, NaN as black.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/DrawList.h"

namespace bw {
namespace {

TEST(ColorByte, RoundsToNearestAndClamps) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float in;
        int want;
    } cases[] = {{0.f, 0},
                 {1.f, 255},
                 {0.5f, 128},
                 {1.f / 255, 1},
                 {0.2f, 51},
                 {-0.3f, 0},
                 {7.f, 255},
                 {0.998f, 254},
                 {0.999f, 255},
                 {nan, 0},
                 {std::numeric_limits<float>::infinity(), 255},
                 {-std::numeric_limits<float>::infinity(), 0}};
    for (const auto& c : cases) EXPECT_EQ(ColorByte(c.in), c.want) << "channel " << c.in;
    // Every byte value survives the trip through a float channel.
    for (int b = 0; b < 256; ++b) EXPECT_EQ(ColorByte(b / 255.f), b);
}

}  // namespace
}  // namespace bw
