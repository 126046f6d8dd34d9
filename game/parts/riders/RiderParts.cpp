/*
 * Fills the registry with the rider kinds, tying each part class to its kind name, a number, the
 * function that builds its object and an English description.
 */
#include "game/parts/riders/RiderParts.h"

#include "engine/scene/Scene.h"
#include "game/core/PartKindRegistry.h"
#include "game/parts/common/PartBuilding.h"
#include "game/parts/riders/Airplane.h"
#include "game/parts/riders/Cabin.h"
#include "game/parts/riders/DirtBike.h"
#include "game/parts/riders/Glider.h"
#include "game/parts/riders/Helicoptor.h"
#include "game/parts/riders/Person.h"
#include "game/parts/riders/PersonBuild.h"
#include "game/parts/riders/PlayerHolder.h"
#include "game/parts/riders/UFO.h"
#include "game/parts/riders/VehicleBuild.h"

namespace bw {

// The numbers run from 47 for the person to 54 for the dirt bike, one to a kind with no gap or
// repeat, so 55 is the first one after this group.
void RegisterRiderParts(PartKindRegistry& registry) {
    registry.Add(SinglePartKind<Person>(
        "Person", 47, BuildPerson,
        "A little person: walks, jumps, swims and sits in seats and vehicles. Steer it with the "
        "joystick or the arrow keys."));
    // The kind name follows the class, PlayerHolder, while the builder goes by BuildSeat.
    registry.Add(SinglePartKind<PlayerHolder>("PlayerHolder", 48, BuildSeat,
                                              "A seat: walk a person up to it to sit down."));
    registry.Add(SinglePartKind<Cabin>("Cabin", 49, BuildCabin,
                                       "A cabin whose doors open while its switch is on."));
    registry.Add(SinglePartKind<Airplane>(
        "Airplane", 50, BuildAirplane,
        "A propeller airplane: switch its engine on and its rider steers it into the air."));
    // The kind name and the class are spelt Helicoptor but the builder is BuildHelicopter, so a
    // search for one spelling misses the other.
    registry.Add(SinglePartKind<Helicoptor>(
        "Helicoptor", 51, BuildHelicopter,
        "A helicopter: its rotor lifts it while its switch is on; tilt it to fly sideways."));
    registry.Add(SinglePartKind<Glider>(
        "Glider", 52, BuildGlider, "A glider: no engine, long wings that lift it as it flies."));
    registry.Add(SinglePartKind<UFO>(
        "UFO", 53, BuildUFO,
        "A flying saucer: switched on, it holds where it is and moves with its joystick."));
    registry.Add(SinglePartKind<DirtBike>(
        "DirtBike", 54, BuildDirtBike,
        "A dirt bike: its back wheel drives forward or back by its switches."));
}

}  // namespace bw
