/*
 * Finds ray hits and trigger overlaps by testing every registered collider, with no spatial index.
 * Ray queries filter the list, collect hits in world space and sort them by distance. After each
 * fixed step a fresh set of overlapping pairs is compared with touching_, which holds the pairs
 * already announced, and the differences become exit and enter calls. Unregister uses the same
 * exit path, so a collider that leaves the list also ends its contacts. A pair is stored with the
 * lower address first.
 */
#include "engine/physics3d/Physics3D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics3d/BoxCollider3D.h"
#include "engine/physics3d/HeightFieldCollider3D.h"
#include "engine/physics3d/SphereCollider3D.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"

namespace bw {

Physics3D& Physics3D::Of(Scene& scene) {
    if (auto* p = scene.GetSystem<Physics3D>()) return *p;
    return *scene.EmplaceSystem<Physics3D>(scene);
}

void Physics3D::Register(Collider3D* c) {
    // The list holds each collider once; a second entry would make RaycastAll report the same hit
    // twice.
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}

// The collider leaves the list before its exits are announced, so a ray cast from an exit handler
// no longer finds it. Calling this for a collider that isn't registered and touches nothing does
// nothing.
void Physics3D::Unregister(Collider3D* c) {
    std::erase(colliders_, c);
    // Pairs are copied out first because Exit erases from touching_, which would invalidate the
    // iterator of a loop over it.
    std::vector<std::pair<Collider3D*, Collider3D*>> gone;
    for (auto& p : touching_)
        if (p.first == c || p.second == c) gone.push_back(p);
    for (auto& p : gone) Exit(p.first, p.second);
}

void Physics3D::IgnoreLayerCollision(int a, int b, bool ignore) {
    // ignore_ has 32 rows of 32 bits, so any other number would index past the array or shift too
    // far.
    if (a < 0 || a > 31 || b < 0 || b > 31) return Log::Line("Physics3D: layers are 0 to 31; unchanged");
    if (ignore) {
        // Both rows are kept in step, which lets the pair test read just one of them. For layers 3
        // and 5, row 3 gets bit 5 and row 5 gets bit 3.
        ignore_[a] |= 1u << b;
        ignore_[b] |= 1u << a;
    } else {
        ignore_[a] &= ~(1u << b);
        ignore_[b] &= ~(1u << a);
    }
}

std::vector<RaycastHit3D> Physics3D::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                uint32_t mask) const {
    std::vector<RaycastHit3D> hits;
    if (!origin.isFinite() || !direction.isFinite() || std::isnan(maxDistance)) {
        Log::Line("Physics3D: ray must be finite; nothing hit");
        return hits;
    }
    Vector3 dir = direction.normalized();
    // A direction that normalizes to zero gives no ray, and a zero or negative distance gives no
    // range. Both yield an empty result without a log line.
    if (dir == Vector3{} || !(maxDistance > 0)) return hits;
    // Infinity passes the check above, since only NaN is refused for the distance, and is cut to a
    // finite length here.
    maxDistance = std::min(maxDistance, 1e6f);
    for (Collider3D* c : colliders_) {
        if (!c->isActiveAndEnabled() || (c->isTrigger && !queriesHitTriggers)) continue;
        if (!(mask & (1u << c->object()->layer()))) continue;
        if (auto h = c->Raycast(origin, dir, maxDistance)) hits.push_back(*h);
    }
    // The stable sort keeps hits at equal distance in registration order, so ties come out the
    // same way on each call.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit3D& a, const RaycastHit3D& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit3D> Physics3D::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                               uint32_t mask) const {
    // Costs as much as RaycastAll, since every hit is gathered and sorted before the first is
    // taken.
    auto all = RaycastAll(origin, direction, maxDistance, mask);
    if (all.empty()) return std::nullopt;
    return all.front();
}

