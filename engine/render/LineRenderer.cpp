#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/LineBuilder.h"
#include "engine/scene/Object.h"

namespace bw {

void LineRenderer::Collect(DrawList& out) {
    if (positions.size() < 2) return;
    std::vector<Vector3> world = positions;
    if (!useWorldSpace) {
        const Matrix4x4 M = transform().localToWorldMatrix();
        for (auto& p : world) p = M.MultiplyPoint3x4(p);
    }
    const Material& mat = sharedMaterial ? *sharedMaterial : DefaultLineMaterial();
    float z = 0;
    for (const auto& p : world) z += p.z;
    z /= static_cast<float>(world.size());
    auto w = out.Begin(&mat, NeedsBlend(mat, std::min(startColor.a, endColor.a)), z);
    BuildLine(world, {startWidth, endWidth, startColor, endColor, loop, 0}, w);
}

bool LineRenderer::WorldBounds(Vector3& mn, Vector3& mx) const {
    // Mitred corners reach out at most four half-widths (the cap in the line builder).
    const float pad = 2.f * std::max(std::fabs(startWidth), std::fabs(endWidth));
    if (useWorldSpace) return BoxOfPoints(positions, Matrix4x4::identity(), pad, mn, mx);
    // Widths are in world units; a scaled object's line stays as wide, so pad after scaling.
    return BoxOfPoints(positions, transform().localToWorldMatrix(), pad, mn, mx);
}

}  // namespace bw
