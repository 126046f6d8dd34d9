#include "game/editor/tools/PaintTool.h"

#include "game/core/Part.h"
#include "game/editor/ClickController.h"
#include "game/editor/ToolUI.h"

namespace bw {

void PaintTool::OnSolid(ClickController& cc, Collider2D&, Part* part) {
    if (ToolUI* ui = cc.tools(); ui && part) part->Paint(ui->paintColor);
}

}  // namespace bw
