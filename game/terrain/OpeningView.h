#pragma once
#include <functional>
#include <optional>

namespace bw {

class Camera;
class TerrainController;

/// Where the game opens: a stretch of dry ground gentle enough to build a cart on, near the
/// world's origin, seen with the ground line in the lower third of the screen.
struct OpeningView {
    /// Half the width of the stretch that must be gentle, world units.
    static constexpr float kHalfWidth = 14.0f;
    /// The steepest slope accepted anywhere on the stretch, as rise over run.
    static constexpr float kGentle = 0.12f;
    /// Share of the screen's height below the ground line.
    static constexpr float kGroundShare = 1.0f / 3.0f;

    float x = 0;       ///< the stretch's middle, world x
    float ground = 0;  ///< ground height there, world y
    float slope = 0;   ///< the steepest rise over run found on the stretch

    /// Searches world x from `from` to `to` on the profile `height` (nullopt off the
    /// landscape): the gentle spot nearest `near`, else the gentlest one. Spots whose stretch
    /// dips to `waterLevel` are passed over; nullopt when the range holds no dry stretch.
    static std::optional<OpeningView> Find(const std::function<std::optional<float>(float)>& height,
                                           float from, float to, float near, float waterLevel);
    /// The camera height that puts this ground `kGroundShare` up a view `halfHeight` tall.
    float CameraY(float halfHeight) const { return ground + halfHeight * (1 - 2 * kGroundShare); }

    /// Puts the camera over the opening stretch of the three chunks (keeping its zoom), building
    /// them first when `build`; false when the landscape has no dry stretch, and the camera then
    /// stands over the ground at the centre chunk's start.
    static bool Place(TerrainController& terrain, Camera& camera, bool build);
};

}  // namespace bw
