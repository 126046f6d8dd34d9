/*
 * Builds the fixed material list from a table, giving each entry its look, density, surface and
 * button picture.
 */
#include "game/parts/common/MaterialPrefabs.h"

#include "engine/physics2d/PhysicsTypes2D.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/parts/common/MaterialTextures.h"

namespace bw {

std::vector<MaterialPrefabs> MaterialPrefabs::BuiltIn() {
    struct Row {
        const char* name;
        const char* texture;
        float density, friction, bounce;
        Color tint;
    };
    // Metal must stay first: magnets attract material 0.
    const Row rows[] = {
        {"Metal", "metal", 3.0f, 0.4f, 0.05f, Color::white()},
        {"Wood", "wood", 0.6f, 0.6f, 0.1f, Color::white()},
        {"Rubber", "rubber", 1.2f, 1.0f, 0.6f, Color::white()},
        {"Stone", "stone", 2.4f, 0.7f, 0.0f, Color::white()},
        {"Ice", "ice", 0.9f, 0.02f, 0.05f, Color::white()},
        {"Plastic", "plastic", 1.0f, 0.4f, 0.2f, Color::white()},
        {"Glass", "glass", 2.5f, 0.3f, 0.1f, {1, 1, 1, 0.75f}},
    };
    std::vector<MaterialPrefabs> out;
    // Ids follow row order, Metal 0 to Glass 6, and equal the index in the returned list. Parts
    // refer to materials by that index, so inserting a row in the middle would change the material
    // of the parts after it.
    int id = 0;
    for (const Row& r : rows) {
        MaterialPrefabs m;
        auto tex = std::make_shared<Texture>(MaterialTextures::Make(r.texture));
        // The member named Material hides the class here, hence the qualified name. The look and
        // the button picture share one texture.
        m.Material = std::make_shared<bw::Material>(r.tint, r.name);
        m.Material->mainTexture = tex;
        m.Material->lit = false;
        m.Density = r.density;
        m.Name = r.name;
        m.Sprite = tex;
        m.PhysicsMaterial =
            std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{r.friction, r.bounce});
        m.ID = id++;
        out.push_back(std::move(m));
    }
    return out;
}

}  // namespace bw
