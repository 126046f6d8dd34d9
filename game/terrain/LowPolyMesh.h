#pragma once
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace bw {

/// Flat-shaded low-poly shapes for scenery: every face gets its own vertices, coloured by how
/// much it faces the sun, since our lights are points and the landscape needs a sense of depth.
class LowPolyMesh {
public:
    /// The direction light comes from: above, a little left and toward the camera.
    static Vector3 SunDirection();
    /// `base` dimmed by how far `normal` turns away from the sun (never below 55 %).
    static Color Shade(Color base, Vector3 normal);

    /// A triangle; its face is turned to look away from `inside`.
    void Triangle(Vector3 a, Vector3 b, Vector3 c, Color color, Vector3 inside);
    /// A truncated cone standing on `base` (radius r0 at the bottom, r1 at the top, r1 0 for a
    /// point), `sides` faces around, `height` tall.
    void Frustum(Vector3 base, float r0, float r1, float height, int sides, Color color);
    /// A lumpy ball: an octahedron split once and pushed out by a seeded jitter (0 for round).
    void Blob(Vector3 center, Vector3 radii, float jitter, uint32_t seed, Color color);
    /// An axis-aligned box.
    void Box(Vector3 center, Vector3 size, Color color);

    /// The mesh built so far, with normals and bounds.
    Mesh Build() const;

private:
    Mesh mesh_;
};

}  // namespace bw
