#pragma once
#include <optional>
#include <vector>

#include "engine/physics3d/Collider3D.h"

namespace bw {

/// A landscape: a grid of heights over x and z starting at the object's position. Heights are
/// 0–1 of `size.y`; the grid spans `size.x` by `size.z`. Each cell is two triangles split along
/// its diagonal from (x0, z0) to (x1, z1), and rays and heights follow those triangles.
class HeightFieldCollider3D : public Collider3D {
public:
    /// `columns` samples along x by `rows` along z, row by row; false (and unchanged) when the
    /// counts are below 2, do not match the data, or a value is not finite.
    bool SetHeights(int columns, int rows, std::vector<float> heights01);
    /// World size of the whole grid; components must be positive.
    bool SetSize(Vector3 size);
    Vector3 size() const { return size_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }

    /// Surface height at a world (x, z), or nothing outside the grid.
    std::optional<float> HeightAt(float x, float z) const;

    std::optional<RaycastHit3D> Raycast(Vector3 origin, Vector3 dir,
                                        float maxDistance) const override;
    Vector3 ClosestPoint(Vector3 p) const override;
    void Bounds(Vector3& min, Vector3& max) const override;

private:
    Vector3 Vertex(int i, int j) const;  // world point of sample column i, row j
    bool RayCell(int i, int j, Vector3 o, Vector3 d, float maxT, float& t, Vector3& n) const;
    int columns_ = 2, rows_ = 2;
    std::vector<float> heights_{0, 0, 0, 0};
    float lowest_ = 0, highest_ = 0;  // extremes of heights_
    Vector3 size_{1, 1, 1};
};

}  // namespace bw
