/*
 * Keeps pictures as four bytes per pixel, converting to and from float colours inside each call.
 * Either both dimensions are zero or neither is, so the readers can return clear for an empty
 * picture before indexing. Resizing runs through the bilinear sampler, which wraps neighbour
 * indices and blends four pixel reads.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>

namespace bw {

namespace {
uint8_t ToByte(float f) {
    return static_cast<uint8_t>(std::lround(std::clamp(f, 0.f, 1.f) * 255.f));
}

// Needs n above 0; the sampler returns early for an empty picture. A C++ remainder keeps the
// dividend's sign, so with n = 4 an index of -1 needs n added to become 3.
int Wrap(int i, int n, WrapMode mode) {
    if (mode == WrapMode::Repeat) {
        i %= n;
        return i < 0 ? i + n : i;
    }
    return std::clamp(i, 0, n - 1);
}
}  // namespace

Image::Image(int w, int h, Color fill) : width_(std::max(w, 0)), height_(std::max(h, 0)) {
    if (width_ == 0 || height_ == 0) width_ = height_ = 0;
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    const uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(px, px + 4, pixels_.begin() + i);
}

Color Image::GetPixel(int x, int y) const {
    if (empty()) return Color::clear();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Image::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

Color Image::GetPixelBilinear(float u, float v, WrapMode wrap) const {
    if (empty() || !std::isfinite(u) || !std::isfinite(v)) return Color::clear();
    // The half-pixel shift puts whole numbers on pixel centres. With width 4, u = 0.5 gives fx =
    // 1.5, an even mix of columns 1 and 2; u = 0 gives -0.5, which mixes columns 3 and 0 under
    // Repeat.
    float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    float x0f = std::floor(fx), y0f = std::floor(fy);
    float tx = fx - x0f, ty = fy - y0f;
    // Far-off coordinates would overflow int; clamping them keeps the same result for Clamp
    // and a valid (if arbitrary) one for Repeat.
    auto toInt = [](float f) { return static_cast<int>(std::clamp(f, -1e9f, 1e9f)); };
    int x0 = toInt(x0f), y0 = toInt(y0f);
    int xa = Wrap(x0, width_, wrap), xb = Wrap(x0 + 1, width_, wrap);
    int ya = Wrap(y0, height_, wrap), yb = Wrap(y0 + 1, height_, wrap);
    Color c00 = GetPixel(xa, ya), c10 = GetPixel(xb, ya), c01 = GetPixel(xa, yb),
          c11 = GetPixel(xb, yb);
    return Color::Lerp(Color::Lerp(c00, c10, tx), Color::Lerp(c01, c11, tx), ty);
}

Image Image::Resized(int w, int h) const {
    Image out(w, h);
    for (int y = 0; y < out.height_; ++y)
        for (int x = 0; x < out.width_; ++x)
            out.SetPixel(x, y, GetPixelBilinear((x + 0.5f) / out.width_, (y + 0.5f) / out.height_));
    return out;
}

void Image::FlipVertical() {
    size_t row = static_cast<size_t>(width_) * 4;
    // Stops at half the height, as going on would swap the rows back; with an odd height the
    // middle row stays put.
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(pixels_.begin() + y * row, pixels_.begin() + (y + 1) * row,
                         pixels_.begin() + (height_ - 1 - y) * row);
}

}  // namespace bw
