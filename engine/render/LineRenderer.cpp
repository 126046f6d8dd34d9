#include "engine/render/LineRenderer.h"

#include <algorithm>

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

}  // namespace bw
