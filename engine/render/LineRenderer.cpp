/*
 * Draws a polyline as a ribbon that is kept between frames and rebuilt only when its inputs
 * change. Gather computes the matrix once, tests the padded box against the view, and then either
 * drops the kept ribbon or passes the matrix on to have it checked, rebuilt if stale and appended
 * to the draw list. The box has its own copy of the points, so it outlives a dropped ribbon and a
 * move does not force a new measurement.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/LineBuilder.h"
#include "engine/scene/Object.h"

namespace bw {

namespace {

// Bit for bit, so that any change (even to or from NaN) builds the ribbon again.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
bool SameBits(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Vector3)) == 0);
}

}  // namespace

bool LineRenderer::BuiltFrom(const Matrix4x4& toWorld) const {
    const Built& b = built_;
    // The matrix counts only for local points, since world-space ones ignore it. The material is
    // absent because it is looked up at every draw and does not shape the ribbon.
    return b.valid && b.worldSpace == useWorldSpace && b.loop == loop &&
           SameBits(b.startWidth, startWidth) && SameBits(b.endWidth, endWidth) &&
           SameBits(b.startColor, startColor) && SameBits(b.endColor, endColor) &&
           (useWorldSpace || SameBits(b.toWorld, toWorld)) && SameBits(b.positions, positions);
}

Matrix4x4 LineRenderer::PointsToWorld() const {
    return useWorldSpace ? Matrix4x4::identity() : transform().localToWorldMatrix();
}

void LineRenderer::Collect(DrawList& out) {
    if (positions.size() >= 2) CollectThrough(out, PointsToWorld());
}

void LineRenderer::CollectThrough(DrawList& out, const Matrix4x4& M) {
    if (positions.size() < 2) return;
    if (!BuiltFrom(M)) {
        Built& b = built_;
        std::vector<Vector3> world = positions;
        // Points are transformed before the ribbon is built, so the object's scale moves the
        // points but leaves the width alone.
        if (!useWorldSpace)
            for (auto& p : world) p = M.MultiplyPoint3x4(p);
        float z = 0;
        for (const auto& p : world) z += p.z;
        b.z = z / static_cast<float>(world.size());
        b.vertices.clear();
        b.indices.clear();
        auto into = DrawList::Writer::Into(b.vertices, b.indices);
        // The final 0 asks for mitred corners; the padding in BoundsThrough relies on that choice.
        BuildLine(world, {startWidth, endWidth, startColor, endColor, loop, 0}, into);
        b.worldSpace = useWorldSpace;
        b.loop = loop;
        b.startWidth = startWidth;
        b.endWidth = endWidth;
        b.startColor = startColor;
        b.endColor = endColor;
        b.toWorld = M;
        b.positions = positions;
        b.valid = true;
    }
    const Material& mat = sharedMaterial ? *sharedMaterial : DefaultLineMaterial();
    // The lower alpha of the two ends is passed on, so a line fading from 1 to 0.5 is judged by
    // 0.5.
    auto w = out.Begin(&mat, NeedsBlend(mat, std::min(startColor.a, endColor.a)), built_.z);
    w.Append(built_.vertices, built_.indices);
}

bool LineRenderer::WorldBounds(Vector3& mn, Vector3& mx) const {
    return BoundsThrough(PointsToWorld(), mn, mx);
}

bool LineRenderer::BoundsThrough(const Matrix4x4& toWorld, Vector3& mn, Vector3& mx) const {
    if (!box_.valid || !SameBits(boxPoints_, positions)) {
        boxPoints_ = positions;
        // Without a box Gather cannot rule the line out, so it goes on to collect it.
        if (!box_.Measure(positions)) return false;
    }
    // Mitred corners reach out at most four half-widths (the cap in the line builder). Widths
    // are in world units; a scaled object's line stays as wide, so pad after scaling.
    const float pad = 2.f * std::max(std::fabs(startWidth), std::fabs(endWidth));
    // Widths of 0.1 and 0.3 give a pad of 0.6, four times the larger half-width of 0.15.
    box_.World(toWorld, pad, mn, mx);
    return true;
}

bool LineRenderer::Gather(DrawList& out, const ViewTest& view) {
    // Once per frame: the same matrix places the box and, when in view, the ribbon.
    const Matrix4x4 M = PointsToWorld();
    if (Vector3 mn, mx; BoundsThrough(M, mn, mx) && view.Outside(mn, mx)) {
        LeftOut();
        return false;
    }
    CollectThrough(out, M);
    return true;
}

void LineRenderer::LeftOut() {
    // Assigning a fresh value releases the vectors' storage, which clear() would keep, and unsets
    // valid so the next collect rebuilds. The test skips this work when nothing is held.
    if (built_.valid || built_.vertices.capacity() > 0) built_ = {};
}

size_t LineRenderer::keptBytes() const {
    const Built& b = built_;
    return b.vertices.capacity() * sizeof(Vertex) + b.indices.capacity() * sizeof(uint32_t) +
           b.positions.capacity() * sizeof(Vector3);
}

}  // namespace bw
