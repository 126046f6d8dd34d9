// The graphics window as the player meets it: it shows what is stored, a choice only lights the
// apply button, closing without Apply keeps the store, Apply stores, applies and is remembered.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Settings.h"
#include "game/shell/CanvasController.h"
#include "game/shell/GraphicSettings.h"
#include "game/shell/GridScaler.h"
#include "game/shell/SlidingWindow.h"
#include "game/terrain/TerrainChunk.h"
#include "tests/support/GameHarness.h"

namespace bw {
namespace {

class GraphicSettingsTest : public ::testing::Test {
protected:
    ~GraphicSettingsTest() override {
        TerrainChunk::sceneryShare = 1.0f;
        GridScaler::currentButtonSize = 100;
    }
    void Run(const std::string& code) {
        Status s = game.Run(code);
        ASSERT_TRUE(s) << s.error;
    }
    void Open() { Run("press('Menu Button') frames(30) press('Graphics Button') frames(30)"); }
    test::GameHarness game{test::GameHarness::Options{.ownDataFolder = true}};
};

TEST_F(GraphicSettingsTest, ClosingWithoutApplyKeepsTheStoreAndApplyStoresAndApplies) {
    game.Frames(2);
    // First start: the canvas settled on level 1 and stored it; no button size yet.
    EXPECT_EQ(GraphicSettings::StoredQuality(), 1);
    EXPECT_EQ(GraphicSettings::StoredButtonSize(), 0);
    Open();
    GraphicSettings* g = GraphicSettings::instance;
    ASSERT_TRUE(g);
    // A first-time button size shows 1 while the store holds 100.
    EXPECT_EQ(g->quality, 1);
    EXPECT_FLOAT_EQ(g->buttonSize, 1);
    EXPECT_FLOAT_EQ(GraphicSettings::StoredButtonSize(), 100);
    EXPECT_FALSE(g->applyButton->shown());

    Run("press('Quality High') frames(30)");
    EXPECT_EQ(g->quality, 2);
    EXPECT_TRUE(g->applyButton->shown()) << "a choice lights the apply button";
    EXPECT_EQ(GraphicSettings::StoredQuality(), 1) << "nothing stored before Apply";
    Run("press('Close Graphics Button') frames(40)");
    EXPECT_EQ(GraphicSettings::StoredQuality(), 1);
    EXPECT_EQ(CanvasController::instance->qualityLevel, 1);
    EXPECT_FALSE(g->ourWindow->shown());

    // Opened again it shows the stored level, not the dropped choice.
    Open();
    EXPECT_EQ(g->quality, 1);
    Run("press('Quality High') frames(2) press('Buttons Large') frames(30) press('Apply Button') "
        "frames(30)");
    EXPECT_EQ(GraphicSettings::StoredQuality(), 2);
    EXPECT_FLOAT_EQ(GraphicSettings::StoredButtonSize(), 125);
    EXPECT_EQ(CanvasController::instance->qualityLevel, 2);
    EXPECT_FLOAT_EQ(GridScaler::currentButtonSize, 125);
    EXPECT_GT(TerrainChunk::sceneryShare, 1.0f) << "the higher level plants more scenery";
    EXPECT_FALSE(g->applyButton->shown());
}

}  // namespace
}  // namespace bw
