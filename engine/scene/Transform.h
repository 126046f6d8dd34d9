#pragma once
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace bw {

class Object;

enum class Space { Self, World };

/// Placement of an object relative to its parent: position, rotation (quaternion), scale in 3D.
/// World values are derived from the parent chain whenever asked.
class Transform {
public:
    explicit Transform(Object* owner) : owner_(owner) {}

    Object* object() const { return owner_; }
    Transform* parent() const;

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    // A value equal to the current one is no change: the version stays, so bodies and colliders
    // that follow this transform are not moved or rebuilt (a restore writes every part's size).
    void SetLocalPosition(Vector3 p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        ++version_;
    }
    void SetLocalRotation(Quaternion q) {
        q = q.normalized();
        if (q == localRotation_) return;
        localRotation_ = q;
        ++version_;
    }
    void SetLocalScale(Vector3 s) {
        if (s == localScale_) return;
        localScale_ = s;
        ++version_;
    }
    /// Position and a rotation already of unit length, in the parent's space, as one change:
    /// the physics write-back of every moving body each step.
    void SetLocalPose(Vector3 p, Quaternion unit) {
        localPosition_ = p;
        localRotation_ = unit;
        ++version_;
    }

    Vector3 position() const;
    Quaternion rotation() const;
    /// Product of the scales up the chain (exact for unrotated or uniformly scaled parents).
    Vector3 lossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);

    /// Euler angles in degrees; for 2D use, `eulerAngles().z` is the angle about z.
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    void Rotate(Vector3 eulerDeg, Space space = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    /// Turns +z (forward) towards the target point, +y towards `up`.
    void LookAt(Vector3 target, Vector3 up = Vector3::up());
    void Translate(Vector3 d, Space space = Space::Self);

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return rotation().inverse() * d; }
    Vector3 TransformVector(Vector3 v) const;
    Vector3 InverseTransformVector(Vector3 v) const;

    /// Bumped on every change of this transform's local values (not its parents').
    unsigned version() const { return version_; }

private:
    Object* owner_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    unsigned version_ = 0;
};

}  // namespace bw
