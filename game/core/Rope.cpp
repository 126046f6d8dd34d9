/*
 * Builds a physics joint between two bodies from a rope record and keeps the drawn cord on its
 * knots. BuildFromData looks up the bodies, dresses the cord, creates the joint through SetupRope
 * and enters the rope in its parts' lists. After that, LateUpdate measures the distance and hands
 * both knot points to PlaceCord, or calls Remove once a tied body is gone. The spring shows as a
 * line and the other kinds as a stretched strip, chosen by visibility.
 */
#include "game/core/Rope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/Quaternion.h"
#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/platform/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/core/RopeCord.h"
#include "game/core/WorldController.h"

namespace bw {

namespace {

/// The spring of a band that only pulls: soft enough to stretch visibly.
constexpr float kElasticFrequency = 1.f;
// LateUpdate switches only the elastic's joint off, so the spring pushes as well as pulls.
constexpr float kSpringFrequency = 2.f;

// LateUpdate and Touches both take their knots from here, so the hit test uses the same end points
// as the drawn cord.
Vector2 Knot(Rigidbody2D& body, const std::shared_ptr<SerializableVector3>& offset) {
    return RopeData::KnotPoint(offset.get(), body.position(), body.rotation());
}

}  // namespace

// The record is kept even when a body is missing, but the knot flags are not set. LateUpdate
// therefore leaves an unbuilt rope alone instead of removing it.
void Rope::BuildFromData(std::shared_ptr<RopeData> d) {
    data = std::move(d);
    auto* world = WorldController::instance;
    Part* a = world && data ? world->GetPartById(data->part_a_id) : nullptr;
    Part* b = world && data ? world->GetPartById(data->part_b_id) : nullptr;
    Rigidbody2D* ba = a ? a->GetBodyById(data->body_a_id) : nullptr;
    Rigidbody2D* bb = b ? b->GetBodyById(data->body_b_id) : nullptr;
    if (!ba || !bb) {
        Log::Line("Missing 1 or more parts");
        return;
    }
    if (auto* line = object()->GetComponent<LineRenderer>()) Dress(*line, data->ropeType);
    DressCord();
    body1 = ba;
    body2 = bb;
    setKnot1 = setKnot2 = true;
    SetupRope();
    partA = a;
    partB = b;
    a->ropes.push_back(this);
    // A rope with both ends on one part is listed there once.
    if (b != a) b->ropes.push_back(this);
    LateUpdate();
}

void Rope::SetupRope() {
    Rigidbody2D* b1 = body1.get();
    Rigidbody2D* b2 = body2.get();
    if (!b1 || !b2 || !data) return;
    Vector2 anchor =
        RopeData::JointAnchor(data->anchorOffset1.get(), b1->object()->transform.localScale());
    Vector2 connected =
        RopeData::JointAnchor(data->anchorOffset2.get(), b2->object()->transform.localScale());
    // The joint gets a finite length of at least 0: -3, NaN and infinity all give 0.
    float length = std::isfinite(data->maxDistance) ? std::max(data->maxDistance, 0.f) : 0.f;
    // Automatic distance and anchor are turned off so that the record's values decide them.
    // LateUpdate and OnDestroy reach the joint through ropeJoint.
    auto setUp = [&](auto* j) {
        j->SetConnectedBody(b2);
        j->SetEnableCollision(true);
        j->SetAutoConfigureDistance(false);
        j->SetAutoConfigureConnectedAnchor(false);
        j->SetAnchor(anchor);
        j->SetConnectedAnchor(connected);
        j->SetDistance(length);
        ropeJoint = j;
    };
    switch (data->ropeType) {
        case RopeType::Rope:
        case RopeType::Chain:
        case RopeType::Bar: {
            auto* j = b1->object()->AddComponent<DistanceJoint2D>();
            setUp(j);
            // The bar holds its length both ways; rope and chain only limit it and may go slack.
            j->SetMaxDistanceOnly(data->ropeType != RopeType::Bar);
            break;
        }
        case RopeType::Elastic:
        case RopeType::Spring: {
            auto* j = b1->object()->AddComponent<SpringJoint2D>();
            setUp(j);
            j->SetFrequency(data->ropeType == RopeType::Spring ? kSpringFrequency
                                                               : kElasticFrequency);
            break;
        }
    }
}

void Rope::SetPlayState(PlayState state, bool saveOrInherit) {
    Part* a = partA.get();
    Part* b = partB.get();
    if (!a || !b) return;
    for (Part* p : {a, b})
        if (p->playState != state) p->SetPlayState(state, saveOrInherit, false);
}

std::pair<Rigidbody2D*, Rigidbody2D*> Rope::GetBodies() const { return {body1.get(), body2.get()}; }

void Rope::CutAt() {
    // A cut cord holds nothing any more: the rope ends as if erased, so undo brings it back.
    Remove();
}

// A null part leaves both part references in place; otherwise only the references to the given
// part are cleared.
void Rope::RemovePart(Part* part) {
    for (Part* p : {partA.get(), partB.get()}) {
        if (!p || p == part) continue;
        auto& list = p->ropes;
        list.erase(std::remove(list.begin(), list.end(), Ref<RopeLink>(this)), list.end());
    }
    if (part) PartGone(*part);
}

void Rope::LateUpdate() {
    if (!data || object()->destroyPending()) return;
    // A set knot flag with an empty body means that the body was tied and has since gone.
    if ((setKnot1 && !body1) || (setKnot2 && !body2)) {
        Remove();
        return;
    }
    Rigidbody2D* b1 = body1.get();
    Rigidbody2D* b2 = body2.get();
    if (!b1 || !b2) return;
    Vector2 k1 = Knot(*b1, data->anchorOffset1);
    Vector2 k2 = Knot(*b2, data->anchorOffset2);
    dist = (k2 - k1).magnitude();
    if (data->ropeType == RopeType::Elastic)
        if (Joint2D* j = ropeJoint.get()) {
            // Turning the joint off below the rest length keeps the band from pushing: with
            // maxDistance 2 it is off at 1.5 and on at 2.3.
            bool taut = dist >= data->maxDistance;
            if (j->enabled() != taut) j->SetEnabled(taut);
        }
    PlaceCord(k1, k2);
}

namespace {

struct CordLook {
    float width;
    Color color;
};
// Thin brown rope, thick dark chain, thin red band, thick grey bar, light coil.
constexpr CordLook kCordLooks[] = {{0.06f, {0.55f, 0.42f, 0.25f, 1}},
                                   {0.14f, {0.62f, 0.63f, 0.68f, 1}},
                                   {0.07f, {0.85f, 0.2f, 0.15f, 1}},
                                   {0.16f, {0.6f, 0.6f, 0.62f, 1}},
                                   {0.05f, {0.75f, 0.75f, 0.8f, 1}}};
// Negative z is nearer the camera, so the knot rings lie in front of the cord.
constexpr float kCordDepth = -0.25f, kKnotDepth = -0.3f;

// The enum's number picks the row, so the table must follow the order of RopeType. Any number
// outside 0 to 4 gives null, and callers then use a default or change nothing.
const CordLook* LookOf(RopeType type) {
    int i = static_cast<int>(type);
    return i >= 0 && i < 5 ? &kCordLooks[i] : nullptr;
}

}  // namespace

float Rope::CordWidth(RopeType type) {
    const CordLook* l = LookOf(type);
    return l ? l->width : 0.06f;
}

Color Rope::CordColor(RopeType type) {
    const CordLook* l = LookOf(type);
    return l ? l->color : Color::white();
}

// PlaceCord goes by the visibility chosen here, so this must run before the first LateUpdate. An
// elastic of rest length 4 gets a texture scale of 2 and keeps it when stretched to 6, where
// another strip would go to 3.
void Rope::DressCord() {
    if (!data) return;
    RopeType type = data->ropeType;
    bool coil = type == RopeType::Spring;
    if (MeshRenderer* cord = cord_renderer.get()) {
        cord->visible = !coil;
        if (Material* m = cord->material().get()) {
            m->color = CordColor(type);
            m->mainTexture = RopeCord::Pattern(type);
            // A band stretches its pattern with it: its ridges are spaced for the rest length.
            if (type == RopeType::Elastic)
                m->mainTextureScale = {1, std::max(data->maxDistance, 0.f) * 0.5f};
        }
    }
    for (MeshRenderer* knot : {knot1_renderer.get(), knot2_renderer.get()})
        if (knot) knot->visible = type == RopeType::Rope;
    // The coil stays a line; the other kinds draw the patterned strip instead.
    if (auto* line = object()->GetComponent<LineRenderer>()) line->visible = coil;
}

void Rope::PlaceCord(Vector2 k1, Vector2 k2) {
    RopeType type = data->ropeType;
    object()->transform.SetPosition({(k1.x + k2.x) / 2, (k1.y + k2.y) / 2, 0});
    if (MeshRenderer* cord = cord_renderer.get(); cord && cord->visible) {
        // The strip hangs along its own -y from knot 1: turned to point at knot 2.
        Transform& t = cord->object()->transform;
        // An unturned strip points along -y, which is -90 degrees, so 90 is added to the angle.
        // With knot 2 straight to the right, atan2 gives 0 and the strip turns by 90. The length
        // comes from dist, which LateUpdate sets just before this call.
        Vector2 along = k2 - k1;
        float deg =
            dist > 1e-6f ? std::atan2(along.y, along.x) * 180 / std::numbers::pi_v<float> + 90 : 0;
        t.SetPosition({k1.x, k1.y, kCordDepth});
        t.SetRotation(Quaternion::Euler({0, 0, deg}));
        t.SetLocalScale({CordWidth(type), dist * 0.5f, 1});
        if (type != RopeType::Elastic)
            if (Material* m = cord->material().get()) m->mainTextureScale = {1, dist * 0.5f};
    }
    if (MeshRenderer* k = knot1_renderer.get())
        k->object()->transform.SetPosition({k1.x, k1.y, kKnotDepth});
    if (MeshRenderer* k = knot2_renderer.get())
        k->object()->transform.SetPosition({k2.x, k2.y, kKnotDepth});
    if (auto* line = object()->GetComponent<LineRenderer>(); line && line->visible) {
        line->useWorldSpace = true;
        line->SetPositions(CordPoints(type, k1, k2));
    }
}

// Finds the point of the straight line between the knots that is nearest to p, and adds half the
// cord's width to the reach. With knots at (0, 0) and (4, 0), p at (5, 0) gives t = 1.25, clamped
// to 1, so the distance is 1. Coinciding knots use t = 0 to avoid dividing by zero.
bool Rope::Touches(Vector2 p, float reach) const {
    Rigidbody2D* b1 = body1.get();
    Rigidbody2D* b2 = body2.get();
    if (!data || !b1 || !b2) return false;
    Vector2 a = Knot(*b1, data->anchorOffset1), b = Knot(*b2, data->anchorOffset2);
    Vector2 ab = b - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.f, 1.f) : 0;
    Vector2 q = a + ab * t;
    return (p - q).magnitude() <= reach + CordWidth(data->ropeType) / 2;
}

