/*
 * Poses the three belt pieces for one pointer position; a missing piece is skipped.
 */
#include "game/parts/common/TorqueConnector.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/Object.h"

namespace bw {

Vector3 LayBelt(TorqueConnector& engine, Vector3 pointer) {
    Object* near = engine.engineSide.get();
    Vector3 from = near ? near->transform.position() : engine.transform().position();
    Vector3 end{pointer.x, pointer.y, from.z};
    Vector3 d = end - from;
    float len = d.magnitude();
    // With a limit of 5 and a pointer 8 away, d is scaled by 0.625.
    if (len > engine.maxDistance && len > 0) end = from + d * (engine.maxDistance / len);
    // When both ends coincide there is no direction to face, so the turn is skipped.
    if (near && end != from) near->transform.LookAt(end);
    if (Object* mid = engine.middle.get(); mid && end != from) mid->transform.LookAt(end);
    if (Object* far = engine.effectorSide.get()) {
        far->transform.SetPosition(end);
        if (end != from) far->transform.LookAt(from);
        far->transform.Rotate(Vector3{1, 0, 0}, 180);
        if (Object* mid = engine.middle.get()) {
            // Read after the far piece has moved, so the stretch matches this call's length.
            float length = far->transform.localPosition().magnitude();
            mid->transform.SetLocalScale({1, 1, length});
        }
    }
    return end;
}

}  // namespace bw
