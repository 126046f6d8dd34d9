#pragma once
#include <vector>

#include "engine/scene/Component.h"

namespace bw {

class CollisionSound;
class Part;
class Scene;
struct Collision2D;

/// The pool of impact sound players. A collision of a part goes to the first player that is not
/// busy; with every player busy, or while the world is paused, the impact is silent. One per
/// scene.
class CollisionSoundPool : public Component {
public:
    /// The live pool, or null.
    static CollisionSoundPool* instance;

    /// The players, in the order they are asked.
    std::vector<Ref<CollisionSound>> collisionSoundPoints;

    /// Hands the collision of part `p` to a free player with one of the impact sounds.
    void CollideSound(Part& p, const Collision2D& c);
    /// A pool object with `players` players on child objects.
    static CollisionSoundPool* Build(Scene& scene, int players = 6);

    void Awake() override;
    void OnDestroy() override;
    ~CollisionSoundPool() override;
};

}  // namespace bw
