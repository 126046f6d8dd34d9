#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Object.h"

namespace bw {

Mesh* MeshRenderer::drawnMesh() const {
    if (mesh) return mesh.get();
    auto* f = object()->GetComponent<MeshFilter>();
    return f ? f->mesh.get() : nullptr;
}

void MeshRenderer::Collect(DrawList& out) {
    Mesh* m = drawnMesh();
    if (!m || m->triangles.empty()) return;
    if (!m->IsValid()) {
        // A broken mesh would read past its arrays; skip it, and say so once.
        if (!warned_)
            Log::Line("Mesh of " + object()->name +
                      " has triangle indices out of range; not drawn");
        warned_ = true;
        return;
    }
    const Material& mat = drawMaterial();
    const Matrix4x4 M = transform().localToWorldMatrix();
    const bool hasUv = m->uv.size() == m->vertices.size();
    const bool hasColor = m->colors.size() == m->vertices.size();
    float minAlpha = 1;
    if (hasColor)
        for (const Color& c : m->colors) minAlpha = std::min(minAlpha, c.a);
    auto w = out.Begin(&mat, NeedsBlend(mat, minAlpha), M.at(2, 3));
    for (size_t i = 0; i < m->vertices.size(); ++i)
        w.Add(M.MultiplyPoint3x4(m->vertices[i]), hasUv ? m->uv[i] : Vector2{},
              hasColor ? m->colors[i] : Color::white());
    for (size_t i = 0; i < m->triangles.size(); i += 3)
        w.Triangle(m->triangles[i], m->triangles[i + 1], m->triangles[i + 2]);
}

}  // namespace bw

namespace bw {

bool MeshRenderer::WorldBounds(Vector3& mn, Vector3& mx) const {
    Mesh* m = drawnMesh();
    if (!m) return false;
    // From the vertices themselves: meshes are edited in place without telling anyone.
    return BoxOfPoints(m->vertices, transform().localToWorldMatrix(), 0, mn, mx);
}

}  // namespace bw
