#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace bw {

class Material;

/// One vertex as the backends take it: world position, uv, 8-bit colour.
struct Vertex {
    float x, y, z;
    float u, v;
    uint8_t r, g, b, a;
};

/// A run of indices drawn with one material in one call.
struct DrawBatch {
    const Material* material;
    bool transparent;
    uint32_t firstIndex;
    uint32_t indexCount;
    bool background = false;  ///< part of the backdrop drawn before everything else
};

/// The frame's geometry in world space, gathered from every renderer and grouped so that each
/// material costs one draw call: background surfaces first, then opaque surfaces by material (the
/// depth buffer orders them), then transparent ones back to front by depth, neighbours with the
/// same material merged.
class DrawList {
public:
    /// Where one renderer writes its triangles; indices are relative to `Begin`'s first vertex.
    class Writer {
    public:
        void Add(Vector3 p, Vector2 uv, Color c);
        void Add(Vector3 p, Vector2 uv, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
        void Triangle(uint32_t a, uint32_t b, uint32_t c);
        /// Appends ready-made vertices and their triangles (indices counted from the first of
        /// these vertices), as one copy.
        void Append(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices);
        uint32_t count() const { return static_cast<uint32_t>(verts_->size()) - base_; }
        /// A writer into plain arrays: renderers keep what they wrote there between frames and
        /// `Append` it while nothing it was made from changes.
        static Writer Into(std::vector<Vertex>& vertices, std::vector<uint32_t>& indices);

    private:
        friend class DrawList;
        std::vector<Vertex>* verts_;
        std::vector<uint32_t>* idx_;
        uint32_t base_;
    };

    /// Starts a renderer's geometry. `sortZ` orders transparent surfaces (larger z is farther).
    Writer Begin(const Material* m, bool transparent, float sortZ);
    /// Sorts and joins everything into `vertices`, `indices` and `batches`.
    void Finish();
    /// Empties the list, keeping its memory for the next frame (up to about twice what this
    /// frame used).
    void Clear();
    /// Bytes the list holds between frames (for tests and benchmarks).
    size_t keptBytes() const;

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawBatch> batches;

private:
    struct Bucket {
        const Material* material;
        std::vector<Vertex> verts;
        std::vector<uint32_t> idx;
    };
    struct Piece {
        const Material* material;
        float z;
        uint32_t order;
        uint32_t firstVertex, firstIndex, indexEnd;
    };
    std::vector<Bucket> buckets_;
    size_t usedBuckets_ = 0;
    std::unordered_map<const Material*, size_t> bucketOf_;
    std::vector<Vertex> tVerts_;
    std::vector<uint32_t> tIdx_;
    std::vector<Piece> pieces_;
    bool pieceOpen_ = false;
};

/// Converts a 0..1 colour channel to a byte.
uint8_t ColorByte(float f);

}  // namespace bw
