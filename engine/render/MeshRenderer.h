#pragma once
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/RenderComponent.h"

namespace bw {

/// Draws a mesh with the object's transform: its own `mesh` when set, else the `MeshFilter`'s.
class MeshRenderer : public RenderComponent {
public:
    std::shared_ptr<Mesh> mesh;

    /// The mesh that will be drawn (own, else the filter's; null when neither).
    Mesh* drawnMesh() const;
    void Collect(DrawList& out) override;
    bool WorldBounds(Vector3& min, Vector3& max) const override;

private:
    bool warned_ = false;
};

}  // namespace bw
