#include "game/editor/tools/DrawJointTool.h"

#include <algorithm>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics2d/CircleCollider2D.h"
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

namespace {

// A part under the tap that the centred wheel could be centred on.
struct WheelCandidate {
    Part* part;
    bool round;      // a circle of it is under the tap: a wheel rather than what it sits on
    float distance;  // from the tap to its centre
};

// Something solid other than the part itself lies at its centre: a joint there has two sides.
bool OverlapsAtCentre(Physics2D& physics, const Part& part) {
    Vector3 o = part.transform().position();
    for (Collider2D* c : physics.OverlapPointAll({o.x, o.y}))
        if (!c->isTrigger() && ClickController::PartOf(c->object()) != &part) return true;
    return false;
}

}  // namespace

Vector3 DrawJointTool::Aim(ClickController& cc, Vector3 P) {
    ToolUI* ui = cc.tools();
    if (!ui || ui->jointType != NewJointType::CenteredWheel) return P;
    // The wheel is the round part whose centre is nearest the tap, joined to what lies under its
    // centre; the order the overlap query happens to return says nothing about which is which.
    Physics2D& physics = Physics2D::Of(*cc.scene());
    std::vector<WheelCandidate> candidates;
    for (Collider2D* c : physics.OverlapPointAll({P.x, P.y})) {
        if (c->isTrigger()) continue;
        Part* p = ClickController::PartOf(c->object());
        if (!p) continue;
        bool round = dynamic_cast<CircleCollider2D*>(c) != nullptr;
        auto known = std::find_if(candidates.begin(), candidates.end(),
                                  [p](const WheelCandidate& w) { return w.part == p; });
        if (known != candidates.end()) {
            known->round = known->round || round;
            continue;
        }
        Vector3 o = p->transform().position();
        candidates.push_back({p, round, Vector2{o.x - P.x, o.y - P.y}.magnitude()});
    }
    if (candidates.empty()) return P;
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const WheelCandidate& a, const WheelCandidate& b) {
                         if (a.round != b.round) return a.round;
                         return a.distance < b.distance;
                     });
    // A centre with nothing else under it makes no joint: the next candidate may.
    const WheelCandidate* chosen = &candidates.front();
    for (const WheelCandidate& w : candidates)
        if (OverlapsAtCentre(physics, *w.part)) {
            chosen = &w;
            break;
        }
    Vector3 o = chosen->part->transform().position();
    return {o.x, o.y, P.z};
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
