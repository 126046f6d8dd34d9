/*
 * Shares a fixed set of sound players among the impacts of the scene. Build makes the players as
 * children of one object, and CollideSound walks them in order and gives the collision to the
 * first free one. The players keep their own busy flag, so the pool has nothing to take back
 * afterwards.
 */
#include "game/history/CollisionSoundPool.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ImpactSounds.h"
#include "engine/platform/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/WorldController.h"
#include "game/history/CollisionSound.h"

namespace bw {

CollisionSoundPool* CollisionSoundPool::instance = nullptr;

void CollisionSoundPool::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void CollisionSoundPool::OnDestroy() {
    // The comparison matters when a duplicate pool is destroyed: it must not clear the pointer to
    // the live one.
    if (instance == this) instance = nullptr;
}

CollisionSoundPool::~CollisionSoundPool() {
    if (instance == this) instance = nullptr;
}

void CollisionSoundPool::CollideSound(Part& /*p*/, const Collision2D& c) {
    auto* w = WorldController::instance;
    if (!w || w->playState != PlayState::Play) return;
    for (auto& r : collisionSoundPoints) {
        CollisionSound* s = r.get();
        if (!s || s->Playing || !s->isActiveAndEnabled()) continue;
        auto clip = s->audioClip ? s->audioClip
                                 : ImpactSounds::Get(Random::Range(0, ImpactSounds::kVariants));
        s->Setup(c, std::move(clip));
        return;
    }
}

CollisionSoundPool* CollisionSoundPool::Build(Scene& scene, int players) {
    Object* o = scene.CreateObject("Collision Sounds");
    auto* pool = o->AddComponent<CollisionSoundPool>();
    for (int i = 0; i < players; ++i) {
        Object* child = scene.CreateObject("Collision Sound " + std::to_string(i + 1), o);
        auto* s = child->AddComponent<CollisionSound>();
        // Relies on AddComponent having run the player's Awake, which is what fills audioSource.
        s->audioSource->spatial = true;
        pool->collisionSoundPoints.push_back(s);
    }
    return pool;
}

}  // namespace bw
