/*
 * Checks how size settings and material numbers in a part's record reach the built part: its
 * scale, its texture tiling and its density. The size tests write a setting and restore the part
 * from its own data through Set, then read the transform and the material. The last test restores
 * a changed copy of the record instead.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "game/parts/common/MaterialSelector.h"
#include "game/parts/simple/DynamicCube.h"
#include "game/parts/simple/Shape.h"
#include "tests/game/core/WorldFixture.h"

namespace bw {
namespace {

class SizedPartsTest : public test::WorldFixture {
protected:
    void Set(Part& p, const char* name, float v) {
        // Writing the value alone is not enough for these tests; restoring from the same data is
        // the step that applies it to the part.
        p.partData->GetSetting(name)->Value = v;
        p.RestoreFromData(p.partData);
    }
    static Vector2 TextureScale(Part& p) {
        return p.GetMeshRenderer()->material()->mainTextureScale;
    }
};

TEST_F(SizedPartsTest, ABlocksLengthRunsUpItAndSizeOneIsTheTemplatesSize) {
    auto* block = dynamic_cast<DynamicCube*>(Add(9));
    auto* other = dynamic_cast<DynamicCube*>(Add(9, 5, 0));
    ASSERT_TRUE(block && other);
    // Taken before any setting changes, to compare with once all sizes are back at 1.
    Vector3 original = block->transform().localScale();
    // Length goes to y, width to x and thickness to z, so length 3 gives the scale (1, 3, 1) and
    // the tiling (1, 3). The tiling has no third axis: thickness 2 at width 1 shows up as 2 in its
    // x.
    struct Case {
        float length, thickness, width;
        Vector3 scale;
        Vector2 texture;
    } cases[] = {
        {3, 1, 1, {1, 3, 1}, {1, 3}},
        {2, 1, 4, {4, 2, 1}, {4, 2}},
        {1, 2, 1, {1, 1, 2}, {2, 1}},  // a thick block's texture stretches with its thickness
        {1, 1, 1, original, {1, 1}},
    };
    for (auto c : cases) {
        block->partData->GetSetting("Length")->Value = c.length;
        block->partData->GetSetting("Thickness")->Value = c.thickness;
        // The first two values are only written; Set then restores once, so all three sizes take
        // effect together.
        Set(*block, "Width", c.width);
        Vector3 s = block->transform().localScale();
        EXPECT_EQ(s.x, c.scale.x) << c.length << c.thickness << c.width;
        EXPECT_EQ(s.y, c.scale.y) << c.length << c.thickness << c.width;
        EXPECT_EQ(s.z, c.scale.z) << c.length << c.thickness << c.width;
        EXPECT_EQ(TextureScale(*block).x, c.texture.x);
        EXPECT_EQ(TextureScale(*block).y, c.texture.y);
        // The other block of the same material keeps its tiling.
        EXPECT_EQ(TextureScale(*other).x, 1);
        EXPECT_EQ(TextureScale(*other).y, 1);
        // Nor does the material of the list every metal part shares.
        EXPECT_EQ(prefabs->MaterialPrefabs[0].Material->mainTextureScale.x, 1);
        EXPECT_EQ(prefabs->MaterialPrefabs[0].Material->mainTextureScale.y, 1);
    }
}

TEST_F(SizedPartsTest, AShapeScalesEvenlyAndScaleOneIsTheTemplatesSize) {
    auto* ball = dynamic_cast<Shape*>(Add(13));
    ASSERT_TRUE(ball);
    Vector3 original = ball->transform().localScale();
    Set(*ball, "Set Scale", 2.5f);
    EXPECT_EQ(ball->transform().localScale().x, 2.5f);
    EXPECT_EQ(ball->transform().localScale().y, 2.5f);
    EXPECT_EQ(ball->transform().localScale().z, 1);
    EXPECT_EQ(TextureScale(*ball).x, 2.5f);
    // Going from 2.5 back to 1 must give the first scale again, which shows that the setting is
    // not multiplied onto the current scale.
    Set(*ball, "Set Scale", 1);
    EXPECT_EQ(ball->transform().localScale().x, original.x);
    EXPECT_EQ(ball->transform().localScale().z, original.z);
    EXPECT_EQ(TextureScale(*ball).x, 1);
}

TEST_F(SizedPartsTest, AMaterialNumberOutOfRangeFallsBackToTheChosenMaterial) {
    auto* selector = scene.CreateObject("Material")->AddComponent<MaterialSelector>();
    selector->materials = &prefabs->MaterialPrefabs;
    // Chosen before the restore, and different from the block's own material 0, so the fallback
    // can be told from the template's default.
    selector->SetMaterial(1);  // wood
    Part* block = Add(9);
    auto record = block->partData->Copy();
    // The number is changed in a copy, so the block keeps its old record until the restore.
    record->partMaterialId = 99;
    block->RestoreFromData(record);
    EXPECT_EQ(block->partData->partMaterialId, 1);
    // The density has to follow the replaced number, or the block would look like one material and
    // weigh like another.
    EXPECT_FLOAT_EQ(block->partData->density, prefabs->MaterialPrefabs[1].Density);
}

}  // namespace
}  // namespace bw
