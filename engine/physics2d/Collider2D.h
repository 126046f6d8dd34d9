#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics2d/PhysicsComponent2D.h"
#include "engine/physics2d/PhysicsTypes2D.h"

class b2Body;
class b2Fixture;

namespace bw {

class Physics2D;
class Rigidbody2D;
class ShapeBuilder2D;

/// Base of the 2D colliders. A collider sits on the nearest body among its object and the
/// object's parents, or on a static body of its own when there is none; its shapes follow its
/// object's pose and scale relative to that body. Shape changes take effect before the next step
/// or query. Its layer is its object's layer.
class Collider2D : public PhysicsComponent2D {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool t);
    /// kg per square unit; drives the body's mass when it uses auto mass.
    float density() const { return density_; }
    void SetDensity(float d);
    /// Shift of the shape in the collider object's local space.
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 o);
    /// Friction and bounciness; null means the body's material, else the default one.
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m);

    /// The body this collider moves with (null when static on its own).
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    /// Whether the world point lies inside one of its shapes (after pending changes apply).
    bool OverlapPoint(Vector2 p);
    /// Number of Box2D shapes built for it (0 when its geometry was rejected or it is inactive).
    int shapeCount() const { return static_cast<int>(fixtures_.size()); }
    /// Total area of its shapes in square world units.
    float area() const;
    /// Stable id for ordering, unique in its scene.
    uint32_t id() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LeaveSimulation() override;
    void DetachFromWorld() override;

    // Used by the physics system.
    void Rebuild(Physics2D& p);
    /// The object moved or was scaled since the shapes were built.
    void FollowTransform(Physics2D& p);
    void DestroyShapes();
    bool dirty() const { return dirty_; }
    void MarkDirty();
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    b2Body* ownBody() const { return ownBody_; }
    int layer = 0;
    unsigned builtVersion = ~0u;
    Vector2 builtScale;

protected:
    /// Emits the shapes in the collider object's local space (offset not yet applied).
    virtual void BuildShapes(ShapeBuilder2D& b) const = 0;

private:
    friend class ShapeBuilder2D;
    Physics2D* physics_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* ownBody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    bool isTrigger_ = false;
    float density_ = 1.f;
    Vector2 offset_;
    std::shared_ptr<PhysicsMaterial2D> material_;
    /// The friction and bounciness the current shapes were built with.
    PhysicsMaterial2D builtMaterial_;
    bool dirty_ = true;
    uint32_t id_ = 0;
};

}  // namespace bw
