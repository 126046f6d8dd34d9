#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"

namespace bw {

/// How a surface is drawn. Renderers share one by `std::shared_ptr`; a renderer that needs its own
/// look asks for a copy (`RenderComponent::material()`), which leaves the shared one untouched.
class Material {
public:
    Material() = default;
    explicit Material(Color c, std::string name = "") : name(std::move(name)), color(c) {}

    std::string name;
    Color color = Color::white();
    std::shared_ptr<Texture> mainTexture;  ///< none: plain colour
    Vector2 mainTextureOffset{0, 0};       ///< added to uvs after scaling
    Vector2 mainTextureScale{1, 1};
    std::shared_ptr<Texture> detailTexture;  ///< second (detail or bump) map, multiplied in
    Vector2 detailTextureOffset{0, 0};
    Color emissionColor = Color::black();  ///< added after lighting; alpha ignored
    /// Drawn after opaque surfaces, back to front, without writing depth. Also implied by a colour
    /// alpha below 1.
    bool transparent = false;
    bool lit = true;  ///< point lights and ambient apply; false: colour as is
    /// Scenery behind the world (the landscape): drawn first, and the depth buffer is cleared
    /// after it, so no world surface is ever hidden by it whatever their depths.
    bool background = false;
    /// Only the side a mesh's triangles show to a camera looking at them the right way round
    /// (as `Mesh::Quad` faces the camera) is drawn; triangles seen from behind are skipped
    /// before they cost any pixels. For surfaces whose back is always hidden, such as a height
    /// field seen from the side its cut face closes.
    bool cullBack = false;
    /// Ground painting: with a first splat texture set, the four textures are blended per pixel
    /// by the vertex colour (red, green, blue the shares of textures 1..3, the rest texture 0),
    /// each repeating `splatScale` times over the mesh's uvs, and the surface is shaded by the
    /// sun from `splatSun` (toward the sun) by its own slope; the main texture is then unused.
    std::array<std::shared_ptr<Texture>, 4> splatTextures;
    Vector2 splatScale{1, 1};
    Vector3 splatSun{0, 1, 0};

    bool hasSplat() const { return splatTextures[0] != nullptr; }
    bool isTransparent() const { return transparent || color.a < 0.999f; }
};

}  // namespace bw
