/*
 * Brings the numbers in part, joint, rope and world records into finite ranges. A point off the
 * world makes MakeSafe refuse a part, joint or rope, with the reason in why; the other values it
 * handles are corrected in place. The refusing checks come before the first change, so a refused
 * record stays as it was. The world overload cannot refuse and repairs its values instead.
 */
#include "game/core/SimulationLimits.h"

#include <algorithm>
#include <cmath>

#include "game/records/JointData.h"
#include "game/records/PartData.h"
#include "game/records/RopeData.h"
#include "game/records/WorldData.h"

namespace bw {

namespace {

using L = SimulationLimits;

float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// NaN compares false with both bounds, so it must be replaced before std::clamp. Infinity also
// takes the fallback, not the nearer bound: for 0 to 1 with fallback 0, infinity gives 0 while 5
// gives 1.
float Clamp(float v, float lo, float hi, float fallback) {
    return std::clamp(Finite(v, fallback), lo, hi);
}

// Inside the class this must be called as ::bw::InWorld, because the static member of the same
// name hides it. z has to be finite but has no limit.
bool InWorld(const SerializableVector3& p) { return L::InWorld(p.x, p.y) && std::isfinite(p.z); }

// Stores only a changed value: records are nearly always in range already, and an unchanged
// record stays clean in the cache (a large project's records are read many times per load).
template <class T>
void Keep(T& field, T value) {
    // NaN is not equal even to itself, so a NaN field is always replaced.
    if (!(field == value)) field = value;
}

// Returns false so that a check can give its reason and refuse in one statement; why may be null.
bool Refuse(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

}  // namespace

bool SimulationLimits::InWorld(float x, float y) {
    return std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= kWorldExtent &&
           std::fabs(y) <= kWorldExtent;
}

// A non-finite v gives the setting's current value, or 0 if that is not finite either, clamped to
// the range of its type.
float SimulationLimits::SettingValue(const PartSetting& setting, float v) {
    float current = std::isfinite(setting.Value) ? setting.Value : 0;
    if (setting.PartSettingType == PartSettingType::Scaler)
        return Clamp(v, kMinSize, kMaxSize, std::clamp(current, kMinSize, kMaxSize));
    return Clamp(v, -kMaxMagnitude, kMaxMagnitude,
                 std::clamp(current, -kMaxMagnitude, kMaxMagnitude));
}

void SimulationLimits::ClampSettings(PartData& d) {
    for (auto& s : d.partSettings) {
        if (!s) continue;
        Keep(s->Value, SettingValue(*s, s->Value));
        if (s->Value2D) {
            Keep(s->Value2D->x, Clamp(s->Value2D->x, -kMaxMagnitude, kMaxMagnitude, 0));
            Keep(s->Value2D->y, Clamp(s->Value2D->y, -kMaxMagnitude, kMaxMagnitude, 0));
        }
        // Min is corrected first because a non-finite Max falls back to it.
        Keep(s->Min, Clamp(s->Min, -kMaxMagnitude, kMaxMagnitude, 0));
        Keep(s->Max, Clamp(s->Max, -kMaxMagnitude, kMaxMagnitude, s->Min));
    }
}

bool SimulationLimits::MakeSafe(PartData& d, std::string* why) {
    for (const auto& p : d.lastPositions)
        if (p && !::bw::InWorld(*p))
            return Refuse(why, "position not finite or off the world (±" +
                                   std::to_string(int(kWorldExtent)) + " units)");
    for (const auto& s : d.partSettings) {
        if (!s) continue;
        for (const auto& p : s->points)
            if (p && !::bw::InWorld(*p))
                return Refuse(why, "outline point not finite or off the world");
    }
    // fmod keeps the sign: 725 becomes 5 and -370 becomes -10.
    for (float& r : d.lastRotations) Keep(r, std::fmod(Finite(r, 0), 360.f));
    for (auto& v : d.savedVelocities) {
        if (!v) continue;
        Keep(v->x, Clamp(v->x, -kMaxSpeed, kMaxSpeed, 0));
        Keep(v->y, Clamp(v->y, -kMaxSpeed, kMaxSpeed, 0));
    }
    for (float& w : d.savedAngularVelocities) Keep(w, Clamp(w, -kMaxSpeed, kMaxSpeed, 0));
    Keep(d.density, Clamp(d.density, kMinDensity, kMaxDensity, 1));
    Keep(d.buoyancy, Clamp(d.buoyancy, 0, kMaxMagnitude, 1));
    Keep(d.Z_layer, std::clamp(d.Z_layer, -2, 2));
    if (auto& c = d.partColorOverride) {
        Keep(c->r, Clamp(c->r, 0, 1, 0));
        Keep(c->g, Clamp(c->g, 0, 1, 0));
        Keep(c->b, Clamp(c->b, 0, 1, 0));
        Keep(c->a, Clamp(c->a, 0, 1, 0));
    }
    ClampSettings(d);
    return true;
}

bool SimulationLimits::MakeSafe(JointData& j, std::string* why) {
    if (j.centerPosition && !::bw::InWorld(*j.centerPosition))
        return Refuse(why, "position not finite or off the world");
    // The last argument is what a non-finite value becomes: motor speed 10, lower limit 0, upper
    // limit 360.
    j._motorSpeed = Clamp(j._motorSpeed, -kMaxSpeed, kMaxSpeed, 10);
    j._limitLow = Clamp(j._limitLow, -kMaxSpeed, kMaxSpeed, 0);
    j._limitHigh = Clamp(j._limitHigh, -kMaxSpeed, kMaxSpeed, 360);
    return true;
}

bool SimulationLimits::MakeSafe(RopeData& r, std::string* why) {
    for (const auto* a : {&r.anchorOffset1, &r.anchorOffset2})
        if (*a && !::bw::InWorld(**a)) return Refuse(why, "tie point not finite or off the world");
    r.maxDistance = Clamp(r.maxDistance, 0, 2 * kWorldExtent, 0);
    return true;
}

void SimulationLimits::MakeSafe(WorldData& w) {
    // Zero, negative and non-finite zooms all become 5, before the upper cap is applied.
    if (!(std::isfinite(w.zoom) && w.zoom > 0)) w.zoom = 5;
    w.zoom = std::min(w.zoom, kWorldExtent);
    // One bad coordinate resets both, so (NaN, 3) becomes (0, 0).
    if (auto& c = w.cameraLocation; c && !InWorld(c->x, c->y)) c->x = c->y = 0;
}

}  // namespace bw
