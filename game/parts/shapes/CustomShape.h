#pragma once
#include <array>
#include <memory>
#include <vector>

#include "game/core/Part.h"
#include "game/parts/shapes/DrawMode.h"
#include "game/parts/shapes/ShapeBuild.h"
#include "game/parts/shapes/ShapeSettings.h"

namespace bw {

class BoxCollider2D;
class CircleCollider2D;
class LineRenderer;
class PolygonCollider2D;

/// A part whose outline the player draws: a free-hand polygon (a band when the stroke stays
/// open), a rectangle or a circle. The outline becomes its mesh and collider and is kept in its
/// "Points" setting, from which a loaded project rebuilds it.
class CustomShape : public Part {
public:
    /// Every setting it reads, besides those every part reads.
    static constexpr std::array kSettingsRead = {ShapeSettings::kPoints};
    /// Pointer moves shorter than this (world units) add no trail point.
    static constexpr float kTrailSpacing = 0.05f;

    /// The outline is final.
    bool _shaped = false;
    /// The pointer's path while a polygon is drawn (world space), and the outline (local).
    Ref<LineRenderer> trailRenderer, lineRenderer;
    Ref<MeshRenderer> meshRenderer;
    Ref<PolygonCollider2D> polygonCollider;
    Ref<BoxCollider2D> boxCollider;
    Ref<CircleCollider2D> circleCollider;
    /// Where the part was placed.
    Vector3 initialPosition;
    DrawMode drawMode = DrawMode::Polygon;
    /// The drag from the start point while a rectangle or circle is drawn.
    Vector2 drawShapeBounds;
    /// Where drawing began (world); valid once `_started` is set, so a start at (0, 0) counts.
    Vector3 startPoint;
    bool _started = false;
    /// The recorded stroke (world points).
    std::vector<Vector2> trail;
    /// Why the last build refused the outline (empty when it was made).
    std::string lastError;

    void OnPartStart() override;
    void OnPartFixedStep() override;
    void RestoreFromData(std::shared_ptr<PartData> d) override;
    void OnDestroy() override;

    /// The stored outline ("Points"), as 2D points.
    std::vector<Vector2> StoredPoints() const;
    /// Which collider the shape has.
    ShapeColliderKind ColliderKind() const;

private:
    void FinishPolygon();
    void FinishOutline();
    /// Mesh, collider and finalising from a checked build; false (and the part removed) when the
    /// build refused the outline.
    bool Apply(const ShapeBuild& b, bool store);
    void Finalise();
    void ShowOutline(const std::vector<Vector2>& local);
    void Abandon(const std::string& why);
    void ReleaseCamera();
    bool froze_ = false;
    bool restoring_ = false;
};

}  // namespace bw
