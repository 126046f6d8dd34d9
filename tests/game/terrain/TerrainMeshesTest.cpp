/*
 * Builds terrain from a fixed two-layer noise stack and checks the meshes, layout constants and
 * texture weights against values worked out by hand or taken from a denser mesh. The fixture
 * shares one 33-sample shape between the cut face and height field tests, while the pieces test
 * builds a shape for each grid size. There the data runs from shape to full mesh to thinned
 * pieces, and each piece vertex is traced back to its grid sample, so that edges and rows can be
 * counted in grid indices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

#include "game/terrain/RidgedNoise.h"
#include "game/terrain/TerrainMeshes.h"
#include "game/terrain/TerrainPainter.h"
#include "game/terrain/TerrainShape.h"

namespace bw {
namespace {

// The fields run amplitude, frequency, octaves, algorithm, combine rule. In a list of two, the
// AVERAGE layer adds half its value.
std::vector<TerrainNoiseLayer> Hills() {
    return {{0.35f, 0.05f, 2, NoiseAlgoType::RIDGED, NoiseCombineType::ADDITION},
            {0.15f, 0.15f, 4, NoiseAlgoType::PERLIN, NoiseCombineType::AVERAGE}};
}

class TerrainMeshesTest : public ::testing::Test {
protected:
    // Has to stay above shape: members initialise in declaration order, and the initialiser of
    // shape reads noise.
    RidgedNoise noise{1};
    TerrainShape shape = BuildTerrainShape(Hills(), noise, 33, 2, 0);
};

// The face is wound clockwise in x/y, so each cross product is negative and half its negation is
// the triangle's area. Comparing the sum with the area under the profile catches gaps and overlaps
// that the winding check alone would let through.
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
    // Only the first 33 points of groundPath are the profile; the rest run back along y = 0 and do
    // not belong in this sum.
    for (int j = 0; j + 1 < 33; ++j)
        want += (shape.groundPath[j].y + shape.groundPath[j + 1].y) / 2 *
                (shape.groundPath[j + 1].x - shape.groundPath[j].x);
    EXPECT_NEAR(area, want, want * 1e-4);
    Vector3 size = m.bounds().size();
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        // uv is the position over the mesh size, over 10, so the 500-unit width spans 0 to 0.1 in
        // u.
        EXPECT_FLOAT_EQ(m.uv[i].x, m.vertices[i].x / size.x / 10);
        EXPECT_FLOAT_EQ(m.uv[i].y, m.vertices[i].y / size.y / 10);
    }
}

TEST_F(TerrainMeshesTest, HeightFieldMeshFollowsTheGridAndFacesUp) {
    const float spacing = TerrainLayout::RowSpacing;
    Mesh m = BuildHeightFieldMesh(shape, spacing);
    ASSERT_TRUE(m.IsValid());
    // Vertices exist for the whole grid, even in rows that no triangle uses, so row * 33 + column
    // stays a valid index.
    ASSERT_EQ(m.vertices.size(), 33u * 33u);
    // The rows held at 0 in front of the cut face are left out.
    EXPECT_EQ(m.triangles.size(), (32u - TerrainLayout::dropStart) * 32u * 6u);
    // Each drawn gap between rows holds 32 cells of two triangles, six indices a cell, and none
    // may reach back into the skipped rows.
    for (int index : m.triangles) ASSERT_GE(index, TerrainLayout::dropStart * 33);
    // Row 7, column 5 is index 236, at x = 500 / 32 * 5 = 78.125; the grid height is scaled by 600
    // to world units.
    EXPECT_EQ(m.vertices[7 * 33 + 5],
              Vector3(500.0f / 32 * 5, shape.Height(7, 5) * 600, spacing * 7));
    // The profile row sits at the depth of the line and the cut face's top edge.
    EXPECT_FLOAT_EQ(m.vertices[6 * 33].z, TerrainLayout::useZ);
    // Starts at the first drawn row, since earlier vertices belong to no triangle that could give
    // them a normal.
    for (size_t i = TerrainLayout::dropStart * 33; i < m.normals.size(); ++i)
        ASSERT_GT(m.normals[i].y, 0.0f) << i;
}

// The drawn pieces against the full grid: they cover the same ground, every sample they use is
// a grid sample with its uv and colour, no inside edge is left open (a sample on one row that
// the neighbouring row does not meet would open a crack), and far rows keep only every
// stride-th sample.
TEST(HeightFieldPieces, CoverTheFieldWithoutCracksAndThinOutWithDepth) {
    struct Case {
        const char* name;
        int r;
        HeightFieldDetail detail;
    };
    // With pieces 10 columns wide and a far stride of 4, the edges at columns 10 and 30 are no
    // multiples of the stride but must still be kept. Depths of 1e9 lie beyond the last row, which
    // leaves the stride at 1.
    const Case cases[] = {
        {"shipped grid and detail", TerrainLayout::Resolution, {}},
        // Bands inside a small grid, pieces whose edges fall between the far samples.
        {"small grid, odd piece edges", 33, {20.0f, 40.0f, 2, 4, 10}},
        {"strides that do not divide each other", 41, {15.0f, 35.0f, 3, 5, 7}},
        {"everything kept", 33, {1e9f, 1e9f, 2, 4, 32}},
    };
    const float spacing = TerrainLayout::RowSpacing;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RidgedNoise noise{1};
        TerrainShape shape = BuildTerrainShape(Hills(), noise, c.r, 2, 0);
        Mesh full = BuildHeightFieldMesh(shape, spacing);
        const int r = c.r;
        full.colors.resize(full.vertices.size());
        // Two samples share a colour only when their indices differ by a multiple of 7 * 11 * 13 =
        // 1001, so a colour copied from a neighbouring sample shows up.
        for (size_t i = 0; i < full.colors.size(); ++i)
            full.colors[i] = {(i % 7) / 7.0f, (i % 11) / 11.0f, (i % 13) / 13.0f, 1};
        // Looks samples up by exact float position, so the pieces must copy coordinates unchanged
        // rather than compute them again. Row and column give each sample its own z and x, which
        // keeps the keys unique.
        std::map<std::array<float, 3>, int> gridAt;
        for (size_t i = 0; i < full.vertices.size(); ++i)
            gridAt[{full.vertices[i].x, full.vertices[i].y, full.vertices[i].z}] =
                static_cast<int>(i);

        const std::vector<Mesh> pieces = BuildHeightFieldPieces(full, r, spacing, c.detail);
        ASSERT_FALSE(pieces.empty());
        // Counts how many triangles use each edge, over the pieces together, so that seams between
        // pieces are checked like edges inside one.
        std::map<std::pair<int, int>, int> edges;
        std::map<int, std::set<int>> columnsOfRow;
        std::vector<std::array<int, 3>> drawn;
        double area = 0;
        for (const Mesh& m : pieces) {
            ASSERT_TRUE(m.IsValid());
            ASSERT_EQ(m.uv.size(), m.vertices.size());
            ASSERT_EQ(m.colors.size(), m.vertices.size());
            // Recomputing the bounds on a copy shows whether the piece came with bounds that fit
            // its own vertices.
            Mesh boxed = m;
            boxed.RecalculateBounds();
            EXPECT_EQ(m.bounds(), boxed.bounds());
            std::vector<int> grid(m.vertices.size());
            for (size_t i = 0; i < m.vertices.size(); ++i) {
                auto it = gridAt.find({m.vertices[i].x, m.vertices[i].y, m.vertices[i].z});
                ASSERT_NE(it, gridAt.end()) << "a piece sample off the grid";
                grid[i] = it->second;
                EXPECT_EQ(m.uv[i], full.uv[grid[i]]);
                EXPECT_EQ(m.colors[i], full.colors[grid[i]]);
                // A sample on a seam turns up in more than one piece; the set counts it once.
                columnsOfRow[grid[i] / r].insert(grid[i] % r);
            }
            for (size_t t = 0; t < m.triangles.size(); t += 3) {
                std::array<int, 3> g{grid[m.triangles[t]], grid[m.triangles[t + 1]],
                                     grid[m.triangles[t + 2]]};
                const Vector3 a = full.vertices[g[0]], b = full.vertices[g[1]],
                              d = full.vertices[g[2]];
                // Seen from above, wound the way the grid's own triangles are (facing up).
                const double cross =
                    double(b.x - a.x) * (d.z - a.z) - double(b.z - a.z) * (d.x - a.x);
                ASSERT_LT(cross, 0) << "a triangle faces down or has no area";
                area -= cross / 2;
                // Neighbouring triangles walk their common edge in opposite directions, so the
                // smaller index goes first to give both the same key.
                for (int e = 0; e < 3; ++e) {
                    int p = g[e], q = g[(e + 1) % 3];
                    ++edges[{std::min(p, q), std::max(p, q)}];
                }
                // Puts the smallest index first without changing the winding: (9, 4, 7) becomes
                // (4, 7, 9). Equal triangles then compare equal whichever corner they started
                // from.
                std::rotate(g.begin(), std::min_element(g.begin(), g.end()), g.end());
                drawn.push_back(g);
            }
        }
        const int firstRow = TerrainLayout::dropStart;
        // The drawn ground is 500 wide and starts at firstRow, not at row 0. A hole lowers the
        // summed area and an overlap raises it.
        const double want = 500.0 * spacing * (r - 1 - firstRow);
        EXPECT_NEAR(area, want, want * 1e-4);
        auto onBorder = [&](int p, int q) {
            const int kp = p / r, kq = q / r, jp = p % r, jq = q % r;
            return (jp == 0 && jq == 0) || (jp == r - 1 && jq == r - 1) ||
                   (kp == firstRow && kq == firstRow) || (kp == r - 1 && kq == r - 1);
        };
        // Two uses close an edge and one leaves it open, which is right only on the outer border.
        // Where one side has an extra sample, its two short edges and the other side's long edge
        // each have a single use.
        for (const auto& [edge, uses] : edges) {
            ASSERT_LE(uses, 2);
            if (uses == 1) {
                ASSERT_TRUE(onBorder(edge.first, edge.second))
                    << "an open edge inside the field between samples " << edge.first << " and "
                    << edge.second;
            }
        }
        // The rows drawn and their samples.
        auto pieceEdge = [&](int j) { return j % c.detail.pieceColumns == 0 || j == r - 1; };
        int lastRow = -1;
        for (const auto& [k, cols] : columnsOfRow) {
            // Depth counts from the profile row, so rows in front of it get a negative depth.
            const float depth = spacing * static_cast<float>(k - TerrainLayout::levelStart);
            const int stride = c.detail.StrideAt(depth);
            // The stride at the previous row decides the step to this one. The last row is exempt
            // because it is kept even when the step to it comes out short.
            if (lastRow >= 0 && k != r - 1) {
                const float lastDepth =
                    spacing * static_cast<float>(lastRow - TerrainLayout::levelStart);
                EXPECT_EQ(k - lastRow, c.detail.StrideAt(lastDepth)) << "row " << k;
            }
            lastRow = k;
            if (stride == 1) {
                EXPECT_EQ(cols.size(), static_cast<size_t>(r)) << "row " << k;
            }
            for (int j : cols) {
                // Piece edges are allowed in thinned rows because pieces must meet there even
                // where the stride would skip the column.
                EXPECT_TRUE(j % stride == 0 || pieceEdge(j)) << "row " << k << " column " << j;
            }
        }
        EXPECT_EQ(columnsOfRow.begin()->first, firstRow);
        EXPECT_EQ(columnsOfRow.rbegin()->first, r - 1);
        // Only the case with nothing thinned gets here.
        if (c.detail.nearDepth > 1e8f) {
            // Nothing thinned: exactly the grid's triangles, split along the same diagonals.
            std::vector<std::array<int, 3>> grid;
            for (size_t t = 0; t < full.triangles.size(); t += 3) {
                std::array<int, 3> g{full.triangles[t], full.triangles[t + 1],
                                     full.triangles[t + 2]};
                std::rotate(g.begin(), std::min_element(g.begin(), g.end()), g.end());
                grid.push_back(g);
            }
            std::sort(grid.begin(), grid.end());
            std::sort(drawn.begin(), drawn.end());
            EXPECT_EQ(drawn, grid);
        } else {
            // Both sides count indices: at least a third of the full grid's must be gone.
            EXPECT_LT(drawn.size() * 3, full.triangles.size() * 2 / 3) << "too little thinned";
        }
    }
}

// The row spacing has to fit both constants: levelStart rows reach the line exactly, while
// dropStart rows need only come within 0.2 of the cut face's bottom edge.
TEST(TerrainLayout, ShippedDepthPutsTheProfileRowOnTheLine) {
    EXPECT_FLOAT_EQ(TerrainLayout::RowSpacing * TerrainLayout::levelStart, TerrainLayout::useZ);
    EXPECT_NEAR(TerrainLayout::RowSpacing * TerrainLayout::dropStart, TerrainLayout::edgeBottomZ,
                0.2f);
    EXPECT_GT(TerrainLayout::Depth, 490.0f);
}

// Weight 0 belongs to the slope texture and weights 1 to 3 to the height textures. Slope blends in
// between 40 and 60 degrees, so 50 gives (50 - 40) / 20 = 0.5 and leaves the other half to the
// height textures.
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
        // Weights that did not add up to 1 would brighten or darken the blended colour.
        EXPECT_NEAR(sum, 1.0f, 1e-6f);
    }
}

TEST(TerrainPainter, SlopeComesFromTheGridInWorldUnits) {
    // A ramp rising one grid value (600 units) over the 500-unit width: atan(600 / 500) ≈ 50°.
    TerrainShape s;
    s.resolution = 3;
    // The three rows are alike, so the slope runs along x only and the row spacing of 10 passed
    // below does not affect it.
    s.heights = {0, 0.5f, 1, 0, 0.5f, 1, 0, 0.5f, 1};
    TerrainPainter p;
    auto w = p.Weights(s, 10.0f);
    ASSERT_EQ(w.size(), 9u);
    // (50.19 - 40) / 20 is about 0.51 in each cell, border cells included.
    for (auto& cell : w) EXPECT_NEAR(cell[0], (50.19f - 40.0f) / 20.0f, 0.01f);
    // Each colour is the sum of the four texture colours times their weights: half green plus half
    // blue gives (0, 0.5, 0.5).
    auto colors =
        TerrainPainter::Colors({{1, 0, 0, 0}, {0, 0.5f, 0.5f, 0}},
                               {Color{1, 0, 0}, Color{0, 1, 0}, Color{0, 0, 1}, Color{1, 1, 1}});
    EXPECT_EQ(colors[0], Color(1, 0, 0, 1));
    EXPECT_EQ(colors[1], Color(0, 0.5f, 0.5f, 1));
}

}  // namespace
}  // namespace bw
