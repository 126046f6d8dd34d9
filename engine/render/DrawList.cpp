#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"

namespace bw {

uint8_t ColorByte(float f) {
    // Every vertex of every frame comes through here: a multiply and a truncation, no rounding
    // call. Comparisons written so that NaN reads as 0.
    float c = f > 0.f ? (f < 1.f ? f : 1.f) : 0.f;
    return static_cast<uint8_t>(c * 255.f + 0.5f);
}

void DrawList::Writer::Add(Vector3 p, Vector2 uv, Color c) {
    verts_->push_back({p.x, p.y, p.z, uv.x, uv.y, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b),
                       ColorByte(c.a)});
}

void DrawList::Writer::Add(Vector3 p, Vector2 uv, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    verts_->push_back({p.x, p.y, p.z, uv.x, uv.y, r, g, b, a});
}

void DrawList::Writer::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    idx_->push_back(base_ + a);
    idx_->push_back(base_ + b);
    idx_->push_back(base_ + c);
}

void DrawList::Writer::Append(const std::vector<Vertex>& vertices,
                              const std::vector<uint32_t>& indices) {
    const uint32_t block = static_cast<uint32_t>(verts_->size());
    verts_->insert(verts_->end(), vertices.begin(), vertices.end());
    const size_t first = idx_->size();
    idx_->resize(first + indices.size());
    uint32_t* to = idx_->data() + first;
    for (size_t i = 0; i < indices.size(); ++i) to[i] = block + indices[i];
}

DrawList::Writer DrawList::Writer::Into(std::vector<Vertex>& vertices,
                                        std::vector<uint32_t>& indices) {
    Writer w;
    w.verts_ = &vertices;
    w.idx_ = &indices;
    w.base_ = static_cast<uint32_t>(vertices.size());
    return w;
}

DrawList::Writer DrawList::Begin(const Material* m, bool transparent, float sortZ) {
    Writer w;
    if (pieceOpen_) pieces_.back().indexEnd = static_cast<uint32_t>(tIdx_.size());
    pieceOpen_ = false;
    if (transparent) {
        pieces_.push_back({m, sortZ, static_cast<uint32_t>(pieces_.size()),
                           static_cast<uint32_t>(tVerts_.size()),
                           static_cast<uint32_t>(tIdx_.size()), 0});
        pieceOpen_ = true;
        w.verts_ = &tVerts_;
        w.idx_ = &tIdx_;
    } else {
        auto [it, fresh] = bucketOf_.try_emplace(m, usedBuckets_);
        if (fresh) {
            if (usedBuckets_ == buckets_.size()) buckets_.push_back({});
            buckets_[usedBuckets_].material = m;
            ++usedBuckets_;
        }
        Bucket& b = buckets_[it->second];
        w.verts_ = &b.verts;
        w.idx_ = &b.idx;
    }
    w.base_ = static_cast<uint32_t>(w.verts_->size());
    return w;
}

void DrawList::Finish() {
    if (pieceOpen_) pieces_.back().indexEnd = static_cast<uint32_t>(tIdx_.size());
    pieceOpen_ = false;
    vertices.clear();
    indices.clear();
    batches.clear();
    // Vertices go in any order; the indices are laid out in drawing order: the backdrop (opaque,
    // then transparent back to front), then the world (opaque, then transparent).
    std::vector<uint32_t> bucketBase(usedBuckets_);
    for (size_t i = 0; i < usedBuckets_; ++i) {
        bucketBase[i] = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), buckets_[i].verts.begin(), buckets_[i].verts.end());
    }
    const uint32_t tBase = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), tVerts_.begin(), tVerts_.end());
    // Farthest first; equal depths keep the order they were drawn in.
    std::sort(pieces_.begin(), pieces_.end(), [](const Piece& a, const Piece& b) {
        return a.z != b.z ? a.z > b.z : a.order < b.order;
    });
    auto isBackdrop = [](const Material* m) { return m && m->background; };
    auto emitOpaque = [&](bool backdrop) {
        for (size_t i = 0; i < usedBuckets_; ++i) {
            const Bucket& b = buckets_[i];
            if (b.idx.empty() || isBackdrop(b.material) != backdrop) continue;
            uint32_t first = static_cast<uint32_t>(indices.size());
            for (uint32_t ix : b.idx) indices.push_back(ix + bucketBase[i]);
            batches.push_back(
                {b.material, false, first, static_cast<uint32_t>(b.idx.size()), backdrop});
        }
    };
    auto emitTransparent = [&](bool backdrop) {
        for (const Piece& p : pieces_) {
            if (p.indexEnd == p.firstIndex || isBackdrop(p.material) != backdrop) continue;
            uint32_t first = static_cast<uint32_t>(indices.size());
            for (uint32_t i = p.firstIndex; i < p.indexEnd; ++i)
                indices.push_back(tIdx_[i] + tBase);
            uint32_t n = p.indexEnd - p.firstIndex;
            DrawBatch* last = batches.empty() ? nullptr : &batches.back();
            if (last && last->transparent && last->material == p.material &&
                last->background == backdrop)
                last->indexCount += n;
            else
                batches.push_back({p.material, true, first, n, backdrop});
        }
    };
    emitOpaque(true);
    emitTransparent(true);
    emitOpaque(false);
    emitTransparent(false);
}

namespace {

// Empties a buffer for the next frame. Its memory is kept for reuse, but not far beyond what the
// last frame needed: a material lands in whichever bucket is free, so without this every bucket
// would in time grow to the largest material's size and keep it.
template <class T>
void Reuse(std::vector<T>& v) {
    constexpr size_t kSlack = 4096;
    if (v.capacity() > 2 * v.size() + kSlack) {
        std::vector<T> smaller;
        smaller.reserve(v.size());
        v.swap(smaller);
    } else {
        v.clear();
    }
}

}  // namespace

void DrawList::Clear() {
    for (size_t i = 0; i < buckets_.size(); ++i) {
        // Buckets left over from a frame with more materials give their memory back.
        Reuse(buckets_[i].verts);
        Reuse(buckets_[i].idx);
    }
    usedBuckets_ = 0;
    bucketOf_.clear();
    Reuse(tVerts_);
    Reuse(tIdx_);
    pieces_.clear();
    pieceOpen_ = false;
    Reuse(vertices);
    Reuse(indices);
    batches.clear();
}

size_t DrawList::keptBytes() const {
    size_t n = vertices.capacity() * sizeof(Vertex) + indices.capacity() * sizeof(uint32_t) +
               tVerts_.capacity() * sizeof(Vertex) + tIdx_.capacity() * sizeof(uint32_t);
    for (const Bucket& b : buckets_)
        n += b.verts.capacity() * sizeof(Vertex) + b.idx.capacity() * sizeof(uint32_t);
    return n;
}

}  // namespace bw
