#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderComponent.h"

namespace bw {

/// Records the path its object travels (after each frame's LateUpdate movement) and draws it as a
/// ribbon with rounded corners. Points are at least `minVertexDistance` apart and fade out after
/// `time` seconds.
class TrailRenderer : public RenderComponent {
public:
    float time = 5;  ///< seconds a point lives
    float minVertexDistance = 0.1f;
    float startWidth = 0.1f, endWidth = 0.1f;  ///< start is the head (newest point)
    Color startColor = Color::white(), endColor = Color::white();
    int numCornerVertices = 5;  ///< extra vertices that round each corner
    bool emitting = true;       ///< false: stop recording (old points still fade)

    void SetWidth(float w) { startWidth = endWidth = w; }
    /// Forgets every recorded point.
    void Clear() { points_.clear(); }
    /// Recorded points in world space, oldest first.
    std::vector<Vector3> GetPositions() const;
    int positionCount() const { return static_cast<int>(points_.size()); }
    /// Records the current position now (also done every frame).
    void Record();

    void OnEnable() override { Record(); }
    void LateUpdate() override { Record(); }
    void Collect(DrawList& out) override;

private:
    struct Point {
        Vector3 p;
        double t;
    };
    void Expire(double now);
    std::vector<Point> points_;
};

}  // namespace bw
