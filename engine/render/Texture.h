#pragma once
#include <memory>

#include "engine/render/Image.h"

namespace bw {

/// A picture for drawing: the CPU `Image` plus its GPU copy, which the GL backend creates (or
/// refreshes) the first time the texture is drawn after a change.
class Texture {
public:
    Texture() = default;
    explicit Texture(Image img) : image_(std::move(img)) {}

    const Image& image() const { return image_; }
    /// Replaces the picture; the GPU copy follows at the next draw.
    void SetImage(Image img) {
        image_ = std::move(img);
        ++version_;
    }
    /// Edit the picture in place, then call `Apply` so the GPU copy follows.
    Image& mutableImage() { return image_; }
    void Apply() { ++version_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    unsigned version() const { return version_; }

    WrapMode wrapMode = WrapMode::Repeat;
    bool filterLinear = true;  ///< bilinear filtering; false: nearest pixel

    /// Backend-owned GPU state; opaque to everyone else. Released with the texture.
    struct GpuState {
        virtual ~GpuState() = default;
    };
    std::unique_ptr<GpuState> gpu;

private:
    Image image_;
    unsigned version_ = 1;
};

}  // namespace bw
