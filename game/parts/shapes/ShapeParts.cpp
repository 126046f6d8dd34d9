/*
 * Builds the part a drawn shape starts as, and registers one builder for its three library
 * numbers. The number picks the draw mode, and the mode picks the single collider type the object
 * gets. Body, collider, renderer and waker go on first; then the CustomShape is added and handed
 * the renderer, the collider and two hidden lines. The mesh starts empty and the collider
 * disabled, so a new shape has no surface and touches nothing.
 */
#include "game/parts/shapes/ShapeParts.h"

#include <memory>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/core/PartKindRegistry.h"
#include "game/history/CollisionWaker.h"
#include "game/parts/common/PartBuilding.h"
#include "game/parts/shapes/CustomShape.h"

namespace bw {

namespace {

constexpr int kPolygon = 24, kRectangle = 25, kCircle = 26;

LineRenderer* Line(Object& o, const char* name, bool worldSpace, Color c) {
    Object* l = o.scene()->CreateObject(name, &o);
    auto* r = l->AddComponent<LineRenderer>();
    r->useWorldSpace = worldSpace;
    r->SetWidth(0.05f);
    r->sharedMaterial = Flat(c, name);
    r->visible = false;
    return r;
}

void BuildShape(Object& o, const PartBuildInfo& info) {
    // Every index other than 25 and 26 becomes a polygon; 24 is the only other number registered
    // below.
    DrawMode mode = info.index == kRectangle ? DrawMode::Square
                    : info.index == kCircle  ? DrawMode::Circle
                                             : DrawMode::Polygon;
    o.tag = "Part";
    auto* rb = o.AddComponent<Rigidbody2D>();
    const MaterialPrefabs& mat = MaterialFor(info, 0);
    Collider2D* c = nullptr;
    switch (mode) {
        case DrawMode::Square:
            c = o.AddComponent<BoxCollider2D>();
            break;
        case DrawMode::Circle:
            c = o.AddComponent<CircleCollider2D>();
            break;
        default:
            c = o.AddComponent<PolygonCollider2D>();
            break;
    }
    // No collider until the outline is drawn: the stroke must not push anything aside.
    c->SetEnabled(false);
    c->SetSharedMaterial(mat.PhysicsMaterial);
    auto* mr = o.AddComponent<MeshRenderer>();
    // Each shape gets a mesh of its own: with a shared one, an outline written for one shape would
    // show on the others.
    mr->mesh = std::make_shared<Mesh>();
    mr->sharedMaterial = mat.Material;
    CollisionWaker::AddTo(o);
    auto* p = AddPart<CustomShape>(o, info, mat, {rb});
    // The material is the selector's when drawing ends.
    p->partData->partMaterialId = -1;
    auto points = std::make_shared<PartSetting>();
    points->SettingName = ShapeSettings::kPoints;
    points->PartSettingType = PartSettingType::Reference;
    p->partData->partSettings.push_back(points);
    p->drawMode = mode;
    p->meshRenderer = mr;
    // Only one collider was added above, so two of these three are null: a rectangle has just
    // boxCollider.
    p->polygonCollider = o.GetComponent<PolygonCollider2D>();
    p->boxCollider = o.GetComponent<BoxCollider2D>();
    p->circleCollider = o.GetComponent<CircleCollider2D>();
    // The outline is in local coordinates and follows the part when it moves or turns; the trail
    // is in world coordinates and does not.
    p->lineRenderer = Line(o, "Outline", false, {0.1f, 0.1f, 0.12f, 1});
    p->trailRenderer = Line(o, "Trail", true, {0.2f, 0.45f, 0.9f, 1});
}

}  // namespace

void RegisterShapeParts(PartKindRegistry& registry) {
    PartKind k;
    k.kind = "CustomShape";
    k.numbers = {kPolygon, kRectangle, kCircle};
    k.settingsRead.assign(CustomShape::kSettingsRead.begin(), CustomShape::kSettingsRead.end());
    k.build = BuildShape;
    registry.Add(std::move(k));
}

}  // namespace bw
