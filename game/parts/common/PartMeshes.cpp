/*
 * Builds flat outlines and turns them into meshes. Rectangle and RegularPolygon list their points
 * counter-clockwise, and Fan joins such a list to a centre vertex, so the triangles share one
 * winding.
 */
#include "game/parts/common/PartMeshes.h"

#include <cmath>

namespace bw {

std::vector<Vector2> PartMeshes::Rectangle(float w, float h) {
    return {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
}

// Starts at a quarter turn: n = 4 gives top, left, bottom, right.
std::vector<Vector2> PartMeshes::RegularPolygon(int n, float radius) {
    std::vector<Vector2> out;
    for (int i = 0; i < n; ++i) {
        float a = 3.14159265f / 2 + 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(n);
        out.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return out;
}

// Vertex 0 is the average of the points and the outline follows from vertex 1. An empty outline
// skips the division and yields no triangles.
std::shared_ptr<Mesh> PartMeshes::Fan(const std::vector<Vector2>& outline) {
    auto m = std::make_shared<Mesh>();
    Vector2 c;
    for (auto p : outline) c += p;
    if (!outline.empty()) c = c / static_cast<float>(outline.size());
    m->vertices.push_back({c.x, c.y, 0});
    m->uv.push_back({c.x + 0.5f, c.y + 0.5f});
    for (auto p : outline) {
        m->vertices.push_back({p.x, p.y, 0});
        // A box 3 wide gets u from -1 to 2, three tiles.
        m->uv.push_back({p.x + 0.5f, p.y + 0.5f});
    }
    int n = static_cast<int>(outline.size());
    for (int i = 0; i < n; ++i) {
        m->triangles.push_back(0);
        m->triangles.push_back(1 + i);
        // The remainder closes the fan: with four points the last triangle is 0, 4, 1.
        m->triangles.push_back(1 + (i + 1) % n);
    }
    m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> PartMeshes::Box(float w, float h) { return Fan(Rectangle(w, h)); }

// The first point is not repeated at the end, so the list itself does not close the loop.
std::vector<Vector3> PartMeshes::Outline(const std::vector<Vector2>& outline, float z) {
    std::vector<Vector3> out;
    for (auto p : outline) out.push_back({p.x, p.y, z});
    return out;
}

}  // namespace bw
