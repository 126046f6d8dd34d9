#include "game/terrain/TerrainMeshes.h"

#include <algorithm>
#include <map>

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

std::vector<Mesh> BuildHeightFieldPieces(const Mesh& field, int r, float rowSpacing,
                                         const HeightFieldDetail& detail) {
    std::vector<Mesh> pieces;
    if (r < 2 || field.vertices.size() != static_cast<size_t>(r) * r) return pieces;
    const bool hasUv = field.uv.size() == field.vertices.size();
    const bool hasColor = field.colors.size() == field.vertices.size();
    auto strideAt = [&](int k) {
        const float depth = rowSpacing * static_cast<float>(k - TerrainLayout::levelStart);
        return std::max(detail.StrideAt(depth), 1);
    };
    // The drawn rows, from the first drawn one to the last grid row, and each one's spacing.
    struct Row {
        int k, stride;
    };
    std::vector<Row> rows;
    for (int k = std::clamp(TerrainLayout::dropStart, 0, r - 2);;) {
        rows.push_back({k, strideAt(k)});
        if (k == r - 1) break;
        k = std::min(k + strideAt(k), r - 1);
    }
    // The columns a row draws between two piece edges: both edges and every stride-th between.
    auto columns = [](int stride, int j0, int j1) {
        std::vector<int> c{j0};
        for (int j = (j0 / stride + 1) * stride; j < j1; j += stride) c.push_back(j);
        c.push_back(j1);
        return c;
    };
    const int perPiece = std::max(detail.pieceColumns, 1);
    for (int j0 = 0; j0 < r - 1; j0 += perPiece) {
        const int j1 = std::min(j0 + perPiece, r - 1);
        // One piece per band; a strip between two rows belongs to the band of its far row.
        std::map<int, Mesh> bands;
        std::map<int, std::vector<int>> local;  // grid index -> piece vertex, per band
        for (size_t i = 0; i + 1 < rows.size(); ++i) {
            const Row lo = rows[i], hi = rows[i + 1];
            Mesh& m = bands[hi.stride];
            std::vector<int>& at = local[hi.stride];
            if (at.empty()) at.assign(static_cast<size_t>(r) * r, -1);
            auto vertex = [&](int k, int j) {
                const size_t g = static_cast<size_t>(k) * r + j;
                if (at[g] < 0) {
                    at[g] = static_cast<int>(m.vertices.size());
                    m.vertices.push_back(field.vertices[g]);
                    if (hasUv) m.uv.push_back(field.uv[g]);
                    if (hasColor) m.colors.push_back(field.colors[g]);
                }
                return at[g];
            };
            const std::vector<int> L = columns(lo.stride, j0, j1), U = columns(hi.stride, j0, j1);
            // Walk both rows left to right, always closing the triangle whose new sample lies
            // nearer; at equal columns the far row goes first, which gives the collider's
            // diagonal where the spacings agree. Wound so the normals point up.
            size_t a = 0, b = 0;
            while (a + 1 < L.size() || b + 1 < U.size()) {
                const int l = vertex(lo.k, L[a]), u = vertex(hi.k, U[b]);
                if (b + 1 < U.size() && (a + 1 == L.size() || U[b + 1] <= L[a + 1])) {
                    m.triangles.insert(m.triangles.end(), {l, u, vertex(hi.k, U[b + 1])});
                    ++b;
                } else {
                    m.triangles.insert(m.triangles.end(), {l, u, vertex(lo.k, L[a + 1])});
                    ++a;
                }
            }
        }
        for (auto& [stride, m] : bands) {
            m.RecalculateBounds();
            m.MarkChanged();
            pieces.push_back(std::move(m));
        }
    }
    return pieces;
}

}  // namespace bw
