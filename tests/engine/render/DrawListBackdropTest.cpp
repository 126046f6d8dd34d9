// The landscape is drawn as a backdrop so machines never vanish behind hills that stand nearer
// the camera than the ground line they rest on.
#include <gtest/gtest.h>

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
        float expect = b.material == &hill ? -3 : b.material == &water ? 5 : b.material == &part ? 0 : 1;
        EXPECT_EQ(z, expect) << b.material->name;
    }
}

}  // namespace
}  // namespace bw
