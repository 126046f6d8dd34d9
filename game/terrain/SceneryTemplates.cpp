/*
 * Models each kind of scenery in code and hands it out by name as a template. The first call to
 * Find or Names builds the whole table: Make runs each shape function on a fresh mesh builder,
 * bakes the result and wraps it with a material in a template. Later calls only read that table.
 * Instances of one kind share a mesh and a material, so changing either through one object changes
 * them all.
 */
#include "game/terrain/SceneryTemplates.h"

#include <map>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "game/terrain/LowPolyMesh.h"

namespace bw {

namespace {

using Shape = void (*)(LowPolyMesh&);

const Color kBark{0.40f, 0.27f, 0.16f}, kLeaves{0.24f, 0.52f, 0.20f},
    kLeavesLight{0.36f, 0.60f, 0.24f}, kPine{0.13f, 0.38f, 0.22f}, kStone{0.55f, 0.54f, 0.52f},
    kCactus{0.33f, 0.55f, 0.30f}, kWeed{0.25f, 0.45f, 0.28f}, kCloud{0.97f, 0.98f, 1.0f};

// The trunk starts 0.2 below the origin, so its foot stays in the ground when the tree leans or
// stands on a slope.
void Tree(LowPolyMesh& m) {
    m.Frustum({0, -0.2f, 0}, 0.2f, 0.12f, 1.6f, 6, kBark);
    m.Blob({0, 1.8f, 0}, {0.9f, 0.8f, 0.9f}, 0.18f, 1, kLeaves);
    m.Blob({0.35f, 2.25f, -0.2f}, {0.55f, 0.5f, 0.55f}, 0.2f, 2, kLeavesLight);
}

// Each tier of needles starts below the tip of the one under it (1.05 against 0.45 + 1.3 = 1.75),
// so no gap shows between them.
void PineTree(LowPolyMesh& m) {
    m.Frustum({0, -0.2f, 0}, 0.14f, 0.1f, 0.8f, 5, kBark);
    m.Frustum({0, 0.45f, 0}, 0.85f, 0.0f, 1.3f, 7, kPine);
    m.Frustum({0, 1.05f, 0}, 0.65f, 0.0f, 1.1f, 7, kPine);
    m.Frustum({0, 1.6f, 0}, 0.45f, 0.0f, 0.9f, 7, kPine);
}

void Bush(LowPolyMesh& m) {
    m.Blob({0, 0.3f, 0}, {0.6f, 0.45f, 0.55f}, 0.2f, 3, kLeaves);
    m.Blob({0.4f, 0.25f, 0.1f}, {0.4f, 0.35f, 0.4f}, 0.2f, 4, kLeavesLight);
}

void Rock(LowPolyMesh& m) { m.Blob({0, 0.15f, 0}, {0.55f, 0.38f, 0.5f}, 0.25f, 5, kStone); }

void Boulder(LowPolyMesh& m) {
    m.Blob({0, 0.35f, 0}, {0.9f, 0.7f, 0.8f}, 0.22f, 6, kStone);
    m.Blob({0.7f, 0.15f, 0.2f}, {0.4f, 0.3f, 0.35f}, 0.3f, 7, kStone);
}

void Cactus(LowPolyMesh& m) {
    m.Frustum({0, -0.2f, 0}, 0.2f, 0.17f, 2.0f, 6, kCactus);
    m.Frustum({0.2f, 0.8f, 0}, 0.1f, 0.1f, 0.18f, 5, kCactus);
    m.Frustum({0.38f, 0.8f, 0}, 0.11f, 0.1f, 0.6f, 6, kCactus);
    m.Frustum({-0.35f, 1.1f, 0}, 0.1f, 0.09f, 0.5f, 6, kCactus);
    // The box fills the space between the trunk and the arm at x -0.35, which would otherwise
    // float beside it.
    m.Box({-0.26f, 1.1f, 0}, {0.2f, 0.14f, 0.16f}, kCactus);
}

void Seaweed(LowPolyMesh& m) {
    m.Frustum({0, -0.1f, 0}, 0.12f, 0.0f, 1.8f, 4, kWeed);
    m.Frustum({0.25f, -0.1f, 0.1f}, 0.1f, 0.0f, 1.3f, 4, kWeed);
    m.Frustum({-0.2f, -0.1f, -0.1f}, 0.1f, 0.0f, 1.5f, 4, kWeed);
}

// Clouds are seen from hundreds of units away: they are big, and their shading stays soft.
void Cloud(LowPolyMesh& m) {
    // The main body is centred on the origin instead of standing on it, so a cloud's placement
    // height is that of its middle.
    m.Blob({0, 0, 0}, {9.0f, 3.6f, 4.8f}, 0.1f, 8, kCloud);
    m.Blob({6.6f, -0.6f, 0.9f}, {5.4f, 2.7f, 3.6f}, 0.1f, 9, kCloud);
    m.Blob({-6.0f, -0.9f, -0.6f}, {4.8f, 2.4f, 3.3f}, 0.1f, 10, kCloud);
    m.Blob({2.0f, 2.2f, 0.2f}, {4.2f, 2.6f, 3.0f}, 0.1f, 11, kCloud);
}

// One mesh per kind, shared by every copy.
Template Make(const char* name, Shape shape) {
    LowPolyMesh builder;
    shape(builder);
    auto mesh = std::make_shared<Mesh>(builder.Build());
    // Only clouds are lightened: moving 60% of the way to white turns a baked channel of 0.5 into
    // 0.8. It happens before the mesh is shared.
    if (shape == Cloud)
        for (Color& c : mesh->colors) c = Color::Lerp(c, Color::white(), 0.6f);
    auto material = std::make_shared<Material>(Color::white(), std::string(name));
    material->background = true;  // scenery belongs to the landscape behind the machines
    // Capturing the shared pointers by value keeps the mesh and material alive as long as the
    // template exists.
    return Template{name, [mesh, material](Object& o) {
                        auto* r = o.AddComponent<MeshRenderer>();
                        r->mesh = mesh;
                        r->sharedMaterial = material;
                    }};
}

// The static local is built once, on first use, and is const afterwards, so pointers to its
// entries stay valid until the program exits.
const std::map<std::string, Template>& All() {
    static const std::map<std::string, Template> all = [] {
        std::map<std::string, Template> m;
        const std::pair<const char*, Shape> kinds[] = {
            {"Tree", Tree},       {"PineTree", PineTree}, {"Bush", Bush},       {"Rock", Rock},
            {"Boulder", Boulder}, {"Cactus", Cactus},     {"Seaweed", Seaweed}, {"Cloud", Cloud}};
        // A new kind needs a shape function and a row in kinds; emplace would ignore a second row
        // with the same name.
        for (auto& [name, shape] : kinds) m.emplace(name, Make(name, shape));
        return m;
    }();
    return all;
}

}  // namespace

const Template* SceneryTemplates::Find(const std::string& name) {
    auto it = All().find(name);
    return it == All().end() ? nullptr : &it->second;
}

std::vector<std::string> SceneryTemplates::Names() {
    std::vector<std::string> out;
    // The map is ordered by key, so the names come out sorted, from Boulder to Tree.
    for (auto& [name, t] : All()) out.push_back(name);
    return out;
}

}  // namespace bw