void Rope::Dress(LineRenderer& line, RopeType type) {
    const CordLook* l = LookOf(type);
    if (!l) return;
    line.SetWidth(l->width);
    line.SetColor(l->color);
}

std::vector<Vector3> Rope::CordPoints(RopeType type, Vector2 k1, Vector2 k2) {
    constexpr float z = -0.25f;  // a quarter unit toward the camera, in front of the parts
    if (type != RopeType::Spring) return {{k1.x, k1.y, z}, {k2.x, k2.y, z}};
    // A coil of fixed turns, so it bunches when pushed and opens when pulled.
    constexpr int kTurns = 12;
    constexpr float kRadius = 0.15f;
    Vector2 along = k2 - k1;
    float len = along.magnitude();
    // A unit vector across the cord. For coinciding knots it is zero, so the whole coil collapses
    // onto the knot.
    Vector2 side = len > 1e-6f ? Vector2{-along.y / len, along.x / len} : Vector2{0, 0};
    std::vector<Vector3> pts;
    pts.push_back({k1.x, k1.y, z});
    // Places 24 points on alternating sides, from 1/48 to 47/48 of the way. With the two knots
    // that makes 26 points at any length.
    for (int i = 0; i < kTurns * 2; ++i) {
        float t = (i + 0.5f) / (kTurns * 2);
        float s = (i % 2 ? -kRadius : kRadius);
        Vector2 p = k1 + along * t + side * s;
        pts.push_back({p.x, p.y, z});
    }
    pts.push_back({k2.x, k2.y, z});
    return pts;
}

// The joint sits on body 1's object, not on the rope's, so without this it would outlive the rope
// and keep the bodies tied.
void Rope::OnDestroy() {
    if (Joint2D* j = ropeJoint.get())
        if (Scene* s = j->scene()) s->Destroy(j);
    ropeJoint = nullptr;
}

}  // namespace bw
