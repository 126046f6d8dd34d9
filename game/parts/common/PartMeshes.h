#pragma once
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace bw {

/// Flat part surfaces built at run time. Texture coordinates are in world units (one tile per
/// unit), so a long beam shows more grain instead of a stretched picture.
class PartMeshes {
public:
    /// A w × h rectangle centred on the origin.
    static std::shared_ptr<Mesh> Box(float w, float h);
    /// A convex outline as a triangle fan from its centre.
    static std::shared_ptr<Mesh> Fan(const std::vector<Vector2>& outline);
    /// Points of a regular n-gon of `radius`, the first at the top.
    static std::vector<Vector2> RegularPolygon(int n, float radius);
    static std::vector<Vector2> Rectangle(float w, float h);
    /// The outline as line points at depth z.
    static std::vector<Vector3> Outline(const std::vector<Vector2>& outline, float z = 0);
};

}  // namespace bw