namespace {

bool BoxesOverlap(const BoxCollider3D& a, const BoxCollider3D& b) {
    // Separating axes: three face normals of each box and their nine cross products.
    Vector3 ca, ha, cb, hb;
    a.WorldBox(ca, ha);
    b.WorldBox(cb, hb);
    Quaternion qa = a.transform().rotation(), qb = b.transform().rotation();
    Vector3 A[3] = {qa * Vector3::right(), qa * Vector3::up(), qa * Vector3::forward()};
    Vector3 B[3] = {qb * Vector3::right(), qb * Vector3::up(), qb * Vector3::forward()};
    float ea[3] = {ha.x, ha.y, ha.z}, eb[3] = {hb.x, hb.y, hb.z};
    Vector3 d = cb - ca;
    auto separated = [&](Vector3 axis) {
        // Nearly parallel edges have a cross product close to zero, which gives no usable
        // direction. Such an axis is treated as not separating, so rounding noise can't decide the
        // result.
        if (axis.sqrMagnitude() < 1e-10f) return false;
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += ea[i] * std::fabs(Vector3::Dot(A[i], axis));
            rb += eb[i] * std::fabs(Vector3::Dot(B[i], axis));
        }
        // Compares the distance between centres with the summed reach of both boxes along the
        // axis. With reaches of 1 and 1, a distance of 3 separates them, while exactly 2 counts as
        // touching. Both sides grow with the axis length, so the cross products need no
        // normalizing.
        return std::fabs(Vector3::Dot(d, axis)) > ra + rb;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(A[i]) || separated(B[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(Vector3::Cross(A[i], B[j]))) return false;
    return true;
}

// Samples the box's eight corners and its centre; one point at or below the field's height there
// is enough.
bool BoxOnField(const BoxCollider3D& b, const HeightFieldCollider3D& f) {
    Vector3 c, h;
    b.WorldBox(c, h);
    Quaternion q = b.transform().rotation();
    for (int k = 0; k < 9; ++k) {
        // The three low bits of k choose the signs of the corner: k = 5 is binary 101, giving +x,
        // -y, +z. The value 8 stands for the centre.
        Vector3 p = k == 8 ? c
                           : c + q * Vector3{(k & 1 ? h.x : -h.x), (k & 2 ? h.y : -h.y), (k & 4 ? h.z : -h.z)};
        // A point for which the field reports no height is skipped.
        if (auto y = f.HeightAt(p.x, p.z); y && p.y <= *y) return true;
    }
    return false;
}

}  // namespace

bool Physics3D::Overlap(const Collider3D& a, const Collider3D& b) {
    Vector3 amin, amax, bmin, bmax;
    a.Bounds(amin, amax);
    b.Bounds(bmin, bmax);
    // Cheap rejection by axis-aligned bounds before the exact shape tests. Bounds that merely
    // touch go on to those tests.
    if (amin.x > bmax.x || bmin.x > amax.x || amin.y > bmax.y || bmin.y > amax.y || amin.z > bmax.z ||
        bmin.z > amax.z)
        return false;
    if (auto* s = dynamic_cast<const SphereCollider3D*>(&a)) {
        Vector3 c = s->worldCenter();
        // Compares squared lengths to avoid a root. For spheres of radius 1 and 2 with centres 3
        // apart, the closest point is 1 away, and 1 <= 1 counts as overlap.
        return (b.ClosestPoint(c) - c).sqrMagnitude() <= s->worldRadius() * s->worldRadius();
    }
    // Swapping the arguments recurses only once, because the sphere is then first and the branch
    // above returns.
    if (dynamic_cast<const SphereCollider3D*>(&b)) return Overlap(b, a);
    auto* ba = dynamic_cast<const BoxCollider3D*>(&a);
    auto* bb = dynamic_cast<const BoxCollider3D*>(&b);
    if (ba && bb) return BoxesOverlap(*ba, *bb);
    auto* fa = dynamic_cast<const HeightFieldCollider3D*>(&a);
    auto* fb = dynamic_cast<const HeightFieldCollider3D*>(&b);
    if (ba && fb) return BoxOnField(*ba, *fb);
    if (bb && fa) return BoxOnField(*bb, *fa);
    return false;  // two height fields never meet
}

void Physics3D::Exit(Collider3D* a, Collider3D* b) {
    // Erased before any handler runs, so a handler that unregisters one of the two doesn't find
    // this pair again and announce it twice.
    touching_.erase({a, b});
    Ref<Collider3D> ra(a), rb(b);
    // Every active component on the object is told, not just the collider. The size is read again
    // on each turn because a handler may change the list, and delivery stops once either Ref tests
    // false.
    for (size_t i = 0; i < a->object()->components().size(); ++i)
        if (Component* c = a->object()->components()[i].get(); ra && rb && c->isActiveAndEnabled())
            c->OnTriggerExit(*b);
    for (size_t i = 0; i < b->object()->components().size(); ++i)
        if (Component* c = b->object()->components()[i].get(); ra && rb && c->isActiveAndEnabled())
            c->OnTriggerExit(*a);
}

// Disabling a collider or ignoring its layer keeps its pairs out of the new set, so they end with
// an exit just as if the shapes had moved apart.
void Physics3D::OnAfterFixedStep() {
    std::set<std::pair<Collider3D*, Collider3D*>> now;
    // Starting j after i visits each pair once: four colliders give six tests.
    for (size_t i = 0; i < colliders_.size(); ++i)
        for (size_t j = i + 1; j < colliders_.size(); ++j) {
            Collider3D* a = colliders_[i];
            Collider3D* b = colliders_[j];
            if (!a->isTrigger && !b->isTrigger) continue;
            if (!a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
            if (ignore_[a->object()->layer()] & (1u << b->object()->layer())) continue;
            if (a->object() == b->object()) continue;
            // Ordering by address gives a pair the same key whatever its registration order.
            // Otherwise an unchanged contact could look like an exit plus an enter.
            if (a > b) std::swap(a, b);
            if (Overlap(*a, *b)) now.insert({a, b});
        }
    // Both differences are taken before any handler runs, since Exit and the enter loop change
    // touching_. Exits are delivered before enters.
    std::vector<std::pair<Collider3D*, Collider3D*>> left, entered;
    for (auto& p : touching_)
        if (!now.count(p)) left.push_back(p);
    for (auto& p : now)
        if (!touching_.count(p)) entered.push_back(p);
    for (auto& p : left) Exit(p.first, p.second);
    for (auto& [a, b] : entered) {
        // Recorded before the handlers run, so a collider unregistered by one of them still gets
        // its exit through Unregister.
        touching_.insert({a, b});
        Ref<Collider3D> ra(a), rb(b);
        for (size_t i = 0; i < a->object()->components().size(); ++i)
            if (Component* c = a->object()->components()[i].get(); ra && rb && c->isActiveAndEnabled())
                c->OnTriggerEnter(*b);
        for (size_t i = 0; i < b->object()->components().size(); ++i)
            if (Component* c = b->object()->components()[i].get(); ra && rb && c->isActiveAndEnabled())
                c->OnTriggerEnter(*a);
    }
}

void Physics3D::OnObjectRemoving(Object& o) {
    // colliders_ and touching_ hold plain pointers, so the object's colliders must be dropped from
    // both here.
    for (auto& c : o.components())
        if (auto* col = dynamic_cast<Collider3D*>(c.get())) Unregister(col);
}

}  // namespace bw
