#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace bw {

/// How a picture is sampled outside 0..1.
enum class WrapMode { Clamp, Repeat };

/// A CPU picture of 8-bit RGBA pixels. Row 0 is the bottom row, as in GL and in picture
/// coordinates whose origin is the lower-left corner.
class Image {
public:
    Image() = default;
    /// A w × h picture filled with `fill` (sizes below 0 become 0).
    Image(int w, int h, Color fill = Color::clear());

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    /// RGBA bytes, row-major from the bottom row up.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& pixels() { return pixels_; }

    /// The pixel at column x, row y (clamped to the picture; clear for an empty one).
    Color GetPixel(int x, int y) const;
    /// Writes a pixel; outside the picture does nothing.
    void SetPixel(int x, int y, Color c);
    /// Bilinear sample at normalised (u, v): pixel i's centre lies at (i + 0.5) / width, so u = 0
    /// is the left edge of the first pixel. Outside the picture it clamps or repeats.
    Color GetPixelBilinear(float u, float v, WrapMode wrap = WrapMode::Clamp) const;
    /// A new picture of w × h where each pixel is the bilinear sample at its own centre.
    Image Resized(int w, int h) const;
    /// Mirrors the rows (top-down storage ↔ bottom-up).
    void FlipVertical();

    bool operator==(const Image&) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace bw
