/*
 * Works out world placement by walking from a transform up through its parents, as only local
 * values are stored. World setters convert into the parent's space and then use the local setters,
 * which raise the version only on a real change. Going to world space applies the local step first
 * and the parent's after; the inverse methods run the other way round.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/Object.h"

namespace bw {

Transform* Transform::parent() const {
    Object* p = owner_->parent();
    return p ? &p->transform : nullptr;
}

Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    // Normalized at each level so that rounding does not build up along a deep chain.
    return p ? (p->rotation() * localRotation_).normalized() : localRotation_;
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vector3 p) {
    Transform* par = parent();
    SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
    Transform* par = parent();
    // World rotation is parent times local, so the parent's inverse on the left leaves the local
    // part.
    SetLocalRotation(par ? par->rotation().inverse() * q : q);
}

void Transform::Rotate(Vector3 e, Space space) {
    Quaternion q = Quaternion::Euler(e);
    // Multiplying on the right turns about the object's own axes; on the left, about the world's.
    if (space == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (space == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 d = target - position();
    // Closer than about 1e-6 units (1e-12 squared) there is no usable direction, so the rotation
    // is kept.
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, up));
}

void Transform::Translate(Vector3 d, Space space) {
    // TransformDirection rotates without scaling, so a Self move keeps its length in world units.
    if (space == Space::Self) SetPosition(position() + TransformDirection(d));
    else SetPosition(position() + d);
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector3 v = localRotation_ * Vector3::Scale(localScale_, p) + localPosition_;
    Transform* par = parent();
    return par ? par->TransformPoint(v) : v;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Transform* par = parent();
    Vector3 v = par ? par->InverseTransformPoint(p) : p;
    v = localRotation_.inverse() * (v - localPosition_);
    // An axis scaled to 0 cannot be undone and gives 0. Otherwise, with scale 2, position 3 and no
    // rotation, point 1 maps to 5, and (5 - 3) / 2 brings back 1.
    auto div = [](float a, float s) { return s != 0 ? a / s : 0.f; };
    return {div(v.x, localScale_.x), div(v.y, localScale_.y), div(v.z, localScale_.z)};
}

Vector3 Transform::TransformVector(Vector3 v) const {
    Vector3 r = localRotation_ * Vector3::Scale(localScale_, v);
    Transform* par = parent();
    return par ? par->TransformVector(r) : r;
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    Transform* par = parent();
    Vector3 r = par ? par->InverseTransformVector(v) : v;
    r = localRotation_.inverse() * r;
    auto div = [](float a, float s) { return s != 0 ? a / s : 0.f; };
    return {div(r.x, localScale_.x), div(r.y, localScale_.y), div(r.z, localScale_.z)};
}

}  // namespace bw
