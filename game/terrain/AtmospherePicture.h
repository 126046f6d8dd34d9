#pragma once
#include <memory>
#include <string>

namespace bw {

class Texture;

/// The atmosphere layers' pictures, drawn by our own code and named by the environments:
/// "stars" — a seamless field of stars of many brightnesses on transparent black (the sky
/// beyond the air); "haze" — a band of bright air, densest across the middle of the picture (the
/// horizon, at the camera's eye level) and thinning upward, quickly below. White, so the
/// layer's tint colours them. Empty or unknown names give none. Made once per name.
std::shared_ptr<Texture> AtmospherePicture(const std::string& name);

/// The heights of a picture (0 its foot, 1 its top) that can colour anything: its rows with any
/// opacity, one row wider each way for the bilinear filter. `bounded` is false for a picture that
/// repeats upward or shows everywhere (then `lo`..`hi` is 0..1).
struct PictureBand {
    float lo = 0, hi = 1;
    bool bounded = false;
};
PictureBand ColouredBand(const Texture& picture);

/// Pixels across the stars' square tile and up the haze's band.
inline constexpr int kStarsSize = 256, kHazeHeight = 256;

}  // namespace bw
