#include "game/editor/tools/DrawJointTool.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/editor/ClickController.h"
#include "game/editor/ToolUI.h"
#include "game/shell/CanvasController.h"

namespace bw {

Vector3 DrawJointTool::Aim(ClickController& cc, Vector3 P) {
    ToolUI* ui = cc.tools();
    if (!ui || ui->jointType != NewJointType::CenteredWheel) return P;
    for (Collider2D* c : Physics2D::Of(*cc.scene()).OverlapPointAll({P.x, P.y})) {
        if (c->isTrigger()) continue;
        if (Part* p = ClickController::PartOf(c->object())) {
            Vector3 o = p->transform().position();
            P = {o.x, o.y, P.z};
        }
    }
    return P;
}

bool DrawJointTool::AfterHit(ClickController& cc, Collider2D& c) {
    auto* world = WorldController::instance;
    // The joints subsystem knows its own objects: the hook says no to anything else.
    if (!world || world->playState != PlayState::Pause || !cc.editJoint ||
        !cc.editJoint(*c.object()))
        return false;
    if (auto* canvas = CanvasController::instance) canvas->HideItems();
    cc.OpenSettings(nullptr);
    return true;
}

bool DrawJointTool::OnQueried(ClickController& cc, const PointQuery& q, Vector3 P, bool pressed) {
    ToolUI* ui = cc.tools();
    if (q.solid < 2) {
        // A joint needs two parts under the tap; say how to get there instead of nothing.
        if (pressed) cc.Feedback(kNeedsTwoParts);
        return false;
    }
    NewJointType type = ui ? ui->jointType : NewJointType::Screw;
    const char* pattern = nullptr;
    if (type == NewJointType::Screw)
        pattern = "Screwed {0} Objects!";
    else if (type == NewJointType::Wheel || type == NewJointType::CenteredWheel)
        pattern = "Wheeled {0} Objects!";
    if (pattern) {
        // A centred wheel is kept as a plain wheel.
        NewJointType kept = type == NewJointType::Screw ? NewJointType::Screw : NewJointType::Wheel;
        if (cc.makeJoint)
            cc.makeJoint(kept, q.bodies, q.colliders, P);
        else
            Log::Line("No joint builder; joint not made");
        cc.Feedback(pattern, {std::to_string(q.bodies.size())});
    }
    if (cc.addSave) cc.addSave();
    return false;
}

}  // namespace bw
