#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics3d/Collider3D.h"
#include "engine/scene/Scene.h"

namespace bw {

/// The little 3D physics of a scene: rays against boxes, spheres and height fields, and trigger
/// overlaps checked after every physics step. Layers are the objects' layers.
class Physics3D : public SceneSystem {
public:
    /// The scene's 3D physics, created on first use.
    static Physics3D& Of(Scene& scene);
    explicit Physics3D(Scene& scene) : scene_(scene) {}

    bool queriesHitTriggers = true;
    /// Nearest hit along the ray within `maxDistance`, on layers in the mask.
    std::optional<RaycastHit3D> Raycast(Vector3 origin, Vector3 direction, float maxDistance = 1e6f,
                                        uint32_t layerMask = 0xffffffffu) const;
    /// Every collider the ray hits, nearest first.
    std::vector<RaycastHit3D> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = 1e6f,
                                         uint32_t layerMask = 0xffffffffu) const;
    /// Whether two colliders overlap now.
    static bool Overlap(const Collider3D& a, const Collider3D& b);
    /// Makes triggers on layers a and b ignore each other (symmetric).
    void IgnoreLayerCollision(int a, int b, bool ignore = true);

    void OnAfterFixedStep() override;
    void OnObjectRemoving(Object& o) override;

    void Register(Collider3D* c);
    void Unregister(Collider3D* c);

private:
    void Exit(Collider3D* a, Collider3D* b);
    Scene& scene_;
    std::vector<Collider3D*> colliders_;
    std::set<std::pair<Collider3D*, Collider3D*>> touching_;
    uint32_t ignore_[32] = {};
};

}  // namespace bw
