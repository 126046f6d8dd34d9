/*
 * Applies buoyancy shape by shape, then drag and flow body by body. The first pass over the
 * targets pushes each wet fixture up at its submerged centroid, which can also turn the body, and
 * sums wet and total area per body. The second pass uses the ratio of those sums to scale drag and
 * flow, so it has to wait until all the fixtures are counted.
 */
#include "engine/physics2d/BuoyancyEffector2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics2d/B2Convert.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SubmergedArea.h"
#include "engine/scene/Object.h"

namespace bw {

float BuoyancyEffector2D::surfaceY() const {
    // The surface is a level world line; the object's rotation does not tilt it. At y = 3 with
    // level 2 and y scale 0.5 it lies at 4.
    return transform().position().y + surfaceLevel * transform().lossyScale().y;
}

void BuoyancyEffector2D::Apply(Physics2D& p, float) {
    if (!std::isfinite(surfaceLevel) || !std::isfinite(density) || density <= 0) return;
    float s = surfaceY();
    // Force per unit of submerged area, opposite to gravity: gravity (0, -10) and density 2 give
    // (0, 20), so an area of 0.5 is lifted with 10.
    Vector2 lift = -p.gravity() * density;
    struct BodyShare {
        Rigidbody2D* rb;
        float submerged = 0, total = 0;
    };
    std::vector<BodyShare> shares;
    for (Collider2D* c : Targets(p)) {
        Rigidbody2D* rb = c->attachedRigidbody();
        auto it = std::find_if(shares.begin(), shares.end(), [&](auto& b) { return b.rb == rb; });
        if (it == shares.end()) it = shares.insert(shares.end(), {rb});
        for (b2Fixture* f : c->fixtures()) {
            const b2Transform& xf = f->GetBody()->GetTransform();
            Submerged sub;
            float total = 0;
            const b2Shape* shape = f->GetShape();
            if (shape->GetType() == b2Shape::e_polygon) {
                auto* poly = static_cast<const b2PolygonShape*>(shape);
                std::vector<Vector2> pts;
                for (int i = 0; i < poly->m_count; ++i) pts.push_back(b2c::From(b2Mul(xf, poly->m_vertices[i])));
                sub = SubmergedPolygon(pts, s);
                // A surface far above everything makes the whole polygon count as submerged, which
                // yields its full area.
                total = SubmergedPolygon(pts, 1e30f).area;
            } else if (shape->GetType() == b2Shape::e_circle) {
                auto* circle = static_cast<const b2CircleShape*>(shape);
                Vector2 center = b2c::From(b2Mul(xf, circle->m_p));
                sub = SubmergedCircle(center, circle->m_radius, s);
                total = circle->m_radius * circle->m_radius * 3.14159265f;
            } else {
                continue;  // lines have no area
            }
            // Added before the dry-shape test, so shapes above the surface still lower the body's
            // submerged share.
            it->total += total;
            if (sub.area <= 0) continue;
            it->submerged += sub.area;
            rb->AddForceAtPosition(lift * sub.area, sub.centroid);
        }
    }
    for (BodyShare& b : shares) {
        if (b.submerged <= 0 || b.total <= 0) continue;
        // Two shapes of area 1 with one fully under give 0.5, hence half the drag and flow. The
        // cap absorbs rounding between the two area sums.
        float k = std::min(1.f, b.submerged / b.total);
        Rigidbody2D* rb = b.rb;
        if (linearDrag > 0) rb->AddForce(rb->velocity() * (-linearDrag * k * rb->mass()));
        if (angularDrag > 0)
            rb->AddTorque(-angularDrag * k * rb->inertia() * rb->angularVelocity() * b2c::kDegToRad);
        if (flowMagnitude != 0 && std::isfinite(flowMagnitude) && std::isfinite(flowAngle)) {
            float rad = flowAngle * b2c::kDegToRad;
            rb->AddForce(Vector2{std::cos(rad), std::sin(rad)} * (flowMagnitude * k));
        }
    }
}

}  // namespace bw
