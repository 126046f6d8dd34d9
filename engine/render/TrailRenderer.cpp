/*
 * Keeps a time-stamped list of positions, oldest first, and turns it into a ribbon. `Record` drops
 * old points and appends new ones; `Collect` only reads the list, so expiry happens only when
 * `Record` runs.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/render/LineBuilder.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace bw {

std::vector<Vector3> TrailRenderer::GetPositions() const {
    std::vector<Vector3> out;
    out.reserve(points_.size());
    for (const auto& p : points_) out.push_back(p.p);
    return out;
}

// Relies on times rising along the list, so the expired points form a prefix. With `time` 5 and
// `now` 12, a point from 6 goes and one from 7 stays.
void TrailRenderer::Expire(double now) {
    auto alive = std::find_if(points_.begin(), points_.end(),
                              [&](const Point& p) { return now - p.t <= time; });
    points_.erase(points_.begin(), alive);
}

void TrailRenderer::Record() {
    const double now = scene()->time.time;
    Expire(now);
    if (!emitting) return;
    Vector3 pos = transform().position();
    // A stored NaN would make every later distance comparison false and block recording until it
    // expired.
    if (!pos.isFinite()) return;
    if (points_.empty() || Vector3::Distance(points_.back().p, pos) >= minVertexDistance)
        points_.push_back({pos, now});
}

void TrailRenderer::Collect(DrawList& out) {
    if (points_.empty()) return;
    // Head first, so the start width and colour sit at the object; the head follows the object
    // even between recorded points.
    std::vector<Vector3> line;
    line.reserve(points_.size() + 1);
    if (emitting) line.push_back(transform().position());
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) line.push_back(it->p);
    // One recorded point without a live head makes no segment.
    if (line.size() < 2) return;
    const Material& mat = sharedMaterial ? *sharedMaterial : DefaultLineMaterial();
    auto w = out.Begin(&mat, NeedsBlend(mat, std::min(startColor.a, endColor.a)), line.front().z);
    BuildLine(line, {startWidth, endWidth, startColor, endColor, false, numCornerVertices}, w);
}

}  // namespace bw
