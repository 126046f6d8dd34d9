#pragma once
#include <initializer_list>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace bw {

class Antenna;
class Object;
class Part;
class PartData;
class PartSetting;
class Rigidbody2D;
class Switch;
struct MaterialPrefabs;
struct PartBuildInfo;

// Pieces the signal parts (switches and sensors) are built from.

/// A lever on its pivot at `at` (tilting toward the viewer: off points down, on up) with its
/// lamp at `lampAt`; tagged "Switch" with the box a tap's ray hits.
Switch* MountSwitch(Object& o, Vector3 at, Vector3 lampAt, const char* description);
/// The output mast and tip at `at`, described as "Output".
Antenna* MountAntenna(Object& o, Vector3 at);
/// A round lamp of `radius` at `at` that the part shows while its output is on (the object is
/// active only then).
Object* MountIndicator(Object& o, Vector3 at, float radius, Color on);
/// The part's solid body: a box of the material, tagged "Part", with its surface and waker.
Rigidbody2D* SignalBody(Object& o, const MaterialPrefabs& mat, float width, float height,
                        Color surface, const char* name);
/// A switch setting shown by the mounted switch at `mountedIndex`.
std::shared_ptr<PartSetting> SwitchSetting(const char* name, int mountedIndex);
/// A number setting (kind `Float`) within [min, max].
std::shared_ptr<PartSetting> NumberSetting(const char* name, float value, float min, float max);
/// A choice among `captions` (kind `Options`), `Value` the chosen position.
std::shared_ptr<PartSetting> ChoiceSetting(const char* name,
                                           std::initializer_list<const char*> captions,
                                           float value);
/// The uniform size, 0.25 to 5.
std::shared_ptr<PartSetting> ScaleSetting();

/// How the signal parts take a record: the record, the kept pose, switches bound again, the
/// uniform scale when `scaled` and the setting exists, the on-screen controls made again.
void RestoreSignalPart(Part& p, std::shared_ptr<PartData> d, bool scaled);
/// Lever and lamp of every mounted switch show its setting as it is now (a script or a file may
/// have changed the value without a tap).
void ShowMountedSwitches(const Part& p);
/// The part's output (antenna 0), when it has one.
void SetOutput(Part& p, bool on);
bool Output(const Part& p);
/// A setting's `Value` by name, or null when the part has no such setting.
const float* SettingValue(const Part& p, const char* name);

}  // namespace bw
