#pragma once
#include <algorithm>
#include <cmath>

namespace bw {

/// The angle (degrees) a body turned to `current` moves to on its way to `target` in one step of
/// `dt` seconds: a share `dt` of the way, along the shorter arc, so a body whose angle has wound
/// up past a full turn does not spin back through every turn.
inline float SteerToward(float current, float target, float dt) {
    float d = std::fmod(target - current, 360.f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return current + d * std::clamp(dt, 0.f, 1.f);
}

}  // namespace bw
