#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "game/terrain/OpeningView.h"
#include "game/terrain/RidgedNoise.h"
#include "game/terrain/TerrainBackdrop.h"
#include "game/terrain/TerrainShape.h"

namespace bw {
namespace {

using Profile = std::function<std::optional<float>(float)>;

struct FindCase {
    const char* name;
    Profile height;
    float waterLevel;
    std::optional<float> expectX;  // nullopt: nothing found
    float tolerance;
};

class OpeningViewFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(OpeningViewFind, PicksTheGentleDryStretchNearestTheOrigin) {
    const FindCase& c = GetParam();
    auto view = OpeningView::Find(c.height, -200, 200, 0, c.waterLevel);
    if (!c.expectX) {
        EXPECT_FALSE(view.has_value());
        return;
    }
    ASSERT_TRUE(view.has_value());
    EXPECT_NEAR(view->x, *c.expectX, c.tolerance);
    EXPECT_NEAR(view->ground, *c.height(view->x), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, OpeningViewFind,
    ::testing::Values(
        // Flat everywhere: the stretch closest to the origin.
        FindCase{"flat", [](float) { return 10.0f; }, -1e9f, 0.0f, 0.5f},
        // A steep slope everywhere except a plateau at 100..150: the plateau, though farther.
        FindCase{"plateau",
                 [](float x) -> std::optional<float> {
                     if (x >= 100 && x <= 150) return 80.0f;
                     return x < 100 ? 80.0f - (100 - x) * 0.8f : 80.0f - (x - 150) * 0.8f;
                 },
                 -1e9f, 125.0f, 12.0f},
        // Gentle ground under water at the origin, dry gentle ground at -120 and beyond.
        FindCase{"dry", [](float x) { return x < -100 ? 50.0f : 20.0f; }, 30.0f, -100.0f - 14.0f,
                 1.0f},
        // No dry ground at all.
        FindCase{"drowned", [](float) { return 5.0f; }, 30.0f, std::nullopt, 0},
        // Off the landscape everywhere.
        FindCase{"nothing", [](float) { return std::optional<float>{}; }, -1e9f, std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OpeningView, TheGroundLineSitsAThirdUpTheView) {
    OpeningView v{0, 40, 0};
    const float half = 9;
    float y = v.CameraY(half);
    EXPECT_NEAR((v.ground - (y - half)) / (2 * half), 1.0f / 3.0f, 1e-5f);
}

TEST(TerrainBackdrop, KeepsTheGroundAndLowersTheLandBehindIt) {
    RidgedNoise noise{1};
    std::vector<TerrainNoiseLayer> layers = {
        {0.45f, 0.05f, 4, NoiseAlgoType::RIDGED, NoiseCombineType::ADDITION},
        {0.2f, 0.11f, 4, NoiseAlgoType::PERLIN, NoiseCombineType::AVERAGE}};
    const int r = 33;
    const float spacing = 10.0f;
    TerrainShape raw = BuildTerrainShape(layers, noise, r, 2, 0);
    TerrainShape s = raw;
    TerrainBackdrop::Apply(s, spacing);
    for (int j = 0; j < r; ++j) {
        // The ground, its shelf and the rows in front are untouched.
        for (int k = 0; k <= TerrainLayout::levelStart; ++k)
            EXPECT_EQ(s.Height(k, j), raw.Height(k, j)) << k << "," << j;
        const float profile = raw.groundPath[j].y / TerrainLayout::Height;
        for (int k = TerrainLayout::levelStart + 1; k < r; ++k) {
            const float depth = spacing * (k - TerrainLayout::levelStart);
            const float keep = TerrainBackdrop::ReliefKept(depth);
            const float above = std::max(raw.Height(k, j) - profile, 0.0f);
            // Never higher above the ground line than the kept share of its own relief.
            EXPECT_LE(s.Height(k, j) - profile, above * keep + 1e-5f) << k << "," << j;
            EXPECT_GE(s.Height(k, j), 0.0f);
        }
    }
    EXPECT_LT(TerrainBackdrop::ReliefKept(100), 0.2f);
    EXPECT_FLOAT_EQ(TerrainBackdrop::Sink(1000), TerrainBackdrop::kMaxSink);
}

}  // namespace
}  // namespace bw
