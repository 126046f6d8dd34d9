#pragma once
#include <memory>

#include "engine/math/Matrix4x4.h"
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
    void LeftOut() override;
    bool Gather(DrawList& out, const ViewTest& view) override;
    size_t keptBytes() const override;

private:
    void CollectThrough(DrawList& out, Mesh& m, const Matrix4x4& toWorld);
    bool BoundsThrough(const Mesh& m, const Matrix4x4& toWorld, Vector3& min, Vector3& max) const;
    // The world-space vertices as last written and a copy of everything they came from: a mesh
    // that neither moved nor changed (terrain, scenery, parts at rest) is copied into the frame
    // instead of being transformed again. Meshes are edited in place without telling anyone, so
    // the arrays themselves are compared.
    struct Built {
        bool valid = false;
        const Mesh* mesh = nullptr;
        Matrix4x4 toWorld;
        Mesh source;
        float minAlpha = 1;
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;
    };
    bool BuiltFrom(const Mesh& m, const Matrix4x4& toWorld) const;
    Built built_;
    // The mesh's box, measured again only when the mesh is replaced, resized or marked changed,
    // or when drawing finds its arrays edited in place (off screen nothing reads them).
    struct BoxKey {
        const Mesh* mesh = nullptr;
        unsigned version = 0;
        const Vector3* data = nullptr;
        size_t count = 0;
        bool operator==(const BoxKey&) const = default;
    };
    static BoxKey KeyOf(const Mesh& m) {
        return {&m, m.version(), m.vertices.data(), m.vertices.size()};
    }
    mutable BoxKey boxKey_;
    mutable KeptBox box_;
    bool warned_ = false;
};

}  // namespace bw
