/*
 * Reads a colour from a setting's first point and fills that point with white when it is absent.
 */
#include "game/parts/utility/ColorSetting.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "game/records/PartData.h"
#include "game/records/SerializableVector3.h"

namespace bw {

Color ColorOfSetting(const PartData& d, const char* name) {
    auto s = d.GetSetting(name);
    if (!s || s->points.empty() || !s->points[0]) return Color::white();
    const SerializableVector3& c = *s->points[0];
    // Clamps 1.7 to 1 and -0.2 to 0; NaN or infinity becomes 1, the channel's value in white.
    auto channel = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 1.f; };
    return {channel(c.x), channel(c.y), channel(c.z), 1};
}

void EnsureColor(PartData& d, const char* name) {
    auto s = d.GetSetting(name);
    if (!s) return;
    // Adds an empty slot for the next line to fill.
    if (s->points.empty()) s->points.push_back(nullptr);
    if (!s->points[0]) s->points[0] = std::make_shared<SerializableVector3>(1.f, 1.f, 1.f);
}

}  // namespace bw
