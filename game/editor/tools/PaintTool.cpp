#include "game/editor/tools/PaintTool.h"

#include "game/core/Part.h"
#include "game/parts/common/PaintColorSelector.h"

namespace bw {

void PaintTool::OnSolid(ClickController&, Collider2D&, Part* part) {
    // No selector, no paint: nothing is painted rather than some fixed colour.
    if (auto* paint = PaintColorSelector::instance; paint && part) part->Paint(paint->setColor);
}

}  // namespace bw
