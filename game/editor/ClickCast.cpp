// The editor controller's point query, switch ray, placing and rope knots.
#include <algorithm>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/EventManager.h"
#include "game/core/Part.h"
#include "game/core/PrefabController.h"
#include "game/core/RopeLink.h"
#include "game/core/WorldController.h"
#include "game/editor/ClickController.h"
#include "game/editor/MouseJoint.h"
#include "game/editor/RopeKnots.h"
#include "game/editor/SwitchTarget.h"
#include "game/editor/ToolUI.h"
#include "game/editor/TorqueConnector.h"
#include "game/library/PartTemplate.h"
#include "game/library/PartsLibrary.h"
#include "game/shell/CanvasController.h"
#include "game/shell/ToggleButton.h"

namespace bw {

namespace {

/// The part of a collider's object: on it, else among its parents, else among its children.
Part* PartOf(Object* o) {
    if (!o) return nullptr;
    if (Part* p = o->GetComponentInParent<Part>()) return p;
    return o->GetComponentInChildren<Part>();
}

Rigidbody2D* BodyOf(Object* o) {
    if (!o) return nullptr;
    if (auto* rb = o->GetComponentInParent<Rigidbody2D>()) return rb;
    return o->GetComponentInChildren<Rigidbody2D>();
}

bool Gone(const Part* p) { return !p || p->object()->destroyPending(); }

/// Takes a rope out of the world: its record, its identifier, its parts' lists, its object.
void EraseRope(Scene& scene, RopeLink& rope) {
    if (rope.object()->destroyPending()) return;
    if (auto* w = WorldController::instance; w && rope.data) {
        auto& list = w->ropesDataList;
        list.erase(std::remove(list.begin(), list.end(), rope.data), list.end());
        w->RemoveUsedID(rope.data->rope_id);
    }
    for (Part* p : {rope.partA.get(), rope.partB.get()}) {
        if (!p) continue;
        auto& ropes = p->ropes;
        ropes.erase(std::remove(ropes.begin(), ropes.end(), Ref<RopeLink>(&rope)), ropes.end());
        rope.PartGone(*p);
    }
    scene.Destroy(rope.object());
}

}  // namespace

SwitchTarget* ClickController::SwitchRay(Vector2 screen) {
    Camera* cam = Cam();
    if (!cam) return nullptr;
    Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
    auto hit = Physics3D::Of(*scene()).Raycast(ray.origin, ray.direction);
    if (!hit || !hit->collider || hit->collider->object()->tag != "Switch") return nullptr;
    SwitchTarget* s = hit->collider->object()->GetComponentInParent<SwitchTarget>();
    if (s) s->HitSwitch();
    return s;
}

void ClickController::ClickCast2D(Vector3 P, bool pressed) {
    ToolUI* ui = toolsUI ? toolsUI.get() : ToolUI::instance;
    auto* world = WorldController::instance;
    Physics2D& physics = Physics2D::Of(*scene());
    ToolMode mode = toolMode();

    if (mode == ToolMode::DrawJoint && ui && ui->jointType == NewJointType::CenteredWheel) {
        for (Collider2D* c : physics.OverlapPointAll({P.x, P.y})) {
            if (c->isTrigger()) continue;
            if (Part* p = PartOf(c->object())) {
                Vector3 o = p->transform().position();
                P = {o.x, o.y, P.z};
            }
        }
    }

    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    int solid = 0;
    for (Collider2D* c : physics.OverlapPointAll({P.x, P.y})) {
        Object* o = c->object();
        if (o->tag == "TorqueHandle" && mode == ToolMode::MoveCamera && !connectingEngine && ui) {
            ui->toolMode = mode = ToolMode::ConnectTorque;
            connectingEngine = o->GetComponentInParent<TorqueConnector>();
            if (connectingEngine) connectingEngine->SetHandlingConnection(true);
        }
        if (!c->isTrigger()) {
            if (o->tag == "Rope" && mode == ToolMode::Erase)
                if (auto* rope = o->GetComponentInParent<RopeLink>()) EraseRope(*scene(), *rope);
            Part* part = PartOf(o);
            hitPart = part;
            if (part) {
                bodies.push_back(c->attachedRigidbody());
                colliders.push_back(c);
                hitCollider = c;
                hitBody = c->attachedRigidbody();
            }
            ++solid;
            if (mode == ToolMode::Paint && part && ui) part->Paint(ui->paintColor);
            if (mode == ToolMode::Erase && !Gone(part)) part->DoDestroy();
        }
        if (o->tag == "Joint" && world && world->playState == PlayState::Pause &&
            mode == ToolMode::DrawJoint && editJoint && editJoint(*o)) {
            if (auto* canvas = CanvasController::instance) canvas->HideItems();
            OpenSettings(nullptr);
            return;
        }
    }

    // Overlapping parts are picked at random, not by depth or order.
    if (colliders.size() >= 2) {
        Collider2D* c =
            colliders[static_cast<size_t>(Random::Range(0, static_cast<int>(colliders.size())))];
        hitCollider = c;
    }
    if (solid == 0) {
        hitCollider = nullptr;
        hitBody = nullptr;
        hitPart = nullptr;
    }
    if (mode == ToolMode::Erase || mode == ToolMode::Paint) return;

    if (solid >= 2 && mode == ToolMode::DrawJoint) {
        NewJointType type = ui ? ui->jointType : NewJointType::Screw;
        const char* word = nullptr;
        if (type == NewJointType::Screw)
            word = "Screwed ";
        else if (type == NewJointType::Wheel || type == NewJointType::CenteredWheel)
            word = "Wheeled ";
        if (word) {
            // A centred wheel is kept as a plain wheel.
            NewJointType kept =
                type == NewJointType::Screw ? NewJointType::Screw : NewJointType::Wheel;
            if (makeJoint)
                makeJoint(kept, bodies, colliders, P);
            else
                Log::Line("No joint builder; joint not made");
            Feedback(word + std::to_string(bodies.size()) + " Objects!");
        }
        if (addSave) addSave();
    }

    if (mode == ToolMode::ConnectTorque) {
        TorqueConnector* engine = connectingEngine.get();
        if (!engine) return;
        Part* target = hitPart.get();
        Vector3 from = engine->engineSide ? engine->engineSide->transform.position()
                                          : engine->transform().position();
        if (target && (target->transform().position() - from).magnitude() > engine->maxDistance)
            target = nullptr;
        engine->PartSelected(target);
        LayBelt(*engine, P);
        return;
    }
    if (mode == ToolMode::DrawRope) {
        DrawRope(P, pressed, hitBody.get(), hitPart.get());
        return;
    }

    if (!hitCollider) {
        auto* prefabs = PrefabController::instance;
        auto* lib = PartsLibrary::instance;
        int drawing = -1;
        if (prefabs && mode == ToolMode::DrawPolygon) drawing = prefabs->DrawPolygonPrefab;
        if (prefabs && mode == ToolMode::DrawSquare) drawing = prefabs->DrawSquarePrefab;
        if (prefabs && mode == ToolMode::DrawCircle) drawing = prefabs->DrawCirclePrefab;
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
        if (o->tag == "Switch")
            if (auto* s = o->GetComponentInParent<SwitchTarget>()) s->HitSwitch();
    }
    if (mode == ToolMode::MoveCamera && mouseJoint)
        mouseJoint->SetHolding(holdingPart.get(), holdingBody.get());
}

Part* ClickController::PlaceAddingPart(Vector3 P) {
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
            if (auto s = record->GetSetting("Set Scale"))
                copy->transform().SetLocalScale({s->Value, s->Value, 1});
        }
    } else if (addingPrefab) {
        copy = world->CreatePart(addingPrefab->index, at);
    }
    if (!copy) return nullptr;
    holdingPart = copy;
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
    // Initialised now rather than at its first frame, so the drag below takes hold of it.
    copy->Init();
    holdingBody = copy->partBodies.empty() ? nullptr : copy->partBodies[0].get();
    bool many = AddManyToggle && AddManyToggle->Enabled;
    if (!many) CancelAction();
    if (addSave) addSave();
    return copy;
}

