/*
 * Turns a pointer drag or a stored outline into a finished part with mesh, line and collider.
 * While the pointer is held, each fixed step records the drag and previews it; the first step that
 * finds it released builds a ShapeBuild from the stroke or outline. A restored part builds one
 * from its record instead, and both routes meet in Apply, which ends in Finalise and sets
 * `_shaped` so that sampling stops. A refused build goes to Abandon, which destroys the part. The
 * camera stays frozen from OnPartStart until one of these ends releases it.
 */
#include "game/parts/shapes/CustomShape.h"

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "game/core/WorldController.h"
#include "game/history/CollisionWaker.h"
#include "game/parts/common/ShapeDrawingHost.h"
#include "game/parts/shapes/ShapeMaterial.h"
#include "game/parts/shapes/ShapeOutline.h"
#include "game/records/SerializableVector3.h"

namespace bw {

namespace {

// The mesh lies a little in front of the part's depth, as the outline's surface.
constexpr float kMeshDepth = -0.25f;

std::vector<Vector3> Flat3(const std::vector<Vector2>& pts, float z) {
    std::vector<Vector3> out;
    out.reserve(pts.size());
    for (Vector2 p : pts) out.push_back({p.x, p.y, z});
    return out;
}

}  // namespace

// Null entries are skipped and a missing setting gives an empty list, which the builder refuses
// for every mode but Triangle.
std::vector<Vector2> CustomShape::StoredPoints() const {
    std::vector<Vector2> out;
    if (auto s = partData->GetSetting(ShapeSettings::kPoints))
        for (auto& p : s->points)
            if (p) out.push_back({p->x, p->y});
    return out;
}

// Goes by the mode and by which collider the part has, not by whether that collider is enabled, so
// the answer is the same before and after drawing.
ShapeColliderKind CustomShape::ColliderKind() const {
    switch (drawMode) {
        case DrawMode::Polygon:
            return polygonCollider ? ShapeColliderKind::Polygon : ShapeColliderKind::None;
        case DrawMode::Square:
            return boxCollider ? ShapeColliderKind::Box : ShapeColliderKind::None;
        case DrawMode::Circle:
            return circleCollider ? ShapeColliderKind::Circle : ShapeColliderKind::None;
        case DrawMode::Triangle:
            break;
    }
    return ShapeColliderKind::None;
}

void CustomShape::OnPartStart() {
    if (_shaped) {
        // Restored before its initialisation: the look it keeps for "no colour" is the
        // material's own, not the tint initialisation found.
        ShapeMaterial::Configure(*this, meshRenderer.get(), ShapeMaterial::Look::OwnCopy, false);
        return;
    }
    // An empty mesh keeps the surface blank until Apply supplies the real one.
    if (meshRenderer) meshRenderer->mesh = std::make_shared<Mesh>();
    initialPosition = transform().position();
    if (auto* host = ShapeDrawingHost::instance) {
        host->FreezeCamera(true);
        froze_ = true;
    }
}

void CustomShape::OnPartFixedStep() {
    if (_shaped) return;
    ShapeDrawingHost* host = ShapeDrawingHost::instance;
    if (!host) return;  // nobody draws it: it waits for its record
    // Without a press before the first step, control falls through to the finish below with
    // nothing recorded, and the part is abandoned.
    if (host->PointerHeld()) {
        Vector2 at = host->PointerWorld();
        if (!_started) {
            // Drawing starts where the press put the part down: the pointer may already have
            // moved on by the first step that sees it held.
            startPoint = initialPosition;
            _started = true;
            if (drawMode == DrawMode::Polygon) trail.push_back(startPoint.xy());
        }
        // The preview line is in local space and its points are relative to the start, so the part
        // has to sit exactly there. A polygon's trail is in world points and needs no such move.
        if (drawMode != DrawMode::Polygon) transform().SetPosition(startPoint);
        // Start (1, 1) and pointer (4, 5) give (3, 4): a rectangle 3 by 4, or a circle of radius
        // 5.
        drawShapeBounds = at - startPoint.xy();
        switch (drawMode) {
            case DrawMode::Circle:
                ShowOutline(ShapeOutline::CircleOutline(drawShapeBounds));
                break;
            case DrawMode::Square:
                ShowOutline(ShapeOutline::RectangleOutline(drawShapeBounds));
                break;
            case DrawMode::Polygon:
                // Measured from the last kept point, so slow movement still adds up: two steps of
                // 0.03 in one direction add a point at the second, 0.06 away.
                if (trail.empty() ||
                    (at - trail.back()).sqrMagnitude() >= kTrailSpacing * kTrailSpacing)
                    trail.push_back(at);
                if (trailRenderer) {
                    trailRenderer->visible = true;
                    trailRenderer->SetPositions(Flat3(trail, startPoint.z + kMeshDepth));
                }
                break;
            case DrawMode::Triangle:
                break;
        }
        return;
    }
    // The pointer may have moved since the last step that saw it held: the release point counts.
    if (_started) {
        Vector2 at = host->PointerWorld();
        drawShapeBounds = at - startPoint.xy();
        // The spacing is not applied to the release point, because the distance between the
        // stroke's two ends decides whether it closes into a polygon or becomes a band.
        if (drawMode == DrawMode::Polygon &&
            (trail.empty() || (at - trail.back()).sqrMagnitude() > 0))
            trail.push_back(at);
    }
    if (drawMode == DrawMode::Polygon)
        FinishPolygon();
    else
        FinishOutline();
}

void CustomShape::FinishPolygon() {
    transform().SetPosition(initialPosition);
    // Zoom matters only for an open stroke; the fallback of 10 gives a half-width of 0.25, a band
    // 0.5 wide.
    ShapeBuild b = ShapeBuilder::FromStroke(
        trail, ShapeDrawingHost::instance ? ShapeDrawingHost::instance->Zoom() : 10.f);
    if (!b.ok()) {
        Abandon(b.error);
        return;
    }
    Vector3 at = transform().position();
    // The stroke is in world points, so the centre is already a world position; only the depth
    // comes from where the part was placed.
    transform().SetPosition({b.center.x, b.center.y, at.z});
    Apply(b, true);
}

void CustomShape::FinishOutline() {
    if (!_started || drawMode == DrawMode::Triangle) {
        Abandon(_started ? "this kind draws no outline" : "nothing drawn");
        return;
    }
    std::vector<Vector2> outline = drawMode == DrawMode::Circle
                                       ? ShapeOutline::CircleOutline(drawShapeBounds)
                                       : ShapeOutline::RectangleOutline(drawShapeBounds);
    ShapeBuild b = ShapeBuilder::FromOutline(drawMode, outline);
    if (!b.ok()) {
        Abandon(b.error);
        return;
    }
    // Here the centre is relative to the start point. A drag of (4, 2) has its mean at (2, 1), so
    // the part moves by that much and the rectangle stays where it was drawn.
    transform().SetPosition({startPoint.x + b.center.x, startPoint.y + b.center.y, startPoint.z});
    Apply(b, true);
}

// Expects a build whose ok() is true. `store` is false on restore, which leaves the record's
// points as they were loaded.
bool CustomShape::Apply(const ShapeBuild& b, bool store) {
    if (store) {
        auto s = partData->GetSetting(ShapeSettings::kPoints);
        if (s) {
            s->points.clear();
            // These are the final local points, with a band already widened: a cleaned open line
            // of 5 points is stored as 10, so reloading needs no zoom.
            for (Vector2 p : b.points)
                s->points.push_back(std::make_shared<SerializableVector3>(p.x, p.y, 0.f));
        }
    }
    trail.clear();
    if (trailRenderer) trailRenderer->visible = false;
    ShowOutline(b.points);
    if (lineRenderer) lineRenderer->loop = true;
    if (meshRenderer) {
        auto mesh = std::make_shared<Mesh>();
        // Vertices keep the order of `points`, since the triangles index into it.
        mesh->vertices = Flat3(b.points, kMeshDepth);
        mesh->uv = b.uv;
        for (const auto& t : b.triangles)
            mesh->triangles.insert(mesh->triangles.end(), t.begin(), t.end());
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        meshRenderer->mesh = mesh;
    }
    switch (b.collider) {
        case ShapeColliderKind::Circle:
            if (circleCollider) {
                circleCollider->SetRadius(b.radius);
                circleCollider->SetOffset({});
                circleCollider->SetEnabled(true);
            }
            break;
        case ShapeColliderKind::Box:
            if (boxCollider) {
                boxCollider->SetSize(b.boxSize);
                boxCollider->SetOffset({});
                boxCollider->SetEnabled(true);
            }
            break;
        case ShapeColliderKind::Polygon:
            if (polygonCollider) {
                // Already split and checked: each piece is one path the physics layer takes as is.
                polygonCollider->SetPathCount(static_cast<int>(b.pieces.size()));
                for (size_t i = 0; i < b.pieces.size(); ++i)
                    polygonCollider->SetPath(static_cast<int>(i), b.pieces[i]);
                polygonCollider->SetEnabled(true);
            }
            break;
        // A restored Triangle arrives here: the builder accepts it without triangles or collider.
        case ShapeColliderKind::None:
            break;
    }
    // Must follow the switch above, as it looks for the collider just enabled.
    Finalise();
    _shaped = true;
    return true;
}

void CustomShape::Finalise() {
    // A part restored before its initialisation may have no bodies attached yet.
    if (!partBodies.empty() && partBodies[0]) {
        partBodies[0]->SetBodyType(RigidbodyType2D::Dynamic);
        partBodies[0]->SetSimulated(true);
    }
    Collider2D* outlined = nullptr;
    if (polygonCollider && polygonCollider->enabled()) outlined = polygonCollider.get();
    if (boxCollider && boxCollider->enabled()) outlined = boxCollider.get();
    if (circleCollider && circleCollider->enabled()) outlined = circleCollider.get();
    if (!collisionWakers.empty() && collisionWakers[0] && outlined) {
        collisionWakers[0]->SetCollider(outlined);
        collisionWakers[0]->SolvePoints();
    }
    ReleaseCamera();
    auto* world = WorldController::instance;
    SetPlayState(world ? world->playState : PlayState::Pause, true, false);
    // A newly drawn part takes the current paint colour; under `restoring_` it keeps the tint in
    // its record.
    ShapeMaterial::Configure(*this, meshRenderer.get(), ShapeMaterial::Look::OwnCopy, !restoring_);
}

void CustomShape::ShowOutline(const std::vector<Vector2>& local) {
    if (!lineRenderer) return;
    lineRenderer->useWorldSpace = false;
    lineRenderer->visible = true;
    // Another 0.01 in front of the mesh, at -0.26, so the line is not level with the surface.
    lineRenderer->SetPositions(Flat3(local, kMeshDepth - 0.01f));
}

void CustomShape::Abandon(const std::string& why) {
    lastError = why;
    Log::Line("Drawn shape removed: " + why);
    ReleaseCamera();
    trail.clear();
    DoDestroy();
}

// Undoes only this part's own freeze, and can be called repeatedly: after the first call `froze_`
// is false and the rest do nothing.
void CustomShape::ReleaseCamera() {
    if (froze_ && ShapeDrawingHost::instance) ShapeDrawingHost::instance->FreezeCamera(false);
    froze_ = false;
}

void CustomShape::RestoreFromData(std::shared_ptr<PartData> d) {
    // Comes first because StoredPoints and the material both read `partData`.
    SetPartData(std::move(d));
    ResetToLastKnown();
    if (!_shaped) {
        ShapeBuild b = ShapeBuilder::FromPoints(drawMode, StoredPoints());
        if (!b.ok()) {
            Abandon("the stored outline of part " + std::to_string(partData->pid) +
                    " was skipped: " + b.error);
            return;
        }
        // Held only around Apply, so that Finalise treats the part as restored.
        restoring_ = true;
        Apply(b, false);
        restoring_ = false;
    } else {
        // The outline is already final, so mesh and collider stay and only the material is taken
        // from the new record.
        ShapeMaterial::Configure(*this, meshRenderer.get(), ShapeMaterial::Look::OwnCopy, false);
    }
    RestoreControls();
    if (trailRenderer) trailRenderer->visible = false;
}

void CustomShape::OnDestroy() {
    // Removed while being drawn (cleared, undone): the camera pans again.
    ReleaseCamera();
    Part::OnDestroy();
}

}  // namespace bw
