// The editor controller's point query, switch ray and placing; the tools do the rest.
#include <algorithm>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/EventManager.h"
#include "game/core/Part.h"
#include "game/core/PartSettingNames.h"
#include "game/core/PrefabController.h"
#include "game/core/WorldController.h"
#include "game/editor/ClickController.h"
#include "game/editor/MouseJoint.h"
#include "game/editor/ToolUI.h"
#include "game/editor/tools/ToolHandler.h"
#include "game/editor/tools/ToolTable.h"
#include "game/library/PartTemplate.h"
#include "game/library/PartsLibrary.h"
#include "game/parts/common/PressTarget.h"
#include "game/shell/ToggleButton.h"

namespace bw {

namespace {

Rigidbody2D* BodyOf(Object* o) {
    if (!o) return nullptr;
    if (auto* rb = o->GetComponentInParent<Rigidbody2D>()) return rb;
    return o->GetComponentInChildren<Rigidbody2D>();
}

}  // namespace

Part* ClickController::PartOf(Object* o) {
    if (!o) return nullptr;
    if (Part* p = o->GetComponentInParent<Part>()) return p;
    return o->GetComponentInChildren<Part>();
}

PressTarget* ClickController::SwitchRay(Vector2 screen) {
    Camera* cam = Cam();
    if (!cam) return nullptr;
    Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
    // The ray looks for switches only: the landscape's height field in front of a part resting
    // on the ground must not swallow the tap on its lever.
    for (const RaycastHit3D& hit : Physics3D::Of(*scene()).RaycastAll(ray.origin, ray.direction)) {
        if (!hit.collider) continue;
        PressTarget* target = PressTarget::Find(*hit.collider->object());
        if (!target) continue;
        if (!target->PressTool().empty()) return nullptr;
        target->Pressed();
        return target;
    }
    return nullptr;
}

void ClickController::ClickCast2D(Vector3 P, bool pressed) {
    Physics2D& physics = Physics2D::Of(*scene());
    // The tool is asked afresh at each step: a press on a part may hand the pointer to another.
    auto tool = [this]() -> ToolHandler& { return ToolHandlerOf(toolMode()); };
    P = tool().Aim(*this, P);

    PointQuery q;
    for (Collider2D* c : physics.OverlapPointAll({P.x, P.y})) {
        Object* o = c->object();
        tool().BeforeHit(*this, *c);
        if (!c->isTrigger()) {
            Part* part = PartOf(o);
            hitPart = part;
            if (part) {
                q.bodies.push_back(c->attachedRigidbody());
                q.colliders.push_back(c);
                hitCollider = c;
                hitBody = c->attachedRigidbody();
            }
            ++q.solid;
            tool().OnSolid(*this, *c, part);
        }
        if (tool().AfterHit(*this, *c)) return;
    }

    // Overlapping parts are picked at random, not by depth or order.
    if (q.colliders.size() >= 2) {
        Collider2D* c = q.colliders[static_cast<size_t>(
            Random::Range(0, static_cast<int>(q.colliders.size())))];
        hitCollider = c;
    }
    if (q.solid == 0) {
        hitCollider = nullptr;
        hitBody = nullptr;
        hitPart = nullptr;
    }
    if (tool().OnQueried(*this, q, P, pressed)) return;

    if (!hitCollider) {
        auto* lib = PartsLibrary::instance;
        int drawing = tool().EmptySpaceTemplate();
        if (drawing >= 0 && lib && drawing < static_cast<int>(lib->availableParts.size()))
            AddPart(lib->availableParts[static_cast<size_t>(drawing)]);
        if (addingArmed())
            PlaceAddingPart(P);
        else
            OpenSettings(nullptr);
    } else {
        Object* o = hitCollider->object();
        holdingBody = BodyOf(o);
        holdingPart = o->GetComponentInParent<Part>();
        if (!holdingPart) OpenSettings(nullptr);
        if (PressTarget* t = PressTarget::Find(*o); t && t->PressTool().empty()) t->Pressed();
    }
    if (tool().MovesAndHolds() && mouseJoint)
        mouseJoint->SetHolding(holdingPart.get(), holdingBody.get());
}

Part* ClickController::PlaceAddingPart(Vector3 P) {
    Part* copy = PlacePart(P);
    if (!copy) return nullptr;
    holdingPart = copy;
    holdingBody = copy->partBodies.empty() ? nullptr : copy->partBodies[0].get();
    return copy;
}

Part* ClickController::PlacePart(Vector3 P) {
    auto* world = WorldController::instance;
    if (!world) return nullptr;
    Vector3 at{P.x, P.y, 0};
    Part* copy = nullptr;
    if (Part* source = addingSource.get()) {
        copy = world->CreatePart(source->partData->PartPrefab, at, source->transform().rotation());
        if (copy) {
            // A duplicate is a fresh instance brought to a copy of the source's record.
            auto record = source->partData->Copy();
            record->lastPositions.clear();
            copy->SetPartData(record);
            if (auto s = record->GetSetting(PartSettingNames::kSetScale))
                copy->transform().SetLocalScale({s->Value, s->Value, 1});
        }
    } else if (addingPrefab) {
        copy = world->CreatePart(addingPrefab->index, at);
    }
    if (!copy) return nullptr;
    EventManager::TriggerEvent("PartAdded");
    // Joints belong to the part that was copied, never to the copy.
    for (auto* h : copy->object()->GetComponentsInChildren<HingeJoint2D>(true)) {
        bool own = std::any_of(copy->MyHinges.begin(), copy->MyHinges.end(),
                               [h](const Ref<Joint2D>& j) { return j.get() == h; });
        if (!own) scene()->Destroy(h);
    }
    copy->connectedJoints.clear();
    copy->controlsList.clear();
    copy->object()->SetActive(true);
    copy->partData->pid = -1;
    // Initialised now rather than at its first frame, so a drag right away takes hold of it.
    copy->Init();
    bool many = AddManyToggle && AddManyToggle->Enabled;
    if (!many) CancelAction();
    if (addSave) addSave();
    return copy;
}

}  // namespace bw
