// Pixel access and bilinear sampling of CPU pictures.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Image.h"

namespace bw {
namespace {

// The default tolerance is one step of an 8-bit channel, which leaves room for rounding.
void ExpectColor(Color a, Color b, float tol = 1.f / 255) {
    EXPECT_NEAR(a.r, b.r, tol);
    EXPECT_NEAR(a.g, b.g, tol);
    EXPECT_NEAR(a.b, b.b, tol);
    EXPECT_NEAR(a.a, b.a, tol);
}

// 2 × 2: black, red on the bottom row; green, white on the top row.
class Bilinear : public ::testing::Test {
protected:
    Bilinear() : img(2, 2) {
        img.SetPixel(0, 0, Color::black());
        img.SetPixel(1, 0, {1, 0, 0, 1});
        img.SetPixel(0, 1, {0, 1, 0, 1});
        img.SetPixel(1, 1, Color::white());
    }
    Image img;
};

// With two pixels per side the centres lie at 0.25 and 0.75. Sampling there gives one pixel the
// full weight and its neighbours none.
TEST_F(Bilinear, PixelCentresGiveExactPixels) {
    ExpectColor(img.GetPixelBilinear(0.25f, 0.25f), Color::black());
    ExpectColor(img.GetPixelBilinear(0.75f, 0.25f), {1, 0, 0, 1});
    ExpectColor(img.GetPixelBilinear(0.25f, 0.75f), {0, 1, 0, 1});
    ExpectColor(img.GetPixelBilinear(0.75f, 0.75f), Color::white());
}

TEST_F(Bilinear, BetweenCentresBlends) {
    ExpectColor(img.GetPixelBilinear(0.5f, 0.25f), {0.5f, 0, 0, 1});
    // At the middle all four pixels weigh a quarter. Red comes from the red and white ones, 0.5,
    // green likewise from green and white, and blue from white alone, 0.25.
    ExpectColor(img.GetPixelBilinear(0.5f, 0.5f), {0.5f, 0.5f, 0.25f, 1});
}

TEST_F(Bilinear, EdgesClampOrRepeat) {
    struct Case {
        float u, v;
        WrapMode wrap;
        Color want;
    } cases[] = {
        // Clamp: the outer half pixel and beyond read the edge pixel alone.
        {0.f, 0.f, WrapMode::Clamp, Color::black()},
        {1.f, 1.f, WrapMode::Clamp, Color::white()},
        {-3.f, 0.25f, WrapMode::Clamp, Color::black()},
        {5.f, 0.25f, WrapMode::Clamp, {1, 0, 0, 1}},
        // Repeat: the edge blends with the opposite side.
        {0.f, 0.25f, WrapMode::Repeat, {0.5f, 0, 0, 1}},
        {1.25f, 0.25f, WrapMode::Repeat, Color::black()},
    };
    // With Repeat, u 0 lies midway between the last pixel, red, and the first, black, which gives
    // half red; u 1.25 wraps to 0.25, the centre of the black one.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.u << "," << c.v);
        ExpectColor(img.GetPixelBilinear(c.u, c.v, c.wrap), c.want);
    }
}

TEST_F(Bilinear, NonFiniteOrEmptyIsClear) {
    // NaN has no place in the picture and an empty image has no pixel to read, so both give clear
    // instead of an edge pixel.
    EXPECT_EQ(img.GetPixelBilinear(NAN, 0.5f), Color::clear());
    EXPECT_EQ(Image().GetPixelBilinear(0.5f, 0.5f), Color::clear());
}

TEST(ImageResize, SameSizeIsIdentityAndHalfAverages) {
    Image src(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) src.SetPixel(x, y, x % 2 ? Color::white() : Color::black());
    // The same size must return equal pixels, so this comparison has no tolerance.
    EXPECT_EQ(src.Resized(4, 2), src);
    Image half = src.Resized(2, 1);
    ASSERT_EQ(half.width(), 2);
    ASSERT_EQ(half.height(), 1);
    // Each new pixel covers a 2 by 2 block with one black and one white column, so it averages to
    // 0.5.
    ExpectColor(half.GetPixel(0, 0), {0.5f, 0.5f, 0.5f, 1}, 2.f / 255);
}

TEST(ImageFlip, SwapsRows) {
    // An odd height leaves a middle row without a partner; the outer rows 0 and 2 change places.
    Image img(1, 3);
    img.SetPixel(0, 0, Color::black());
    img.SetPixel(0, 2, Color::white());
    img.FlipVertical();
    EXPECT_EQ(img.GetPixel(0, 0), Color::white());
    EXPECT_EQ(img.GetPixel(0, 2), Color::black());
}

}  // namespace
}  // namespace bw
