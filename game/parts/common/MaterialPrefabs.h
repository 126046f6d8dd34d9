#pragma once
#include <memory>
#include <string>
#include <vector>

namespace bw {

class Material;
class Texture;
struct PhysicsMaterial2D;

/// One entry of the material list, indexed by a part's `partMaterialId`.
struct MaterialPrefabs {
    std::shared_ptr<bw::Material> Material;  ///< look
    float Density = 1;
    std::string Name;
    std::shared_ptr<Texture> Sprite;  ///< button picture
    std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial;
    int ID = 0;  ///< its own index

    /// The built-in list: Metal (0, attracted by magnets), Wood, Rubber, Stone, Ice, Plastic,
    /// Glass, each with a generated texture.
    static std::vector<MaterialPrefabs> BuiltIn();
};

}  // namespace bw
