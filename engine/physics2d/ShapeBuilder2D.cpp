#include "engine/physics2d/ShapeBuilder2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics2d/B2Convert.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PolygonDecomposition.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"

namespace bw {

namespace {
// Box2D asserts on chain points closer than its linear slop (0.005); keep a margin.
constexpr float kChainWeld = 0.006f;
}  // namespace

ShapeBuilder2D::ShapeBuilder2D(Collider2D& c, b2Body* body, const PhysicsMaterial2D& material)
    : c_(c), body_(body), material_(material) {
    Vector3 s = c.transform().lossyScale();
    scale_ = std::max(std::fabs(s.x), std::fabs(s.y));
}

Vector2 ShapeBuilder2D::ToBody(Vector2 local) const {
    Vector3 w = c_.transform().TransformPoint(Vector3(local + c_.offset()));
    return b2c::From(body_->GetLocalPoint({w.x, w.y}));
}

void ShapeBuilder2D::Reject(const std::string& what) {
    if (rejected_) return;
    rejected_ = true;
    Log::Line(c_.object()->name + ": " + what);
}

void ShapeBuilder2D::Finish(void* shape) {
    b2FixtureDef d;
    d.shape = static_cast<b2Shape*>(shape);
    // Box2D recomputes the body's mass for every fixture made with a density, which makes an
    // outline of many pieces quadratic; the density goes on afterwards and the body's mass is
    // computed once when the physics layer applies it after the rebuild.
    d.density = 0;
    d.friction = std::isfinite(material_.friction) ? std::max(0.f, material_.friction) : 0.4f;
    d.restitution = std::isfinite(material_.bounciness) ? std::max(0.f, material_.bounciness) : 0.f;
    d.isSensor = c_.isTrigger();
    d.userData.pointer = reinterpret_cast<uintptr_t>(&c_);
    b2Fixture* f = body_->CreateFixture(&d);
    f->SetDensity(c_.density());
    c_.fixtures_.push_back(f);
}

void ShapeBuilder2D::AddConvex(const std::vector<Vector2>& local) {
    std::vector<Vector2> pts;
    pts.reserve(local.size());
    for (Vector2 p : local) pts.push_back(ToBody(p));
    std::vector<std::vector<Vector2>> pieces;
    if (auto safe = SafeConvexPolygon(pts); !safe.empty())
        pieces.push_back(std::move(safe));
    else if (pts.size() > 8)
        pieces = DecomposeOutline(pts);
    if (pieces.empty()) {
        Reject("degenerate polygon shape dropped");
        return;
    }
    for (auto& piece : pieces) {
        auto safe = SafeConvexPolygon(piece);
        if (safe.empty()) {
            Reject("degenerate polygon piece dropped");
            continue;
        }
        b2Vec2 v[b2_maxPolygonVertices];
        for (size_t i = 0; i < safe.size(); ++i) v[i] = b2c::To(safe[i]);
        b2PolygonShape s;
        s.Set(v, static_cast<int32>(safe.size()));
        Finish(&s);
    }
}

void ShapeBuilder2D::AddCircle(Vector2 center, float radius) {
    float r = radius * scale_;
    Vector2 c = ToBody(center);
    if (!std::isfinite(r) || r < 0.001f || !c.isFinite()) {
        Reject("circle too small or not finite; dropped");
        return;
    }
    b2CircleShape s;
    s.m_p = b2c::To(c);
    s.m_radius = r;
    Finish(&s);
}

void ShapeBuilder2D::AddEdge(Vector2 a, Vector2 b) {
    Vector2 pa = ToBody(a), pb = ToBody(b);
    if (!pa.isFinite() || !pb.isFinite() || (pa - pb).sqrMagnitude() <= kChainWeld * kChainWeld) {
        Reject("edge too short or not finite; dropped");
        return;
    }
    b2EdgeShape s;
    s.SetTwoSided(b2c::To(pa), b2c::To(pb));
    Finish(&s);
}

void ShapeBuilder2D::AddChain(const std::vector<Vector2>& local, bool loop) {
    std::vector<b2Vec2> v;
    for (Vector2 p : local) {
        Vector2 q = ToBody(p);
        if (!q.isFinite()) {
            Reject("chain point not finite; chain dropped");
            return;
        }
        if (!v.empty() && (q - b2c::From(v.back())).sqrMagnitude() <= kChainWeld * kChainWeld)
            continue;
        v.push_back(b2c::To(q));
    }
    if (loop)
        while (v.size() > 1 && b2DistanceSquared(v.front(), v.back()) <= kChainWeld * kChainWeld)
            v.pop_back();
    if (v.size() < (loop ? 3u : 2u)) {
        Reject("chain needs more distinct points; dropped");
        return;
    }
    // Box2D's chain edges are solid on the right of their direction. Our open chains are solid on
    // the left (a ground listed left to right holds things up) and loops from outside either way.
    if (loop) {
        float area2 = 0;
        for (size_t i = 0; i < v.size(); ++i) area2 += b2Cross(v[i], v[(i + 1) % v.size()]);
        if (area2 < 0) std::reverse(v.begin(), v.end());
    } else {
        std::reverse(v.begin(), v.end());
    }
    b2ChainShape s;
    if (loop) {
        s.CreateLoop(v.data(), static_cast<int32>(v.size()));
    } else {
        b2Vec2 prev = v[0] + (v[0] - v[1]);
        b2Vec2 next = v.back() + (v.back() - v[v.size() - 2]);
        s.CreateChain(v.data(), static_cast<int32>(v.size()), prev, next);
    }
    Finish(&s);
}

}  // namespace bw
