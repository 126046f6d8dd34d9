// Normals and bounds of meshes built at run time.
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

namespace bw {
namespace {

void ExpectVec(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(Mesh, NormalsAreAreaWeightedAndUnit) {
    Mesh m;
    // A shared edge between a big triangle facing -z and a small one facing +x.
    m.vertices = {{0, 0, 0}, {0, 1, 0}, {4, 0, 0}, {0, 0, 0.1f}};
    m.triangles = {0, 1, 2, 0, 1, 3};
    m.RecalculateNormals();
    ASSERT_EQ(m.normals.size(), 4u);
    ExpectVec(m.normals[2], {0, 0, -1});
    // Vertices 0 and 1 are on both faces; the big face dominates but both count.
    EXPECT_NEAR(m.normals[0].magnitude(), 1, 1e-5f);
    EXPECT_LT(m.normals[0].z, -0.9f);
    EXPECT_GT(m.normals[0].x, 0.f);
    ExpectVec(m.normals[3], {1, 0, 0});
}

TEST(Mesh, UnusedVerticesAndBadIndicesAreSafe) {
    Mesh m;
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}};
    m.triangles = {0, 1, 2, 0, 1, 9};
    EXPECT_FALSE(m.IsValid());
    m.RecalculateNormals();
    ExpectVec(m.normals[3], {0, 0, -1});
    ExpectVec(m.normals[0], {0, 0, 1});
}

TEST(Mesh, BoundsCoverEveryVertex) {
    Mesh m;
    m.RecalculateBounds();
    EXPECT_EQ(m.bounds(), Bounds{});
    m.vertices = {{-1, 2, 0}, {3, -4, 1}, {0, 0, -1}};
    m.RecalculateBounds();
    ExpectVec(m.bounds().min(), {-1, -4, -1});
    ExpectVec(m.bounds().max(), {3, 2, 1});
    ExpectVec(m.bounds().center, {1, -1, 0});
}

TEST(Mesh, QuadFacesTheCamera) {
    Mesh q = Mesh::Quad(2, 4);
    EXPECT_TRUE(q.IsValid());
    for (auto& n : q.normals) ExpectVec(n, {0, 0, -1});
    ExpectVec(q.bounds().extents, {1, 2, 0});
}

}  // namespace
}  // namespace bw
