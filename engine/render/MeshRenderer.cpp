/*
 * Draws a mesh by transforming it to world space once and appending the kept result on later
 * frames. Gather computes the matrix, tests the world box against the view, and either drops the
 * kept geometry or goes on to CollectThrough, which rebuilds it when the matrix or a source array
 * differs. The box has a cheaper key of its own, so a mesh out of view is not compared array by
 * array.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cstring>

#include "engine/platform/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Object.h"

namespace bw {

Mesh* MeshRenderer::drawnMesh() const {
    if (mesh) return mesh.get();
    auto* f = object()->GetComponent<MeshFilter>();
    return f ? f->mesh.get() : nullptr;
}

namespace {

// Compares bits, not values: 0 against -0 counts as a change and merely costs a rebuild. The empty
// test keeps a null data() away from memcmp.
template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

// The cheap tests come first, so the arrays are read only for the same mesh under the same matrix.
// Normals are not compared because the built vertices do not use them.
bool MeshRenderer::BuiltFrom(const Mesh& m, const Matrix4x4& toWorld) const {
    const Built& b = built_;
    return b.valid && b.mesh == &m && std::memcmp(&b.toWorld, &toWorld, sizeof toWorld) == 0 &&
           SameBits(b.source.vertices, m.vertices) && SameBits(b.source.triangles, m.triangles) &&
           SameBits(b.source.uv, m.uv) && SameBits(b.source.colors, m.colors);
}

void MeshRenderer::Collect(DrawList& out) {
    if (Mesh* m = drawnMesh()) CollectThrough(out, *m, transform().localToWorldMatrix());
}

void MeshRenderer::CollectThrough(DrawList& out, Mesh& mesh, const Matrix4x4& M) {
    Mesh* m = &mesh;
    if (m->triangles.empty()) return;
    if (!BuiltFrom(*m, M)) {
        // Cleared before the validity check, so a mesh that has turned bad leaves no old build
        // marked as current and is checked again on the next draw.
        built_.valid = false;
        if (!m->IsValid()) {
            // A broken mesh would read past its arrays; skip it, and say so once.
            if (!warned_)
                Log::Line("Mesh of " + object()->name +
                          " has triangle indices out of range; not drawn");
            warned_ = true;
            return;
        }
        Built& b = built_;
        // An array whose length differs from the vertex count is ignored whole: 4 vertices with 3
        // colours are drawn white.
        const bool hasUv = m->uv.size() == m->vertices.size();
        const bool hasColor = m->colors.size() == m->vertices.size();
        b.minAlpha = 1;
        if (hasColor)
            for (const Color& c : m->colors) b.minAlpha = std::min(b.minAlpha, c.a);
        b.vertices.clear();
        b.indices.clear();
        auto w = DrawList::Writer::Into(b.vertices, b.indices);
        for (size_t i = 0; i < m->vertices.size(); ++i)
            w.Add(M.MultiplyPoint3x4(m->vertices[i]), hasUv ? m->uv[i] : Vector2{},
                  hasColor ? m->colors[i] : Color::white());
        for (size_t i = 0; i < m->triangles.size(); i += 3)
            w.Triangle(m->triangles[i], m->triangles[i + 1], m->triangles[i + 2]);
        b.mesh = m;
        b.toWorld = M;
        b.source.vertices = m->vertices;
        b.source.triangles = m->triangles;
        b.source.uv = m->uv;
        b.source.colors = m->colors;
        // Set last, when the geometry and the copy of its source agree.
        b.valid = true;
        // Whatever changed, the box is measured from what is drawn now.
        box_.Measure(m->vertices);
        // The key must be stored too; otherwise BoundsThrough could see a mismatch and measure the
        // same vertices again.
        boxKey_ = KeyOf(*m);
    }
    const Material& mat = drawMaterial();
    auto w = out.Begin(&mat, NeedsBlend(mat, built_.minAlpha), M.at(2, 3));
    w.Append(built_.vertices, built_.indices);
}

}  // namespace bw

namespace bw {

bool MeshRenderer::WorldBounds(Vector3& mn, Vector3& mx) const {
    const Mesh* m = drawnMesh();
    return m && BoundsThrough(*m, transform().localToWorldMatrix(), mn, mx);
}

bool MeshRenderer::BoundsThrough(const Mesh& m, const Matrix4x4& toWorld, Vector3& mn,
                                 Vector3& mx) const {
    // A failed measurement leaves box_.valid false, so an empty mesh is tried again at each call.
    // Returning false makes Gather draw without a view test.
    if (const BoxKey key = KeyOf(m); !box_.valid || !(boxKey_ == key)) {
        boxKey_ = key;
        if (!box_.Measure(m.vertices)) return false;
    }
    box_.World(toWorld, 0, mn, mx);
    return true;
}

bool MeshRenderer::Gather(DrawList& out, const ViewTest& view) {
    Mesh* m = drawnMesh();
    if (!m) return true;  // nothing to draw, and nothing to leave out
    // Once per frame: the same matrix places the box and, when in view, the triangles.
    const Matrix4x4 M = transform().localToWorldMatrix();
    if (Vector3 mn, mx; BoundsThrough(*m, M, mn, mx) && view.Outside(mn, mx)) {
        LeftOut();
        return false;
    }
    CollectThrough(out, *m, M);
    return true;
}

void MeshRenderer::LeftOut() {
    // Assigning a fresh Built gives the memory back, which clear() would not. Capacity is tested
    // as well because a build can be invalid and still hold storage. Coming back into view costs
    // one full rebuild.
    if (built_.valid || built_.vertices.capacity() > 0) built_ = {};
}

size_t MeshRenderer::keptBytes() const {
    const Built& b = built_;
    return b.vertices.capacity() * sizeof(Vertex) + b.indices.capacity() * sizeof(uint32_t) +
           b.source.vertices.capacity() * sizeof(Vector3) +
           b.source.triangles.capacity() * sizeof(int) + b.source.uv.capacity() * sizeof(Vector2) +
           b.source.colors.capacity() * sizeof(Color);
}

}  // namespace bw
