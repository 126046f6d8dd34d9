/*
 * Keeps the collider's outlines and turns them into convex shapes. The setters store points as
 * given and call MarkDirty; validation waits until BuildShapes, which runs each path through
 * DecomposeOutline and hands the pieces to the builder.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include <algorithm>

#include "engine/physics2d/PolygonDecomposition.h"
#include "engine/physics2d/ShapeBuilder2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"

namespace bw {

namespace {
const std::vector<Vector2> kEmpty;
}

void PolygonCollider2D::SetPathCount(int n) {
    paths_.resize(static_cast<size_t>(std::max(0, n)));
    MarkDirty();
}

// Returns a reference into the stored paths, so a later setter call can invalidate it.
const std::vector<Vector2>& PolygonCollider2D::GetPath(int i) const {
    if (i < 0 || i >= pathCount()) return kEmpty;
    return paths_[static_cast<size_t>(i)];
}

void PolygonCollider2D::SetPath(int i, std::vector<Vector2> points) {
    if (i < 0) {
        Log::Line(object()->name + ": path index must not be negative; ignored");
        return;
    }
    // Growing leaves empty paths in between: SetPath(3, …) on one path makes four, and BuildShapes
    // skips 1 and 2 without a rejection.
    if (i >= pathCount()) paths_.resize(static_cast<size_t>(i) + 1);
    paths_[static_cast<size_t>(i)] = std::move(points);
    MarkDirty();
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    paths_.assign(1, std::move(points));
    MarkDirty();
}

void PolygonCollider2D::BuildShapes(ShapeBuilder2D& b) const {
    for (const auto& path : paths_) {
        if (path.empty()) continue;
        auto pieces = DecomposeOutline(path);
        if (pieces.empty()) {
            b.Reject("polygon path needs 3 or more distinct points around an area; path dropped");
            continue;
        }
        for (const auto& piece : pieces) b.AddConvex(piece);
    }
}

}  // namespace bw