void ClickController::DrawRope(Vector3 P, bool pressed, Rigidbody2D* body, Part* part) {
    ToolUI* ui = toolsUI ? toolsUI.get() : ToolUI::instance;
    auto* world = WorldController::instance;
    if (body && part) {
        if (RopeKnots* rope = newRope.get()) {
            if (rope->Holds(body)) return;  // still on the first part
            rope->SetKnot2(part, body, P);
            auto data = rope->data;
            if (world && data) world->ropesDataList.push_back(data);
            if (auto* link = rope->object()->GetComponent<RopeLink>()) link->BuildFromData(data);
            newRope = nullptr;
            Feedback("Rope Created " + part->partData->PartName.value_or(""));
            if (addSave) addSave();
        } else if (pressed) {
            auto* prefabs = PrefabController::instance;
            if (!prefabs || !prefabs->RopePrefab.build) {
                Log::Line("No rope template; rope not started");
                return;
            }
            Object* o = scene()->Instantiate(prefabs->RopePrefab);
            auto* knots = o->AddComponent<RopeKnots>();
            knots->SetKnot1(ui ? ui->ropeType : RopeType::Rope, *part, *body, P);
            newRope = knots;
            Feedback("Knot Tied To " + part->partData->PartName.value_or(""));
        }
        return;
    }
    if (RopeKnots* rope = newRope.get()) rope->SetKnot2(nullptr, nullptr, P);
}

}  // namespace bw
