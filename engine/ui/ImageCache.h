#pragma once
#include <map>
#include <memory>

namespace bw {

class Texture;

/// Turns textures into interface image ids for the panels (part icons, project pictures). Each
/// picture is uploaded once and again only when its pixels change (`Texture::version`); a
/// picture whose texture is gone is freed at the next `ReleaseUnused`, and a new texture at the
/// address of a freed one gets its own upload. Without the interface's OpenGL backend (headless
/// layouts without a GL context) every id is 0 and nothing is uploaded.
class ImageCache {
public:
    ImageCache() = default;
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    /// The interface image id of `t` for `ImGui::Image`; 0 when there is nothing to show.
    unsigned Id(const std::shared_ptr<Texture>& t);
    /// Frees the uploads of textures that no longer exist.
    void ReleaseUnused();
    /// Frees every upload.
    void Clear();
    /// How many pictures are uploaded now.
    size_t size() const { return uploaded_.size(); }

    /// The cache every panel shares, so one picture shown by two panels is uploaded once.
    static ImageCache& Shared();

private:
    struct Uploaded {
        std::weak_ptr<Texture> texture;
        unsigned id = 0;
        unsigned version = 0;
    };
    /// Whether pictures can be uploaded now (the interface draws through OpenGL).
    static bool CanUpload();
    std::map<const Texture*, Uploaded> uploaded_;
};

}  // namespace bw
