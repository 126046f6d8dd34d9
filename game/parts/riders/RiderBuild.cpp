/*
 * Makes the small pieces that persons and vehicles are assembled from, each on a child object of
 * its own. Drawn pieces go through `Shape`, which turns an outline into a fan mesh; colliders are
 * made apart from them and draw nothing. Wheels and skids share two surface materials, one
 * slippery and one gripping.
 */
#include "game/parts/riders/RiderBuild.h"

#include <cmath>
#include <numbers>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PhysicsTypes2D.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/parts/common/PartBuilding.h"
#include "game/parts/common/PartMeshes.h"
#include "game/parts/riders/Vehicle.h"

namespace bw::RiderBuild {

Object* Shape(Object& parent, const char* name, Vector3 at, const std::vector<Vector2>& outline,
              std::shared_ptr<Material> look) {
    Object* o = Child(parent, name, at);
    Look(*o, PartMeshes::Fan(outline), std::move(look));
    return o;
}

Object* Shape(Object& parent, const char* name, Vector3 at, const std::vector<Vector2>& outline,
              Color c) {
    return Shape(parent, name, at, outline, Flat(c, name));
}

Object* Disc(Object& parent, const char* name, Vector3 at, float radius, Color c) {
    return Shape(parent, name, at, PartMeshes::RegularPolygon(20, radius), c);
}

// Points run counter-clockwise from (rx, 0) and the first is not repeated at the end: n = 4 gives
// right, top, left, bottom.
std::vector<Vector2> Ellipse(int n, float rx, float ry) {
    std::vector<Vector2> out;
    for (int i = 0; i < n; ++i) {
        float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        out.push_back({rx * std::cos(a), ry * std::sin(a)});
    }
    return out;
}

// The corners run counter-clockwise as long as x0 < x1 and y0 < y1.
std::vector<Vector2> Rect(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

Collider2D* Piece(Object& parent, const char* name, Vector3 at, Vector2 size) {
    Object* o = Child(parent, name, at);
    o->tag = "Part";
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    return box;
}

// Made on the first call and shared from then on, so a change to it would reach every collider
// that uses it.
std::shared_ptr<PhysicsMaterial2D> Rolling() {
    static auto m = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{0.02f, 0.1f});
    return m;
}

std::shared_ptr<PhysicsMaterial2D> Braked() {
    static auto m = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{0.7f, 0.1f});
    return m;
}

Collider2D* RollingCircle(Object& parent, const char* name, Vector3 at, float radius, bool braked) {
    Object* o = Child(parent, name, at);
    o->tag = "Part";
    auto* c = o->AddComponent<CircleCollider2D>();
    c->SetRadius(radius);
    c->SetSharedMaterial(braked ? Braked() : Rolling());
    return c;
}

void WheelLook(Object& wheel, float radius) {
    Disc(wheel, "Tyre", {0, 0, -0.01f}, radius, {0.12f, 0.12f, 0.13f, 1});
    Disc(wheel, "Rim", {0, 0, -0.02f}, radius * 0.68f, {0.72f, 0.73f, 0.76f, 1});
    Disc(wheel, "Rim Hollow", {0, 0, -0.025f}, radius * 0.55f, {0.3f, 0.3f, 0.33f, 1});
    // Each bar spans the whole hollow of the rim, so three bars 60 degrees apart show as six
    // spokes.
    for (float deg : {0.f, 60.f, 120.f}) {
        Object* spoke = Shape(wheel, "Spoke", {0, 0, -0.03f},
                              Rect(-radius * 0.55f, -0.025f, radius * 0.55f, 0.025f),
                              Color{0.72f, 0.73f, 0.76f, 1});
        spoke->transform.SetLocalEulerAngles({0, 0, deg});
    }
    Disc(wheel, "Hub", {0, 0, -0.035f}, radius * 0.16f, {0.85f, 0.2f, 0.15f, 1});
}

// Unlike `Piece`, this does not get the "Part" tag.
Collider2D* SeatArea(Object& parent, Vector2 centre, Vector2 size) {
    Object* o = Child(parent, "Seat Area", {centre.x, centre.y, 0});
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(true);
    box->SetDensity(0);
    return box;
}

// `connectedAnchorOffset` must be set before this call, since it is read once here. An offset of
// (0, -0.5) puts the seat mark at (0, 0.5).
void SeatMarks(Vehicle& v, Object& o, Vector2 exit) {
    Vector2 seat = v.connectedAnchorOffset * -1.f;
    v.playerPositionTx = Child(o, "Seat", {seat.x, seat.y, 0});
    v.exitTx = Child(o, "Exit", {exit.x, exit.y, 0});
}

}  // namespace bw::RiderBuild
