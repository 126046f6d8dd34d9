/*
 * Builds worlds, part piles, carts and saved projects for tests. AddWorld and AddPile call the
 * engine directly and run no frames, while AddCart and SaveProject go through the console of a
 * running game and advance it. A failed cart comes back empty, though parts already placed stay in
 * the world.
 */
#include "tests/support/Scenarios.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/GameScene.h"
#include "game/core/Part.h"
#include "game/core/PartKindRegistry.h"
#include "game/core/PrefabController.h"
#include "game/core/WorldController.h"
#include "game/joints/JointHelper.h"
#include "game/library/PartsLibrary.h"
#include "tests/support/GameHarness.h"

namespace bw::test {

WorldSetup AddWorld(Scene& scene) {
    Object* o = scene.CreateObject("World");
    WorldSetup w;
    w.object = o;
    w.prefabs = o->AddComponent<PrefabController>();
    w.world = o->AddComponent<WorldController>();
    // The library builds its templates from the part kinds, so they are registered first.
    RegisterPartKinds(PartKindRegistry::Shared());
    w.library = o->AddComponent<PartsLibrary>();
    return w;
}

std::vector<Part*> AddPile(WorldController& world, const Pile& pile) {
    std::vector<Part*> parts;
    // Both values are divisors below, so an empty kind list or no columns gives an empty pile.
    if (pile.kinds.empty() || pile.columns <= 0) return parts;
    for (int i = 0; i < pile.count; ++i) {
        int kind = pile.kinds[static_cast<size_t>(i) % pile.kinds.size()];
        // With the default pile, part 102 is of kind 9 (102 % 5 = 2) and stands in column 2, row
        // 1, at (20, 10).
        Vector3 at{static_cast<float>(i % pile.columns) * pile.dx,
                   static_cast<float>(i / pile.columns) * pile.dy, 0};
        parts.push_back(world.CreatePart(kind, at));
    }
    return parts;
}

namespace {

/// What the joint tool does for a tap at `p` with the wheel joint.
bool JoinAsWheel(Scene& scene, Vector2 p) {
    // The two lists run in parallel: entry i of bodies is the body of collider i. Triggers and
    // colliders outside a part are left out.
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    for (Collider2D* c : Physics2D::Of(scene).OverlapPointAll(p)) {
        if (c->isTrigger() || !c->object()->GetComponentInParent<Part>()) continue;
        colliders.push_back(c);
        bodies.push_back(c->attachedRigidbody());
    }
    return JointHelper::CreateJoint(scene, NewJointType::Wheel, bodies, colliders, p) != nullptr;
}

}  // namespace

Cart AddCart(GameHarness& game, Vector2 at) {
    Cart cart;
    auto* world = WorldController::instance;
    if (!world) return cart;
    // The new parts are found by position after this count, in the order the script adds them:
    // beam, left wheel, right wheel.
    size_t before = world->Parts().size();
    std::string x = std::to_string(at.x), y = std::to_string(at.y);
    if (!game.Run("add_part(0, " + x + ", " + y + ") add_part(19, " + x + " - 1.8, " + y +
                  ") add_part(19, " + x + " + 1.8, " + y + ") frames(2)"))
        return cart;
    auto parts = world->Parts();
    if (parts.size() != before + 3) return cart;
    Cart made{parts[before], parts[before + 1], parts[before + 2]};
    for (Part* wheel : {made.wheelA, made.wheelB}) {
        // The position is read after the script's two frames, because the wheels may have moved
        // from where they were placed.
        Vector3 w = wheel->partBodies.at(0)->object()->transform.position();
        if (!JoinAsWheel(game.scene(), {w.x, w.y})) return cart;
    }
    game.Frames(2);
    return made;
}

std::string SaveProject(GameHarness& game, const std::string& name) {
    // The name is pasted into a single-quoted Lua string, so it must hold no quotes or
    // backslashes. The notice is checked after three frames, and a failed assert supplies the
    // returned error.
    Status s =
        game.Run("local ok, why = save('" + name +
                 "') assert(ok, why) frames(3) "
                 "assert(alert() and alert().key == 'File Saved!', 'no saved notice') alert_ack()");
    return s.error;
}

}  // namespace bw::test
