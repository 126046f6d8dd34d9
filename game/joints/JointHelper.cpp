/*
 * Lets the player make joints and ropes by tapping on parts. ShowHelper opens the type window,
 * SetNewJointType arms the tool, and Update passes each accepted press to Tap as a world position.
 * Tap collects the parts under that point and either calls CreateJoint for a screw or wheel, or
 * ties one knot of a rope, which takes two taps. ropeData holds the half-finished rope between
 * those taps, and addSave is called only once a joint or rope is complete.
 */
#include "game/joints/JointHelper.h"

#include <array>

#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/EventManager.h"
#include "game/core/Part.h"
#include "game/core/PrefabController.h"
#include "game/core/RopeLink.h"
#include "game/core/WorldController.h"
#include "game/joints/DynamicJoint.h"
#include "game/joints/JointSystem.h"
#include "game/records/RopeData.h"
#include "game/shell/CanvasController.h"
#include "game/shell/PhraseCollector.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/TextLabel.h"
#include "game/shell/ToggleButton.h"
#include "game/shell/TranslateText.h"

namespace bw {

JointHelper* JointHelper::instance = nullptr;

namespace {

// Indexed by ropeType, so the order must match the RopeType values, and the length must match the
// bounds in RopeName and SetRopeType.
constexpr std::array<const char*, 5> kRopeNames = {"Rope", "Chain", "Elastic", "Bar", "Spring"};

const char* RopeName(int t) {
    return t >= 0 && t < 5 ? kRopeNames[static_cast<size_t>(t)] : "Rope";
}

// The English text doubles as the translation key: a label with a TranslateText gets it as a key,
// a plain label shows it as it is.
void Show(const Ref<TextLabel>& label, const std::string& english) {
    TextLabel* l = label.get();
    if (!l) return;
    if (auto* t = l->object()->GetComponent<TranslateText>())
        t->SetStringKey(english);
    else
        l->text = english;
}

void Slide(const Ref<SlidingWindow>& w, bool in) {
    if (!w) return;
    if (in)
        w->SlideIn();
    else
        w->SlideOut();
}

}  // namespace

// Returns null when there is no world or no joint object could be made, and in both cases nothing
// has been added to the world's joint list.
std::shared_ptr<JointData> JointHelper::CreateJoint(Scene& scene, NewJointType type,
                                                    const std::vector<Rigidbody2D*>& bodies,
                                                    const std::vector<Collider2D*>& colliders,
                                                    Vector2 center) {
    auto* world = WorldController::instance;
    JointSystem* js = world ? &JointSystem::Install(*world) : nullptr;
    if (!js) {
        Log::Line("No world; joint not made");
        return nullptr;
    }
    // From here on a centered wheel is an ordinary wheel; only the given center matters.
    if (type == NewJointType::CenteredWheel) type = NewJointType::Wheel;
    Object* o = JointSystem::MakeJointObject(scene, {center.x, center.y, 0});
    if (!o) return nullptr;
    auto joint = js->NewJoint(type, bodies, colliders, center);
    world->jointsDataList.push_back(joint);
    js->ConstructJoints(joint, o);
    auto* dj = o->GetComponent<DynamicJoint>();
    // SetData and SetDynamicJoint must run in the same frame. Once the component has a record, its
    // end-of-frame watch removes the joint if the joint system does not name that component as the
    // owner.
    dj->SetData(joint);
    js->SetDynamicJoint(joint, dj);
    // Tutorials wait for the player's first joint.
    if (!joint->part_pair_list.empty()) EventManager::TriggerEvent("JointAdded");
    return joint;
}

void JointHelper::SetAllBreakable(Scene& scene, bool breakable) {
    for (DynamicJoint* dj : scene.FindAll<DynamicJoint>()) dj->SetBreakable(breakable);
}

void JointHelper::Awake() {
    // The first helper stays; a later one destroys its own object and never becomes the instance.
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void JointHelper::OnDestroy() {
    // The check keeps a rejected duplicate from clearing the pointer to the helper that is in use.
    // The destructor repeats it for an object that goes without OnDestroy.
    if (instance == this) instance = nullptr;
}

JointHelper::~JointHelper() {
    if (instance == this) instance = nullptr;
}

void JointHelper::ShowHelper() {
    // Drops a rope with only one knot; its record is not yet in the world's list, so nothing else
    // needs undoing. Taps stay ignored until a joint type is chosen.
    ropeData = nullptr;
    jointing = false;
    if (auto* c = CanvasController::instance) c->HideItems();
    object()->SetActive(true);
    Show(instructionsText, "Select Joint Type");
    Slide(jointTypesWindow, true);
    Slide(instructionsWindow, true);
}

void JointHelper::Cancel() {
    ropeData = nullptr;
    jointing = false;
    Slide(jointTypesWindow, false);
    Slide(instructionsWindow, false);
    if (auto* c = CanvasController::instance) c->ShowItems();
    object()->SetActive(false);
}

// 0 is screw, 1 is rope and 2 is wheel; another index keeps the current type but still arms the
// tool.
void JointHelper::SetNewJointType(int i) {
    if (i == 2)
        newJointType = NewJointType::Wheel;
    else if (i == 1)
        newJointType = NewJointType::Rope;
    else if (i == 0)
        newJointType = NewJointType::Screw;
    jointing = true;
    Slide(jointTypesWindow, false);
    switch (newJointType) {
        case NewJointType::Screw:
            Show(instructionsText, "Tap Where Items Overlap To Screw Them");
            break;
        case NewJointType::Rope:
            Show(instructionsText, std::string("Tap To Add ") + RopeName(ropeType));
            break;
        default:
            Show(instructionsText, "Tap Where Items Overlap To Wheel Them");
            break;
    }
}

void JointHelper::SetRopeType(int t) {
    // An index outside the names is ignored, as ropeType is later cast straight to RopeType.
    if (t < 0 || t > 4) return;
    ropeType = t;
    Show(ropeTypeText, RopeName(t));
}

void JointHelper::Update() {
    if (!jointing || !Input::GetWorldMouseButtonDown(0)) return;
    // The optional hook can veto a press; without one, each press goes through.
    if (inputsSuppressed && inputsSuppressed()) return;
    Vector2 p;
    if (pointerWorld) {
        p = pointerWorld();
    } else {
        Camera* cam = Camera::Main(*scene());
        if (!cam) return;
        Vector2 m = Input::mousePosition();
        // The depth is the camera's distance to the plane z = 0: a camera at z = -10 gives 10, so
        // the result lies where the parts are.
        Vector3 w = cam->ScreenToWorldPoint({m.x, m.y, -cam->transform().position().z});
        p = {w.x, w.y};
    }
    Tap(p);
}

void JointHelper::Tap(Vector2 p) {
    auto say = [this](const std::string& line) {
        if (feedback)
            feedback(line);
        else
            Log::Line(line);
    };
    // The pattern and its arguments reach the hook separately, so the pattern can be looked up
    // before it is filled; without the hook the filled English line goes through say.
    auto sayComposed = [this, &say](const std::string& pattern,
                                    const std::vector<std::string>& args) {
        if (composedFeedback)
            composedFeedback(pattern, args);
        else
            say(PhraseCollector::Fill(pattern, args));
    };
    auto& physics = Physics2D::Of(*scene());
    // Moves the tap to the center of the part found there. The search below uses the moved point,
    // so it can find other parts than those under the finger.
    if (autoCenterToggle && autoCenterToggle->Enabled) {
        Collider2D* c = physics.OverlapPoint(p);
        if (c && c->object()->tag == "Part") {
            Vector3 at = c->object()->transform.position();
            p = {at.x, at.y};
        }
    }
    std::vector<Collider2D*> colliders;
    std::vector<Rigidbody2D*> bodies;
    for (Collider2D* c : physics.OverlapPointAll(p)) {
        if (c->object()->tag != "Part") continue;
        colliders.push_back(c);
        Rigidbody2D* rb = c->attachedRigidbody();
        // A body with several colliders under the point is listed once, while all its colliders
        // are kept. This makes the count below one of separate bodies, so two colliders of one
        // body cannot be joined to each other.
        if (rb && std::find(bodies.begin(), bodies.end(), rb) == bodies.end()) bodies.push_back(rb);
    }
    if (bodies.empty()) return;

    if (newJointType == NewJointType::Screw || newJointType == NewJointType::Wheel) {
        if (bodies.size() < 2) return;
        if (!CreateJoint(*scene(), newJointType, bodies, colliders, p)) return;
        // Runs after the joint is fully built and registered, so the saved step contains it. With
        // three bodies the message reads "Screwed 3 Objects!".
        if (addSave) addSave();
        sayComposed(
            newJointType == NewJointType::Wheel ? "Wheeled {0} Objects!" : "Screwed {0} Objects!",
            {std::to_string(bodies.size())});
        return;
    }
    if (newJointType != NewJointType::Rope) return;

    // Ropes: a record with its first knot, then the second knot and the rope object.
    auto* world = WorldController::instance;
    Rigidbody2D* body = bodies.front();
    Part* part = body->object()->GetComponentInParent<Part>();
    if (!world || !part) return;
    // The first tap only creates the record and ties knot 1, without saving, and a later tap finds
    // ropeData set and goes on to knot 2. Both use the first body found under the point.
    if (!ropeData) {
        ropeData = std::make_shared<RopeData>();
        ropeData->rope_id = world->GenerateUniqueID("rope");
        ropeData->SetKnot1(static_cast<RopeType>(ropeType), part->partData->pid,
                           part->GetBodyId(body), body->position(), body->rotation(),
                           {p.x, p.y, 0.f});
        sayComposed("Knot Tied To {0}", {body->object()->name});
        Show(instructionsText, "Now Tap Another Object");
        return;
    }
    ropeData->SetKnot2(part->partData->pid, part->GetBodyId(body), body->position(),
                       body->rotation(), {p.x, p.y, 0.f});
    say(std::string(RopeName(ropeType)) + " Added!");
    auto* prefabs = PrefabController::instance;
    // Without a rope prefab no object is made, but the record still joins the world's list below.
    if (prefabs && prefabs->RopePrefab.build) {
        Object* o = scene()->Instantiate(prefabs->RopePrefab);
        if (auto* link = o->GetComponent<RopeLink>()) link->BuildFromData(ropeData);
    }
    world->ropesDataList.push_back(ropeData);
    Show(instructionsText, std::string("Tap To Add ") + RopeName(ropeType));
    // The world's list now holds the record; clearing the pointer makes the next tap start a new
    // rope instead of moving this one's second knot.
    ropeData = nullptr;
    if (addSave) addSave();
}

}  // namespace bw
