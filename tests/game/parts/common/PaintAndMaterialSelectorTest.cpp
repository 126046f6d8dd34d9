/*
 * Checks how two part selectors turn a slider's float into a choice. The paint selector maps a
 * strip position to a colour column, and the material selector maps a number to a list entry. Both
 * tests drive one component through a sequence of calls, so later checks depend on the state left
 * by earlier ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/parts/common/MaterialSelector.h"
#include "game/parts/common/PaintColorSelector.h"

namespace bw {
namespace {

TEST(PaintColorSelectorTest, TheStripReadsItsOwnColumnsAtBothEnds) {
    Scene scene;
    auto* paint = scene.CreateObject("Paint")->AddComponent<PaintColorSelector>();
    // Four distinct columns make a wrong pick visible: 0.26 lies just inside the second quarter of
    // the strip and 0.74 just inside the third.
    paint->colorTextureMap = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5f, 0.5f, 0.5f}};
    EXPECT_EQ(paint->setColor, Color::white());  // white until a choice
    struct Case {
        float v;
        Color c;
    } cases[] = {
        {0.f, {1, 0, 0}},           // the left end is the first column
        {0.26f, {0, 1, 0}},         //
        {0.74f, {0, 0, 1}},         //
        {1.f, {0.5f, 0.5f, 0.5f}},  // the right end is the last column, not one past it
        {7.f, {0.5f, 0.5f, 0.5f}},  // beyond the strip: its end
        {-1.f, {1, 0, 0}},
    };
    for (auto c : cases) {
        paint->SetColorFromSlider(c.v);
        EXPECT_EQ(paint->setColor, c.c) << c.v;
        EXPECT_EQ(paint->clearImage, c.c) << c.v;
        EXPECT_FALSE(paint->disabledImage);
    }
    paint->ClickButton();
    EXPECT_TRUE(paint->paintSelectorWindow);
    paint->ClearColor();
    EXPECT_TRUE(paint->IsNoColor());
    EXPECT_EQ(paint->setColor, Color::clear());
    EXPECT_EQ(paint->clearImage, Color::white());
    EXPECT_TRUE(paint->disabledImage);
    EXPECT_FALSE(paint->paintSelectorWindow);
    // Sent while the paint is cleared, so a NaN that picked any column would end the no-colour
    // state.
    paint->SetColorFromSlider(std::nanf(""));  // changes nothing
    EXPECT_TRUE(paint->IsNoColor());
    EXPECT_EQ(PaintColorSelector::DefaultStrip().front(), Color::white());
}

TEST(MaterialSelectorTest, ChoicesStayInsideTheListAndAnEarlyChoiceStands) {
    std::vector<MaterialPrefabs> list = MaterialPrefabs::BuiltIn();
    Scene scene;
    auto* mat = scene.CreateObject("Material")->AddComponent<MaterialSelector>();
    mat->materials = &list;
    mat->SetMaterial(4.7f);  // the whole part: ice
    scene.RunUpdate();       // its start must not undo the choice
    EXPECT_EQ(mat->materialPrefabID, 4);
    ASSERT_TRUE(mat->materialPrefab());
    EXPECT_EQ(mat->materialPrefab()->Name, "Ice");
    mat->OnClick();
    EXPECT_TRUE(mat->optionsSlidingWindow);
    // Below the list, one past its last index, not a number, and too large for an int, where a
    // plain cast would be undefined. Each must leave index 4 standing.
    for (float bad : {-1.f, static_cast<float>(list.size()), std::nanf(""), 1e30f}) {
        mat->SetMaterial(bad);
        EXPECT_EQ(mat->materialPrefabID, 4) << bad;
    }
    mat->SetMaterial(1);
    EXPECT_EQ(mat->materialPrefabID, 1);
    EXPECT_FALSE(mat->optionsSlidingWindow);
    // The selector reads the list through a pointer, so without one there is no prefab to return.
    mat->materials = nullptr;
    EXPECT_EQ(mat->materialPrefab(), nullptr);
}

}  // namespace
}  // namespace bw
