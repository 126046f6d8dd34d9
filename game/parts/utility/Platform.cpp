#include "game/parts/utility/Platform.h"

#include "engine/math/Quaternion.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PhysicsTypes2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/parts/utility/UtilitySettings.h"

namespace bw {

void Platform::OnPartFixedStep() {
    // A paused platform does not move: its legs stay as they were.
    Rigidbody2D* body = partBodies.empty() ? nullptr : partBodies[0].get();
    if (body && body->constraints() == RigidbodyConstraints2D::FreezeAll) return;
    ReachDown();
}

void Platform::ReachDown() {
    legsOnGround = 0;
    // The ground's solid is the landscape's line that parts stand on; the height field behind it
    // is scenery and may not reach the depth the part stands at.
    Physics2D& physics = Physics2D::Of(*scene());
    for (auto& ref : platformLegs) {
        Object* leg = ref.get();
        if (!leg) continue;
        Vector3 from = leg->transform.position();
        for (const RaycastHit2D& hit : physics.RaycastAll({from.x, from.y}, {0, -1}, kReach)) {
            if (!hit.collider || hit.collider->object()->tag != "Terrain") continue;
            // The leg's picture hangs along its own -y: straight down, as long as the drop.
            leg->transform.SetRotation(Quaternion::Euler({0, 0, 0}));
            Vector3 s = leg->transform.localScale();
            float drop = from.y - hit.point.y;
            if (s.y != drop) leg->transform.SetLocalScale({s.x, drop, s.z});
            ++legsOnGround;
            break;
        }
    }
}

std::vector<std::pair<std::string, double>> Platform::LiveState() const {
    return {{UtilitySettings::State::kLegs, legsOnGround}};
}

}  // namespace bw
