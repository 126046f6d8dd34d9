#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderComponent.h"

namespace bw {

/// A polyline of constant or tapering width, drawn flat towards the camera with sharp (mitred)
/// corners and square ends. Outlines of parts are closed ones.
class LineRenderer : public RenderComponent {
public:
    /// Points in world space, or in the object's local space when `useWorldSpace` is false.
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    /// Joins the last point back to the first.
    bool loop = false;
    float startWidth = 0.1f, endWidth = 0.1f;  ///< world units
    /// Multiplies the material's colour (the default unlit material when none is set).
    Color startColor = Color::white(), endColor = Color::white();

    void SetWidth(float w) { startWidth = endWidth = w; }
    void SetColor(Color c) { startColor = endColor = c; }
    void SetPositions(std::vector<Vector3> p) { positions = std::move(p); }
    int positionCount() const { return static_cast<int>(positions.size()); }

    void Collect(DrawList& out) override;
    bool WorldBounds(Vector3& min, Vector3& max) const override;
    void LeftOut() override;
    bool Gather(DrawList& out, const ViewTest& view) override;
    size_t keptBytes() const override;

private:
    /// What the points are given in: the object's matrix, or none in world space.
    Matrix4x4 PointsToWorld() const;
    void CollectThrough(DrawList& out, const Matrix4x4& toWorld);
    bool BoundsThrough(const Matrix4x4& toWorld, Vector3& min, Vector3& max) const;
    // The ribbon as last built and everything it was built from: an outline whose points, place,
    // widths and colours did not change is copied into the frame, not built again.
    struct Built {
        bool valid = false;
        bool worldSpace = true, loop = false;
        float startWidth = 0, endWidth = 0;
        Color startColor, endColor;
        Matrix4x4 toWorld;
        std::vector<Vector3> positions;
        float z = 0;
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;
    };
    bool BuiltFrom(const Matrix4x4& toWorld) const;
    Built built_;
    // The points' box with the points it was measured from: lines have no change count, so the
    // points are compared (a copy, no arithmetic), and a line that only moves is not measured.
    mutable std::vector<Vector3> boxPoints_;
    mutable KeptBox box_;
};

}  // namespace bw
