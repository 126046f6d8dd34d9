/*
 * Hands a press on a press target over to the tool the target names, by changing toolMode during
 * the query.
 */
#include "game/editor/tools/MoveTool.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "game/editor/ClickController.h"
#include "game/editor/ToolUI.h"
#include "game/editor/tools/ToolTable.h"
#include "game/parts/common/PressTarget.h"

namespace bw {

void MoveTool::BeforeHit(ClickController& cc, Collider2D& c) {
    ToolUI* ui = cc.tools();
    // The first target to take the press keeps it; later colliders are passed over.
    if (cc.pressing || !ui) return;
    PressTarget* target = PressTarget::Find(*c.object());
    if (!target) return;
    std::string name = target->PressTool();
    if (name.empty()) return;
    const ToolRow* row = ToolRowNamed(name);
    if (!row) {
        Log::Line("No tool named '" + name + "' for the press on " + c.object()->name);
        return;
    }
    // Mode and target are both in place before Pressed runs.
    ui->toolMode = row->mode;
    cc.pressing = target;
    target->Pressed();
}

}  // namespace bw
