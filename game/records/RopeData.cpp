/*
 * Converts rope knots between world points and offsets held in a body's unturned frame. Tying a
 * knot stores both forms, and KnotPoint reverses AnchorOffset, so a knot follows its body as that
 * moves and turns. SetKnot1 must run before SetKnot2, which measures the length from p_a.
 */
#include "game/records/RopeData.h"

#include <cmath>

namespace bw {

namespace {

Vector2 Turn(Vector2 v, float deg) {
    float r = deg * 3.14159265358979f / 180.f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

std::shared_ptr<SerializableVector3> RopeData::AnchorOffset(Vector2 bodyPos, float bodyDeg,
                                                            Vector3 p) {
    // Body at (5, 0) turned 90 degrees, knot at (3, 0): the difference (2, 0) turned back gives
    // about (0, -2).
    Vector2 o = Turn(bodyPos - Vector2{p.x, p.y}, -bodyDeg);
    return std::make_shared<SerializableVector3>(o.x, o.y, 0.f);
}

Vector2 RopeData::KnotPoint(const SerializableVector3* offset, Vector2 bodyPos, float bodyDeg) {
    Vector2 o = offset ? Vector2{offset->x, offset->y} : Vector2{};
    return bodyPos - Turn(o, bodyDeg);
}

Vector2 RopeData::JointAnchor(const SerializableVector3* offset, Vector3 scale) {
    auto axis = [](float o, float s) {
        // Offset 2 at scale 4 gives -0.5; a quotient that overflows on a tiny scale becomes 0
        // below.
        float a = (s != 0 && std::isfinite(s)) ? -o / s : -o;
        return std::isfinite(a) ? a : 0.f;
    };
    if (!offset) return {};
    return {axis(offset->x, scale.x), axis(offset->y, scale.y)};
}

void RopeData::SetKnot1(RopeType type, int32_t partId, int32_t bodyId, Vector2 bodyPos,
                        float bodyDeg, Vector3 p) {
    ropeType = type;
    part_a_id = partId;
    body_a_id = bodyId;
    p_a = std::make_shared<SerializableVector3>(p.x, p.y, p.z);
    anchorOffset1 = AnchorOffset(bodyPos, bodyDeg, p);
}

void RopeData::SetKnot2(int32_t partId, int32_t bodyId, Vector2 bodyPos, float bodyDeg, Vector3 p) {
    part_b_id = partId;
    body_b_id = bodyId;
    p_b = std::make_shared<SerializableVector3>(p.x, p.y, p.z);
    anchorOffset2 = AnchorOffset(bodyPos, bodyDeg, p);
    // Without a first knot, p is measured against itself and the length is 0.
    Vector2 a = p_a ? Vector2{p_a->x, p_a->y} : Vector2{p.x, p.y};
    maxDistance = (Vector2{p.x, p.y} - a).magnitude();
}

std::shared_ptr<RopeData> RopeData::Copy() const {
    // This shares all four vector records; the offsets are then replaced by separate ones.
    auto c = std::make_shared<RopeData>(*this);
    if (anchorOffset1) c->anchorOffset1 = anchorOffset1->MakeCopy();
    if (anchorOffset2) c->anchorOffset2 = anchorOffset2->MakeCopy();
    return c;
}

}  // namespace bw
