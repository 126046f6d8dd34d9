#pragma once
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/records/PartSettingType.h"

namespace bw {

// Builder steps the propulsion parts share.

class AudioClip;
class AudioSource;
class Collider2D;
class Material;
class Mesh;
class Object;
class ParticleSystem;
class PartSetting;
class Rigidbody2D;
class Switch;
struct MaterialPrefabs;

namespace PropulsionBuild {

/// A template setting with its limits.
std::shared_ptr<PartSetting> Setting(const char* name, PartSettingType type, float value, float min,
                                     float max);
/// A switch setting shown by the mounted switch at `mountedIndex` of `partSwitches`.
std::shared_ptr<PartSetting> SwitchSetting(const char* name, int mountedIndex);
/// The body every part here has: tagged, solid, with its surface and collision waker.
Rigidbody2D* Body(Object& o, const MaterialPrefabs& mat, Collider2D* c, std::shared_ptr<Mesh> mesh,
                  std::shared_ptr<Material> look);
/// A push button on the body: a dark ring with a lamp that lights while on; the tap's ray hits
/// its box.
Switch* MountSwitch(Object& o, Vector3 at, float size, const char* description = "Thrust");
/// A flat outline stood on its edge: outline x runs along the object's local z, y along local
/// y. Pieces turned to look at a point (belts) then lie in the picture's plane.
std::shared_ptr<Mesh> EdgeOn(const std::vector<Vector2>& outline);
/// A flame tongue under a nozzle: its pivot at the mouth, hidden and at zero size until lit.
Object* FlameTongue(Object& parent, Vector3 at, float width, float length,
                    const char* name = "Flame");
/// Smoke trailing from a nozzle: grey puffs blown along the object's down axis, stopped.
ParticleSystem* Smoke(Object& parent, Vector3 at, float size);

/// A looping, positioned sound player on `o`, silent until the part drives it.
AudioSource* SoundLoop(Object& o, std::shared_ptr<AudioClip> clip);

}  // namespace PropulsionBuild

}  // namespace bw
