#pragma once
#include <cstdint>

#include "engine/math/Vector2.h"

namespace bw {

class Collider2D;
class Rigidbody2D;

/// How a body moves: by forces, by its velocity only, or not at all.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// `Force` is applied over the step (newtons); `Impulse` changes momentum at once (N·s).
enum class ForceMode2D { Force, Impulse };

/// Axes a body may not move or turn on; combine with `|`.
enum RigidbodyConstraints2D : unsigned {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = FreezePositionX | FreezePositionY,
    FreezeAll = FreezePositionX | FreezePositionY | FreezeRotation,
};

/// Friction and bounciness shared by every collider that points at it; read when a collider's
/// shapes are built (assigning the material to a collider rebuilds them).
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.f;
};

/// One ray hit: where, the surface normal there, how far along the ray, and what was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  ///< null for a collider without a body
    Vector2 point;
    Vector2 normal;
    float distance = 0;  ///< world units from the origin
    float fraction = 0;  ///< distance / ray length
};

/// Every layer set: the default mask of queries.
inline constexpr uint32_t kAllLayers = 0xffffffffu;

}  // namespace bw
