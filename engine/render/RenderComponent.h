#pragma once
#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace bw {

/// The frame's view, for leaving out what it cannot see.
class ViewTest {
public:
    /// True when the world box `min`..`max` lies wholly outside the picture.
    virtual bool Outside(const Vector3& min, const Vector3& max) const = 0;

protected:
    ~ViewTest() = default;
};

/// Base of everything that draws (mesh, line, trail, particles). The renderer asks each active,
/// enabled and visible one for its triangles once per frame.
class RenderComponent : public Component {
public:
    /// The material shared with other renderers; null draws plain white.
    std::shared_ptr<Material> sharedMaterial;
    /// This renderer's own material: copied from the shared one the first time it is asked for
    /// (and again after `sharedMaterial` is replaced), so changes touch only this renderer.
    std::shared_ptr<Material> material();
    /// Hidden renderers keep their state but draw nothing.
    bool visible = true;

    /// Writes this frame's triangles in world space.
    virtual void Collect(DrawList& out) = 0;
    /// A world-space box around everything `Collect` would write, so that the renderer can
    /// leave out what the camera cannot see; false when it cannot tell (always drawn).
    virtual bool WorldBounds(Vector3& /*min*/, Vector3& /*max*/) const { return false; }
    /// Called instead of `Collect` on a frame the camera cannot see this renderer: what it keeps
    /// of its last drawing goes, so memory follows what is on screen, not everything that has
    /// ever drifted through it.
    virtual void LeftOut() {}
    /// One frame's culling and drawing: `LeftOut` and false when `view` finds the world box
    /// outside, else `Collect` and true. A renderer whose box and triangles both come from its
    /// world matrix overrides it to compute that matrix once.
    virtual bool Gather(DrawList& out, const ViewTest& view);
    /// Bytes kept between frames to copy into the next one (for tests and benchmarks).
    virtual size_t keptBytes() const { return 0; }

protected:
    /// The material to draw with (the shared one, or a white default).
    const Material& drawMaterial() const;
    /// True when the material or any vertex colour alpha asks for blending.
    static bool NeedsBlend(const Material& m, float colorAlpha) {
        return m.isTransparent() || colorAlpha < 0.999f;
    }

private:
    std::shared_ptr<Material> instance_;
};

/// A renderer's box in its own space, measured once, and the world box it last gave: culling a
/// part costs the same whatever its vertex count, and a part at rest costs a matrix compare.
struct KeptBox {
    /// Measures `local` anew; false (and nothing kept) when there are no points or one is not
    /// finite.
    bool Measure(const std::vector<Vector3>& local);
    /// The kept box through `toWorld` (its eight corners), padded by `pad` after the transform;
    /// the world box of the last call when both are the same bit for bit.
    void World(const Matrix4x4& toWorld, float pad, Vector3& min, Vector3& max);

    bool valid = false;
    Vector3 localMin, localMax;

private:
    bool worldValid_ = false;
    Matrix4x4 toWorld_;
    float pad_ = 0;
    Vector3 worldMin_, worldMax_;
};

/// White and unlit: what lines, trails and particles draw with when given no material.
const Material& DefaultLineMaterial();

}  // namespace bw
