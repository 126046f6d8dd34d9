#include "game/terrain/TerrainMeshes.h"

#include <algorithm>

#include "engine/math/Triangulator.h"
#include "game/terrain/TerrainShape.h"

namespace bw {

Mesh BuildEdgeMesh(const std::vector<Vector3>& edgePoints) {
    Mesh m;
    std::vector<Vector2> outline(edgePoints.size());
    for (size_t i = 0; i < edgePoints.size(); ++i) outline[i] = {edgePoints[i].x, edgePoints[i].y};
    std::vector<int> tris = Triangulator::Triangulate(outline);
    // The triangulator winds counter-clockwise; the camera looks along +z and sees clockwise faces.
    for (size_t t = 0; t + 2 < tris.size(); t += 3) std::swap(tris[t + 1], tris[t + 2]);
    m.vertices = edgePoints;
    m.triangles = std::move(tris);
    m.RecalculateNormals();
    m.RecalculateBounds();
    Vector3 size = m.bounds().size();
    m.uv.resize(m.vertices.size());
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        float u = size.x > 0 ? m.vertices[i].x / size.x : 0.0f;
        float v = size.y > 0 ? m.vertices[i].y / size.y : 0.0f;
        m.uv[i] = Vector2{u, v} / 10.0f;
    }
    m.MarkChanged();
    return m;
}

Mesh BuildHeightFieldMesh(const TerrainShape& shape, float rowSpacing) {
    Mesh m;
    const int r = shape.resolution;
    if (r < 2) return m;
    const float step = TerrainLayout::Width / static_cast<float>(r - 1);
    m.vertices.reserve(static_cast<size_t>(r) * r);
    m.uv.reserve(static_cast<size_t>(r) * r);
    for (int k = 0; k < r; ++k) {
        for (int j = 0; j < r; ++j) {
            Vector3 p{step * j, shape.Height(k, j) * TerrainLayout::Height, rowSpacing * k};
            m.vertices.push_back(p);
            // Height joins the depth so slopes facing the camera are not smeared: uvs run about
            // 0..1 over a chunk's width.
            m.uv.push_back(Vector2{p.x, p.z + p.y} / TerrainLayout::Width);
        }
    }
    // The rows held at 0 in front of the profile are not drawn: their drop would stand in
    // front of the cut face, which is what shows the ground's cross-section.
    const int firstRow = std::clamp(TerrainLayout::dropStart, 0, r - 2);
    m.triangles.reserve(static_cast<size_t>(r - 1 - firstRow) * (r - 1) * 6);
    for (int k = firstRow; k + 1 < r; ++k) {
        for (int j = 0; j + 1 < r; ++j) {
            int a = k * r + j, b = a + 1, c = a + r, d = c + 1;
            // Split along the same diagonal as the height-field collider, (x0, z0)–(x1, z1), so
            // what is drawn is what rays and scenery meet; wound so the normals point up.
            m.triangles.insert(m.triangles.end(), {a, c, d, a, d, b});
        }
    }
    m.RecalculateNormals();
    m.RecalculateBounds();
    m.MarkChanged();
    return m;
}

}  // namespace bw
