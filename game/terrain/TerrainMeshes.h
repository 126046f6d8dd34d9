#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace bw {

struct TerrainShape;

/// The cut face of a chunk from its 2r edge points: triangulated in x and y, facing the camera,
/// texture coordinates (x / size x, y / size y) / 10 over the mesh's bounds.
Mesh BuildEdgeMesh(const std::vector<Vector3>& edgePoints);

/// The height field as triangles: vertex (x_j, height × 600, k × rowSpacing), facing up.
Mesh BuildHeightFieldMesh(const TerrainShape& shape, float rowSpacing);

}  // namespace bw
