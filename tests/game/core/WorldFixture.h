#pragma once
#include <gtest/gtest.h>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/core/PartKindRegistry.h"
#include "game/core/PrefabController.h"
#include "game/core/WorldController.h"
#include "game/library/PartCatalogue.h"
#include "game/library/PartsLibrary.h"
#include "game/parts/simple/SimpleParts.h"
#include "tests/support/Scenarios.h"

namespace bw::test {

/// A scene holding the world, the template registry and the parts library, without a screen.
class WorldFixture : public ::testing::Test {
protected:
    WorldFixture() {
        auto w = AddWorld(scene);
        prefabs = w.prefabs;
        world = w.world;
        library = w.library;
        Step();
    }

    /// One frame of a fixed step (Start, physics, update, end of frame).
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Frame(0.02f);
    }
    /// A part of library number `index` at (x, y), initialised.
    Part* Add(int index, float x = 0, float y = 0) {
        Part* p = world->CreatePart(index, {x, y, 0});
        Step();
        return p;
    }
    static Rigidbody2D* Body(Part* p) { return p->partBodies.at(0).get(); }
    /// A listed library number no family builds yet (reserved), or -1 once every one is built.
    static int ReservedNumber() {
        for (const CatalogueEntry& e : PartCatalogue())
            if (e.listed && !PartKindRegistry::Shared().Find(e.kind, e.index)) return e.index;
        return -1;
    }

    Scene scene;
    PrefabController* prefabs = nullptr;
    WorldController* world = nullptr;
    PartsLibrary* library = nullptr;
};

}  // namespace bw::test
