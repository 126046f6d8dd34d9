#pragma once
#include <functional>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace bw {

/// How a grid's cells follow the button size.
enum class GridScaleType { Rows = 0, ColsRows = 1 };

/// Sizes the cells of a menu's button grid from the button size: both sides (`ColsRows`), or
/// only the width of rows (`Rows`), from the button size or a share of the parent's width, capped
/// at a preferred width. Sizes itself with the current button size when it becomes active.
class GridScaler : public Component {
public:
    /// The grid's cell size in pixels: read and written through these (unset: nothing to size).
    std::function<Vector2()> getCellSize;
    std::function<void(Vector2)> setCellSize;
    /// Width of the grid's parent in pixels (for `_useWidthPercent`).
    std::function<float()> parentWidth;
    GridScaleType gridScaleType = GridScaleType::ColsRows;
    Vector2 cellScale{1, 1};
    /// Widest a row may be, pixels; 0 or less: no cap.
    float preferredWidthPixels = 900;
    float minWidthPadding = 50;
    bool _useWidthPercent = false;
    /// Share of the parent's width a row takes with `_useWidthPercent` (1 = all of it).
    float preferredWidthPercent = 1;

    /// Sizes the cells for buttons of `buttonSize` pixels.
    void SizeGrid(float buttonSize);

    /// The button size the grids take when they become active (the graphics settings set it).
    static inline float currentButtonSize = 100;

    void OnEnable() override { SizeGrid(currentButtonSize); }
};

}  // namespace bw
