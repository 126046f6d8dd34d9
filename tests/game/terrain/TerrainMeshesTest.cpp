#include <gtest/gtest.h>

#include "game/terrain/RidgedNoise.h"
#include "game/terrain/TerrainMeshes.h"
#include "game/terrain/TerrainPainter.h"
#include "game/terrain/TerrainShape.h"

namespace bw {
namespace {

std::vector<TerrainNoiseLayer> Hills() {
    return {{0.35f, 0.05f, 2, NoiseAlgoType::RIDGED, NoiseCombineType::ADDITION},
            {0.15f, 0.15f, 4, NoiseAlgoType::PERLIN, NoiseCombineType::AVERAGE}};
}

class TerrainMeshesTest : public ::testing::Test {
protected:
    RidgedNoise noise{1};
    TerrainShape shape = BuildTerrainShape(Hills(), noise, 33, 2, 0);
};

TEST_F(TerrainMeshesTest, CutFaceCoversTheOutlineAndFacesTheCamera) {
    Mesh m = BuildEdgeMesh(shape.edgePoints);
    ASSERT_TRUE(m.IsValid());
    EXPECT_EQ(m.vertices, shape.edgePoints);
    double area = 0;
    for (size_t t = 0; t < m.triangles.size(); t += 3) {
        Vector3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]],
                c = m.vertices[m.triangles[t + 2]];
        double cross = double(b.x - a.x) * (c.y - a.y) - double(b.y - a.y) * (c.x - a.x);
        EXPECT_LT(cross, 0) << "triangle " << t / 3 << " faces away from the camera";
        area -= cross / 2;
    }
    double want = 0;  // area under the profile, by trapezoids
    for (int j = 0; j + 1 < 33; ++j)
        want += (shape.groundPath[j].y + shape.groundPath[j + 1].y) / 2 *
                (shape.groundPath[j + 1].x - shape.groundPath[j].x);
    EXPECT_NEAR(area, want, want * 1e-4);
    Vector3 size = m.bounds().size();
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        EXPECT_FLOAT_EQ(m.uv[i].x, m.vertices[i].x / size.x / 10);
        EXPECT_FLOAT_EQ(m.uv[i].y, m.vertices[i].y / size.y / 10);
    }
}

TEST_F(TerrainMeshesTest, HeightFieldMeshFollowsTheGridAndFacesUp) {
    const float spacing = TerrainLayout::RowSpacing;
    Mesh m = BuildHeightFieldMesh(shape, spacing);
    ASSERT_TRUE(m.IsValid());
    ASSERT_EQ(m.vertices.size(), 33u * 33u);
    // The rows held at 0 in front of the cut face are left out.
    EXPECT_EQ(m.triangles.size(), (32u - TerrainLayout::dropStart) * 32u * 6u);
    for (int index : m.triangles) ASSERT_GE(index, TerrainLayout::dropStart * 33);
    EXPECT_EQ(m.vertices[7 * 33 + 5],
              Vector3(500.0f / 32 * 5, shape.Height(7, 5) * 600, spacing * 7));
    // The profile row sits at the depth of the line and the cut face's top edge.
    EXPECT_FLOAT_EQ(m.vertices[6 * 33].z, TerrainLayout::useZ);
    for (size_t i = TerrainLayout::dropStart * 33; i < m.normals.size(); ++i)
        ASSERT_GT(m.normals[i].y, 0.0f) << i;
}

TEST(TerrainLayout, ShippedDepthPutsTheProfileRowOnTheLine) {
    EXPECT_FLOAT_EQ(TerrainLayout::RowSpacing * TerrainLayout::levelStart, TerrainLayout::useZ);
    EXPECT_NEAR(TerrainLayout::RowSpacing * TerrainLayout::dropStart, TerrainLayout::edgeBottomZ,
                0.2f);
    EXPECT_GT(TerrainLayout::Depth, 490.0f);
}

TEST(TerrainPainter, SlopeAndHeightStopsPickTheTextures) {
    TerrainPainter p;
    struct Case {
        float slope, height;
        std::array<float, 4> want;
    };
    const Case cases[] = {
        {0, 0.05f, {0, 1, 0, 0}},       // low and flat: first height texture
        {0, 0.2f, {0, 0.5f, 0.5f, 0}},  // half way between the first two height stops
        {0, 0.4f, {0, 0, 1, 0}},         {0, 0.631f, {0, 0, 0.5f, 0.5f}}, {0, 0.9f, {0, 0, 0, 1}},
        {50, 0.05f, {0.5f, 0.5f, 0, 0}},  // half way between the slope stops
        {70, 0.9f, {1, 0, 0, 0}},         // a cliff is a cliff at any height
    };
    for (const Case& c : cases) {
        std::array<float, 4> w = p.CellWeights(c.slope, c.height);
        float sum = 0;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(w[i], c.want[i], 1e-3f) << c.slope << " " << c.height << " texture " << i;
            sum += w[i];
        }
        EXPECT_NEAR(sum, 1.0f, 1e-6f);
    }
}

TEST(TerrainPainter, SlopeComesFromTheGridInWorldUnits) {
    // A ramp rising one grid value (600 units) over the 500-unit width: atan(600 / 500) ≈ 50°.
    TerrainShape s;
    s.resolution = 3;
    s.heights = {0, 0.5f, 1, 0, 0.5f, 1, 0, 0.5f, 1};
    TerrainPainter p;
    auto w = p.Weights(s, 10.0f);
    ASSERT_EQ(w.size(), 9u);
    for (auto& cell : w) EXPECT_NEAR(cell[0], (50.19f - 40.0f) / 20.0f, 0.01f);
    auto colors =
        TerrainPainter::Colors({{1, 0, 0, 0}, {0, 0.5f, 0.5f, 0}},
                               {Color{1, 0, 0}, Color{0, 1, 0}, Color{0, 0, 1}, Color{1, 1, 1}});
    EXPECT_EQ(colors[0], Color(1, 0, 0, 1));
    EXPECT_EQ(colors[1], Color(0, 0.5f, 0.5f, 1));
}

}  // namespace
}  // namespace bw
