/*
 * Turns one button size into a grid cell size and hands it to the grid through callbacks, ignoring
 * sizes that are not finite.
 */
#include "game/shell/GridScaler.h"

#include <algorithm>
#include <cmath>

namespace bw {

void GridScaler::SizeGrid(float buttonSize) {
    if (!setCellSize || !std::isfinite(buttonSize)) return;
    if (gridScaleType == GridScaleType::ColsRows) {
        setCellSize({cellScale.x * buttonSize, cellScale.y * buttonSize});
        return;
    }
    float width = buttonSize;
    if (_useWidthPercent && parentWidth) width = parentWidth() * preferredWidthPercent;
    // The cap applies to either source of width: with 900, a width of 1200 becomes 900.
    if (preferredWidthPixels > 0) width = std::min(width, preferredWidthPixels);
    Vector2 now = getCellSize ? getCellSize() : Vector2{};
    setCellSize({width, now.y});  // rows keep their height
}

}  // namespace bw
