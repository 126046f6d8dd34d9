/*
 * Turns a collider entering the spray area into the part behind it and paints that part. The
 * colour is read from the painter's setting at each entry, so a changed colour applies from the
 * next entry on.
 */
#include "game/parts/shapes/SprayPaint.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "game/core/Part.h"
#include "game/parts/shapes/ShapeSettings.h"
#include "game/records/SerializableVector3.h"

namespace bw {

void SprayPaint::OnTriggerEnter2D(Collider2D& other) {
    Rigidbody2D* body = other.attachedRigidbody();
    if (!body || !painter) return;
    Object* o = body->object();
    Part* target = o->GetComponentInParent<Part>();
    if (!target) target = o->GetComponentInChildren<Part>();
    if (!target || target == painter.get()) return;
    auto setting = painter->partData->GetSetting(ShapeSettings::kPaintColor);
    if (!setting || setting->points.empty() || !setting->points[0]) return;  // no colour set
    const SerializableVector3& c = *setting->points[0];
    // NaN and infinity become 0, since std::clamp would let NaN through; 1.5 becomes 1.
    auto channel = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; };
    target->Paint({channel(c.x), channel(c.y), channel(c.z), 1});
}

}  // namespace bw
