#pragma once
#include <string>

namespace bw {

class PartData;
class PartSetting;
class JointData;
class RopeData;
class WorldData;

/// The one gate where values from outside (project files, undo steps, setting writes, script
/// verbs) enter the simulation. Box2D is built with assertions on, so a size, position or speed
/// it cannot handle ends the whole game: everything is brought into these ranges first, and a
/// record that cannot be made safe is refused with the reason.
class SimulationLimits {
public:
    /// Positions lie within ±kWorldExtent units on both axes (floats keep centimetres there).
    static constexpr float kWorldExtent = 100000;
    /// Size and scale settings ("Set Scale", "Length", ...) lie within these, in units or times.
    static constexpr float kMinSize = 0.01f;
    static constexpr float kMaxSize = 1000;
    /// Linear (units/s) and angular (degrees/s) speeds, and joint motor speeds.
    static constexpr float kMaxSpeed = 100000;
    /// Collider density.
    static constexpr float kMinDensity = 0.001f;
    static constexpr float kMaxDensity = 100000;
    /// Any other setting value (powers, forces, limits): far beyond what a slider offers.
    static constexpr float kMaxMagnitude = 1e7f;

    /// True for a finite point within the world.
    static bool InWorld(float x, float y);
    /// The value a write of `v` to `setting` may store: non-finite gives the setting's current
    /// value; size settings are clamped to kMinSize..kMaxSize, others to ±kMaxMagnitude.
    static float SettingValue(const PartSetting& setting, float v);
    /// Brings every setting of the record within range (see SettingValue).
    static void ClampSettings(PartData& d);
    /// Brings a part record within range: speeds, rotations, density, layer, colour and
    /// settings. False, with the reason in `why`, when it cannot be: a position that is not
    /// finite or lies off the world, or a drawn outline with such a point.
    static bool MakeSafe(PartData& d, std::string* why);
    /// Joint motor speed and limits; false when its position is off the world.
    static bool MakeSafe(JointData& j, std::string* why);
    /// Rope length and tie points; false when a tie point is not finite or off the world.
    static bool MakeSafe(RopeData& r, std::string* why);
    /// The camera of a project: zoom and position.
    static void MakeSafe(WorldData& w);
};

}  // namespace bw
