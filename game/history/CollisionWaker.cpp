/*
 * Gives a collider object its outline, its held-part layer and its impact sounds. SolvePoints
 * takes the points from OutlineOf, or the fallback points when there are none, and ends in
 * ShowLines, which sets width, look and visibility from the selection and x-ray state. Selection
 * goes through ShowLines as well, so the line's look is decided in one place. Collisions take a
 * separate path: those that are hard enough go to the sound pool.
 */
#include "game/history/CollisionWaker.h"

#include <cmath>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Object.h"
#include "game/core/Part.h"
#include "game/core/PrefabController.h"
#include "game/core/WorldController.h"
#include "game/history/CollisionSoundPool.h"

namespace bw {

namespace {

constexpr float kDepth = -0.25f;
constexpr int kCirclePoints = 33;
constexpr float kCircleStepDegrees = 11.25f;

}  // namespace

// Goes through polygons, then boxes, then circles, and each usable collider overwrites the points
// found so far. An object with a box and a circle is therefore outlined by the circle, whatever
// order they were added in.
std::vector<Vector3> CollisionWaker::OutlineOf(const Object& o) {
    std::vector<Vector3> points;
    for (auto* c : o.GetComponents<PolygonCollider2D>()) {
        if (c->isTrigger() || c->pathCount() == 0 || c->GetPath(0).empty()) continue;
        Vector2 off = c->offset();
        points.clear();
        // Only the first path is drawn, so holes or further pieces in later paths do not appear in
        // the outline.
        for (Vector2 p : c->GetPath(0)) points.push_back({p.x + off.x, p.y + off.y, kDepth});
        points.push_back(points.front());
    }
    for (auto* c : o.GetComponents<BoxCollider2D>()) {
        if (c->isTrigger()) continue;
        Vector2 off = c->offset(), h = c->size() * 0.5f;
        points = {{-h.x + off.x, h.y + off.y, kDepth},
                  {-h.x + off.x, -h.y + off.y, kDepth},
                  {h.x + off.x, -h.y + off.y, kDepth},
                  {h.x + off.x, h.y + off.y, kDepth}};
    }
    for (auto* c : o.GetComponents<CircleCollider2D>()) {
        if (c->isTrigger()) continue;
        Vector2 off = c->offset();
        float r = c->radius();
        points.clear();
        for (int i = 0; i < kCirclePoints; ++i) {
            // Turning (0, r) about the depth axis; the last point lands on the first again.
            float a = static_cast<float>(i % (kCirclePoints - 1)) * kCircleStepDegrees *
                      3.14159265358979f / 180.f;
            // 32 steps of 11.25 degrees make the full turn. With no offset, i = 0 gives (0, r), i
            // = 8 is 90 degrees and gives (-r, 0), and i = 32 wraps to angle 0, so it equals the
            // first point exactly.
            points.push_back({-r * std::sin(a) + off.x, r * std::cos(a) + off.y, kDepth});
        }
    }
    return points;
}

CollisionWaker* CollisionWaker::AddTo(Object& o, std::vector<Vector3> fallback) {
    auto* w = o.AddComponent<CollisionWaker>();
    // Set before SolvePoints, whose closing ShowLines call reads it; the other way round the
    // outline would be built hidden.
    w->_defaultShowLines = true;
    w->fallbackPoints = std::move(fallback);
    w->SolvePoints();
    return w;
}

void CollisionWaker::SetPart(Part* p) { part = p; }

void CollisionWaker::SetCollider(Collider2D* c) {
    collider = c;
    SolvePoints();
}

void CollisionWaker::Start() {
    if (!collider) collider = object()->GetComponent<Collider2D>();
    if (_densityOverride && collider) collider->SetDensity(_density);
    if (_initialized) SolvePoints();
}

void CollisionWaker::SolvePoints() {
    LineRenderer* l = lineRenderer.get();
    if (!l) l = object()->GetComponent<LineRenderer>();
    if (!l) l = object()->AddComponent<LineRenderer>();
    lineRenderer = l;
    std::vector<Vector3> points = OutlineOf(*object());
    if (points.empty()) points = fallbackPoints;
    l->useWorldSpace = false;
    l->loop = true;
    l->SetPositions(std::move(points));
    // Repeats the last requested visibility, so rebuilding the outline of a selected part does not
    // hide it, and a renderer just added gets its width and colour.
    ShowLines(shown_);
}

void CollisionWaker::ShowLines(bool show) {
    shown_ = show;
    LineRenderer* l = lineRenderer.get();
    if (!l) return;
    l->SetWidth(_selected ? kSelectedLineWidth : kLineWidth);
    auto* pc = PrefabController::instance;
    bool xray = WorldController::instance && WorldController::instance->_useXray;
    std::shared_ptr<Material> look;
    if (pc) look = _selected ? pc->linesSelected : xray ? pc->linesXray : pc->linesBlack;
    if (look) {
        l->sharedMaterial = look;
        l->SetColor(Color::white());
    } else {
        // No registry (a bare scene): plain black lines, yellow when selected.
        l->SetColor(_selected ? Color{1.f, 0.78f, 0.1f, 1} : Color::black());
    }
    // Asking to hide has no effect on a waker with _defaultShowLines; only its width and look
    // change.
    l->visible = show || _defaultShowLines;
}

void CollisionWaker::SetSelected(bool sel) {
    // Must come before ShowLines, which picks the width and material from it. Deselecting in the
    // x-ray view leaves the line visible but thin.
    _selected = sel;
    if (sel)
        ShowLines(true);
    else
        ShowLines(WorldController::instance && WorldController::instance->_useXray);
}

void CollisionWaker::SetHolding(bool s, bool /*primary*/) {
    if (!collider) collider = object()->GetComponent<Collider2D>();
    Collider2D* c = collider.get();
    Part* p = part.get();
    if (!c || !p) return;
    holding = s;
    auto* w = WorldController::instance;
    // Worked out only at this call, so the release has to call again with s false to bring the
    // part's own layer back.
    bool passThrough =
        s && w && w->collideMode == CollideMode::Overlap && w->playState == PlayState::Pause;
    c->object()->SetLayer(passThrough ? kHeldLayer : p->GetPhysicsLayer());
}

void CollisionWaker::OnCollisionEnter2D(const Collision2D& c) {
    Part* p = part.get();
    // The limit itself counts as loud enough: an impulse of 0.5 sounds, 0.49 does not.
    if (!p || c.contacts.empty() || c.normalImpulse < kSoundImpulse) return;
    // Two parts meeting would both sound: the one with the lower collider id speaks for the pair.
    if (c.collider && c.otherCollider && c.collider->object()->GetComponent<CollisionWaker>() &&
        c.collider->id() < c.otherCollider->id())
        return;
    if (auto* pool = CollisionSoundPool::instance) pool->CollideSound(*p, c);
}

}  // namespace bw
