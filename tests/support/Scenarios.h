#pragma once
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace bw {
class Object;
class Part;
class PartsLibrary;
class PrefabController;
class Scene;
class WorldController;
}  // namespace bw

namespace bw::test {

class GameHarness;

/// The world's controllers on one object "World", as the game scene has them.
struct WorldSetup {
    Object* object = nullptr;
    PrefabController* prefabs = nullptr;
    WorldController* world = nullptr;
    PartsLibrary* library = nullptr;
};
/// Adds the world's controllers to a bare scene (no frame is run).
WorldSetup AddWorld(Scene& scene);

/// A pile of parts on a grid: part i is of kind `kinds[i % size]` at column i % columns, row
/// i / columns.
struct Pile {
    int count = 0;
    /// Beams, blocks, shapes and wheels in turn.
    std::vector<int> kinds = {0, 1, 9, 13, 19};
    int columns = 100;
    /// Grid spacing, world units; 10 keeps every part clear of the others.
    float dx = 10, dy = 10;
};
/// Places the pile (no frame is run); the parts in placing order.
std::vector<Part*> AddPile(WorldController& world, const Pile& pile);

/// A cart: a metal beam (4 × 0.5) with a wheel at each end, joined as wheels.
struct Cart {
    Part* beam = nullptr;
    Part* wheelA = nullptr;
    Part* wheelB = nullptr;
    bool ok() const { return beam && wheelA && wheelB; }
};
/// Builds the cart at `at` through the console and the joint builder, as a player would.
Cart AddCart(GameHarness& game, Vector2 at);

/// Saves the world as the project `name` through the save panel's verb and acknowledges its
/// alert; the error when it was not saved.
std::string SaveProject(GameHarness& game, const std::string& name);

}  // namespace bw::test
