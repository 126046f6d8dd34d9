// The landscape is drawn as a backdrop so machines never vanish behind hills that stand nearer
// the camera than the ground line they rest on.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"

namespace bw {
namespace {

void Tri(DrawList& list, const Material* m, float z) {
    auto w = list.Begin(m, m->isTransparent(), z);
    for (int i = 0; i < 3; ++i) w.Add({static_cast<float>(i), 0, z}, {0, 0}, Color::white());
    w.Triangle(0, 1, 2);
}

TEST(DrawListBackdrop, BackdropComesFirstOpaqueThenTransparentThenTheWorld) {
    Material part(Color::white(), "part");
    Material glass(Color{1, 1, 1, 0.5f}, "glass");
    Material hill(Color::white(), "hill");
    hill.background = true;
    Material water(Color{0, 0, 1, 0.5f}, "water");
    water.background = true;

    DrawList list;
    // Submitted in an order that puts the world first and the hill nearest the camera.
    Tri(list, &part, 0);
    Tri(list, &glass, 1);
    Tri(list, &water, 5);
    Tri(list, &hill, -3);
    list.Finish();

    ASSERT_EQ(list.batches.size(), 4u);
    const Material* order[] = {&hill, &water, &part, &glass};
    const bool backdrop[] = {true, true, false, false};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(list.batches[i].material, order[i]) << i;
        EXPECT_EQ(list.batches[i].background, backdrop[i]) << i;
    }
    // Every triangle still points at its own three vertices.
    for (const DrawBatch& b : list.batches) {
        ASSERT_EQ(b.indexCount, 3u);
        float z = list.vertices[list.indices[b.firstIndex]].z;
        float expect = b.material == &hill    ? -3
                       : b.material == &water ? 5
                       : b.material == &part  ? 0
                                              : 1;
        EXPECT_EQ(z, expect) << b.material->name;
    }
}

// Materials take whichever bucket is free, so a big one wanders between buckets as the order of
// drawing changes; the list must not end up holding the big one's size in every bucket.
TEST(DrawListMemory, KeepsAboutWhatAFrameNeedsWhateverOrderMaterialsComeIn) {
    Material big(Color::white(), "landscape");
    std::vector<Material> small;
    for (int i = 0; i < 7; ++i) small.emplace_back(Color::white(), "part");
    constexpr int kBigTriangles = 40000;
    DrawList list;
    size_t frameBytes = 0, most = 0;
    for (int frame = 0; frame < 24; ++frame) {
        list.Clear();
        // The big material comes at a different place in the order each frame.
        for (int slot = 0; slot < 8; ++slot) {
            const bool isBig = slot == frame % 8;
            const Material* m = isBig ? &big : &small[(slot + frame) % 7];
            for (int t = 0; t < (isBig ? kBigTriangles : 4); ++t) Tri(list, m, 0);
        }
        list.Finish();
        frameBytes = list.vertices.size() * sizeof(Vertex) + list.indices.size() * 4;
        most = std::max(most, list.keptBytes());
    }
    ASSERT_EQ(list.batches.size(), 8u);
    // The merged frame, each bucket's copy of it, the growth of vectors (doubling) and a little
    // slack per bucket: a few frames' worth, not one per bucket.
    EXPECT_LT(most, 6 * frameBytes) << "frame " << frameBytes << " B";
}

}  // namespace
}  // namespace bw
