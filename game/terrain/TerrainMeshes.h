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

/// How the drawn height field thins out with depth: samples nearer than `nearDepth` behind the
/// profile row are all drawn, every `midStride`-th up to `midDepth`, every `farStride`-th beyond.
/// The backdrop recedes with depth, so far back a grid cell covers a pixel or two.
struct HeightFieldDetail {
    float nearDepth = 120.0f;
    float midDepth = 260.0f;
    int midStride = 2;
    int farStride = 4;
    /// Columns per piece: pieces the camera cannot see are left out whole.
    int pieceColumns = 28;
    int StrideAt(float depth) const {
        return depth < nearDepth ? 1 : depth < midDepth ? midStride : farStride;
    }
};

/// The drawn height field of an r × r `field` (as `BuildHeightFieldMesh` makes it, colours
/// included) cut into pieces: strips of columns, each split into bands by row spacing. Rows of
/// different spacing are joined sample to sample, so no gap opens between them; neighbouring
/// pieces share their edge samples. Rows of one spacing are split along the collider's diagonal.
/// Each piece carries the positions, uvs and colours of the samples it uses, and its bounds.
std::vector<Mesh> BuildHeightFieldPieces(const Mesh& field, int resolution, float rowSpacing,
                                         const HeightFieldDetail& detail = {});

}  // namespace bw
