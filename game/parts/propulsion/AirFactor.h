#pragma once

namespace bw {

/// How much air lifts and pushes at world height `y`: 1 up to `start`, 0 above `end`, falling
/// linearly between. A band with no width (end ≤ start) is a sharp edge at `start`.
inline float AirFactor(float y, float start, float end) {
    if (y <= start) return 1;
    if (y > end || end <= start) return 0;
    return 1 - (y - start) / (end - start);
}

}  // namespace bw
