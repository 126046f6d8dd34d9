#include "game/parts/propulsion/Flame.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Object.h"
#include "game/parts/common/Ignitable.h"

namespace bw {

void Flame::OnTriggerEnter2D(Collider2D& other) {
    Object* o = other.object();
    if (!o) return;
    // Only the collider's own object: a bomb on a beam is lit by touching the bomb, not the beam.
    for (const auto& c : o->components())
        if (auto* target = dynamic_cast<Ignitable*>(c.get())) {
            target->IgniteBomb();
            ++lit;
            return;
        }
}

}  // namespace bw
