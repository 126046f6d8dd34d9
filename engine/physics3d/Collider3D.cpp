/*
 * Registers the collider with its scene's Physics3D on enable and unregisters it on disable.
 */
#include "engine/physics3d/Collider3D.h"

#include "engine/physics3d/Physics3D.h"

namespace bw {

void Collider3D::OnEnable() {
    physics_ = &Physics3D::Of(*scene());
    physics_->Register(this);
}

void Collider3D::OnDisable() {
    if (physics_) physics_->Unregister(this);
}

}  // namespace bw
