#pragma once
#include <unordered_map>
#include <vector>

#include "engine/scene/Ref.h"

namespace bw {

class Rigidbody2D;

/// The bodies inside an area, counted by the colliders they have in it, so that a body half
/// inside still counts and leaves only with its last collider; a body destroyed inside drops out.
class BodiesInside {
public:
    /// One more collider of `body` came in.
    void Enter(Rigidbody2D& body);
    /// One collider of `body` left.
    void Exit(const Rigidbody2D& body);
    bool Contains(const Rigidbody2D& body) const;
    /// The bodies inside now, destroyed ones dropped.
    std::vector<Rigidbody2D*> Bodies();
    /// How many of them are still there.
    size_t Count() const;

private:
    struct Inside {
        Ref<Rigidbody2D> body;
        int colliders = 0;
    };
    std::unordered_map<const Rigidbody2D*, Inside> inside_;
};

}  // namespace bw
