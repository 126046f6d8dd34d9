#include "game/editor/ToolUI.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/shell/RadioButton.h"
#include "game/shell/RadioButtons.h"

namespace bw {

ToolUI* ToolUI::instance = nullptr;

const char* ToolModeName(ToolMode m) {
    switch (m) {
        case ToolMode::MoveCamera: return "MoveCamera";
        case ToolMode::Erase: return "Erase";
        case ToolMode::Paint: return "Paint";
        case ToolMode::Select: return "Select";
        case ToolMode::DrawRope: return "DrawRope";
        case ToolMode::DrawJoint: return "DrawJoint";
        case ToolMode::DrawPolygon: return "DrawPolygon";
        case ToolMode::DrawSquare: return "DrawSquare";
        case ToolMode::DrawCircle: return "DrawCircle";
        case ToolMode::ConnectTorque: return "ConnectTorque";
        case ToolMode::ConnectSignal: return "ConnectSignal";
        case ToolMode::ConnectMotorSignal: return "ConnectMotorSignal";
        case ToolMode::ConnectFuelLine: return "ConnectFuelLine";
        case ToolMode::Explode: return "Explode";
    }
    return "";
}

void ToolUI::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void ToolUI::OnEnable() {
    if (instance != this) return;
    SetUsing(0);
    StartTask(DelatedStart());
}

void ToolUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

ToolUI::~ToolUI() {
    if (instance == this) instance = nullptr;
}

Task ToolUI::DelatedStart() {
    co_await EndOfFrame();
    SetUsing(0);
}

void ToolUI::SetUsing(int i) {
    auto choice = [](const Ref<RadioButtons>& r) { return r ? r->selected : -1; };
    switch (i) {
        case 0: toolMode = ToolMode::MoveCamera; break;
        case 1: toolMode = ToolMode::Erase; break;
        case 2:
            switch (choice(drawRadioButtons)) {
                case 0: toolMode = ToolMode::DrawPolygon; break;
                case 1: toolMode = ToolMode::DrawSquare; break;
                case 2: toolMode = ToolMode::DrawCircle; break;
                default: break;
            }
            break;
        case 3: {
            toolMode = ToolMode::DrawRope;
            int r = choice(ropeRadioButtons);
            if (r >= 0 && r <= 4) ropeType = static_cast<RopeType>(r);
            break;
        }
        case 4: toolMode = ToolMode::Select; break;
        case 5: toolMode = ToolMode::Paint; break;
        case 6:
            toolMode = ToolMode::DrawJoint;
            switch (choice(drawJointButtons)) {
                case 0: jointType = NewJointType::Screw; break;
                case 1: jointType = NewJointType::Wheel; break;
                case 2: jointType = NewJointType::CenteredWheel; break;
                default: break;
            }
            break;
        case 7: toolMode = ToolMode::Explode; break;
        default: break;
    }
    for (auto& tab : expandTabs)
        if (tab) tab->SetActive(false);
    for (size_t k = 0; k < images.size(); ++k)
        if (images[k]) images[k]->buttonImage = static_cast<int>(k) == i ? colorSelected : colorNotSelected;
}

void ToolUI::SetJointsBreak(bool s) {
    JointsBreak = !s;
    if (setAllJointsBreakable) setAllJointsBreakable(!s);
}

void ToolUI::ForceJointsBreakable(bool s) {
    if (setAllJointsBreakable) setAllJointsBreakable(!s);
}

}  // namespace bw
