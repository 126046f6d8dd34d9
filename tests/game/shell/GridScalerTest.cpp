/*
 * Checks how a grid derives its cell size. ColsRows scales the button size on both axes, while
 * Rows sets only the width, from the button or from a share of the parent.
 */
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/shell/GridScaler.h"

namespace bw {
namespace {

TEST(GridScalerTest, CellsFollowTheButtonSizeOrTheParentsWidth) {
    struct Case {
        const char* name;
        GridScaleType type;
        bool percent;
        // preferred caps a width taken from the parent, with 0 for no cap; share is the part of
        // the parent used.
        float preferred, share, buttonSize;
        Vector2 cell;
    } cases[] = {
        {"both sides", GridScaleType::ColsRows, false, 900, 1, 120, {96, 134.4f}},
        {"row of the button's width", GridScaleType::Rows, false, 900, 1, 120, {120, 40}},
        {"row of the whole parent, capped", GridScaleType::Rows, true, 900, 1, 100, {900, 40}},
        {"row of half the parent", GridScaleType::Rows, true, 900, 0.5f, 100, {600, 40}},
        {"no cap", GridScaleType::Rows, true, 0, 1, 100, {1200, 40}},
    };
    for (auto& c : cases) {
        Scene scene;
        auto* g = scene.CreateObject("Grid")->AddComponent<GridScaler>();
        // The height of 40 must survive in the Rows cases. ColsRows replaces it: 120 * 0.8 = 96
        // and 120 * 1.12 = 134.4. Half of 1200 is 600, below the cap of 900; the whole is cut to
        // 900.
        Vector2 cell{10, 40};
        g->getCellSize = [&] { return cell; };
        g->setCellSize = [&](Vector2 v) { cell = v; };
        g->parentWidth = [] { return 1200.f; };
        g->gridScaleType = c.type;
        g->cellScale = {0.8f, 1.12f};
        g->_useWidthPercent = c.percent;
        g->preferredWidthPixels = c.preferred;
        g->preferredWidthPercent = c.share;
        g->SizeGrid(c.buttonSize);
        EXPECT_NEAR(cell.x, c.cell.x, 1e-3f) << c.name;
        EXPECT_NEAR(cell.y, c.cell.y, 1e-3f) << c.name;
    }
}

}  // namespace
}  // namespace bw
