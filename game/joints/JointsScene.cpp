/*
 * Builds the joint panel and lets Lua scripts read the world's joint and rope records as JSON.
 * BuildJointsScene installs the joint system on the live world, then creates a single helper with
 * a window for the joint type and one for instructions, wires their buttons to it and leaves the
 * panel closed. The two script verbs walk the world's record lists, match each record with its
 * live hinges or rope object, and change neither.
 */
#include "game/joints/JointsScene.h"

#include <lua.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics2d/Joint2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/script/LuaHost.h"
#include "game/core/Part.h"
#include "game/core/Rope.h"
#include "game/core/WorldController.h"
#include "game/joints/DynamicJoint.h"
#include "game/joints/JointHelper.h"
#include "game/joints/JointSystem.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/SlidingWindowView.h"
#include "game/shell/TextLabel.h"
#include "game/shell/ToggleButton.h"
#include "game/shell/TranslateText.h"
#include "game/shell/UIButton.h"

namespace bw {

namespace {

// Puts the window's behaviour and its view on one object and returns the behaviour; callers use
// its object as the parent for the contents.
SlidingWindow* Window(Scene& scene, Object* parent, const std::string& name,
                      const std::string& title, Vector2 anchor, Vector2 pivot, Vector2 margin) {
    Object* o = scene.CreateObject(name, parent);
    auto* w = o->AddComponent<SlidingWindow>();
    w->moveWindow = false;
    auto* v = o->AddComponent<SlidingWindowView>();
    v->anchor = anchor;
    v->pivot = pivot;
    v->margin = margin;
    v->title = title;
    v->guiOrder = 18;
    return w;
}

void Button(Scene& scene, Object* parent, const std::string& name, const std::string& text,
            std::function<void()> onClick) {
    auto* b = scene.CreateObject(name, parent)->AddComponent<UIButton>();
    b->text = text;
    // The closure is taken by value and moved, so the button owns it after the caller's copy is
    // gone.
    b->onClick = std::move(onClick);
}

TextLabel* Label(Scene& scene, Object* parent, const std::string& name, const std::string& text) {
    Object* o = scene.CreateObject(name, parent);
    auto* l = o->AddComponent<TextLabel>();
    l->text = text;
    o->AddComponent<TranslateText>();
    return l;
}

// Merges the saved record with its live state. When the world has no JointSystem, `js` is null and
// every hinge, `live` and `handles` reads false.
nlohmann::json Describe(const JointData& j, JointSystem* js) {
    nlohmann::json pairs = nlohmann::json::array();
    std::vector<HingeJoint2D*> hinges;
    if (js) hinges = js->GetAllHingeJoints(j);
    // The index also counts null pairs, because GetAllHingeJoints returns an entry for those too;
    // counting only the pairs shown would match later ones with the wrong hinge.
    for (size_t i = 0; i < j.part_pair_list.size(); ++i) {
        const auto& p = j.part_pair_list[i];
        if (!p) continue;
        pairs.push_back({{"id", p->joint_pair_id},
                         {"a", p->part_id_a},
                         {"b", p->part_id_b},
                         {"hinge", i < hinges.size() && hinges[i] != nullptr}});
    }
    Vector3 c = j.centerPosition ? j.centerPosition->ToVector3() : Vector3{};
    static const char* kTypes[] = {"Screw", "Rope", "Wheel", "CenteredWheel"};
    // The name is picked by the enum's number, so a new joint type needs a name in the table and a
    // higher bound in the test below. A value of 7, for example, reads "Unknown".
    int t = static_cast<int>(j.jointType);
    DynamicJoint* dj = js ? js->GetDynamicJoint(j) : nullptr;
    // The JSON library makes an object of a list whose items are all two-element lists starting
    // with a string. The centre starts with a number, so it stays an array such as [1.5, -2.0].
    return {{"id", j.joint_id},
            {"type", t >= 0 && t < 4 ? kTypes[t] : "Unknown"},
            {"name", j.JointName.value_or("")},
            {"center", {c.x, c.y}},
            {"pairs", pairs},
            {"live", dj != nullptr && !dj->killself},
            {"handles", dj != nullptr && dj->_displayHandles},
            {"useMotor", j._useMotor},
            {"motorSpeed", j._motorSpeed},
            {"useLimits", j._useLimits},
            {"limitLow", j._limitLow},
            {"limitHigh", j._limitHigh}};
}

}  // namespace

void BuildJointsScene(Scene& scene) {
    // Done before the check for an existing panel, so a new world gets its joint system even when
    // the panel is already there.
    if (auto* world = WorldController::instance) JointSystem::Install(*world);
    if (JointHelper::instance) return;

    Object* o = scene.CreateObject("Joint Helper");
    auto* helper = o->AddComponent<JointHelper>();
    SlidingWindow* types =
        Window(scene, o, "Joint Types Window", "Select Joint Type", {0.5f, 0}, {0.5f, 0}, {0, 70});
    // The buttons capture this Ref by value and test it on each click, so a click without a helper
    // does nothing.
    Ref<JointHelper> h = helper;
    Button(scene, types->object(), "Joint Type Screw", "Screw", [h] {
        if (h) h->SetNewJointType(0);
    });
    // The numbers are those SetNewJointType takes, not the order of the buttons: Wheel is second
    // here but passes 2, and Rope passes 1.
    Button(scene, types->object(), "Joint Type Wheel", "Wheel", [h] {
        if (h) h->SetNewJointType(2);
    });
    Button(scene, types->object(), "Joint Type Rope", "Rope", [h] {
        if (h) h->SetNewJointType(1);
    });
    helper->ropeTypeText = Label(scene, types->object(), "Joint Rope Type", "Rope");
    auto* center =
        scene.CreateObject("Joint Auto Center", types->object())->AddComponent<ToggleButton>();
    center->text = "Auto Center";
    center->SetTo(false);
    helper->autoCenterToggle = center;

    SlidingWindow* instructions =
        Window(scene, o, "Joint Instructions Window", "", {0.5f, 0}, {0.5f, 0}, {0, 12});
    helper->instructionsText =
        Label(scene, instructions->object(), "Joint Instructions", "Select Joint Type");
    Button(scene, instructions->object(), "Joint Helper Done", "Done", [h] {
        if (h) h->Cancel();
    });
    helper->jointTypesWindow = types;
    helper->instructionsWindow = instructions;
    types->SlideOut();
    instructions->SlideOut();
    // Deactivated last, once both windows and their contents exist and are linked to the helper.
    o->SetActive(false);

    // The tool bar is optional but must exist by now: without it the panel is built with no button
    // to open it, and a later call returns early while the helper lives.
    if (Object* bar = scene.Find("Tool Bar"))
        Button(scene, bar, "Joint Helper Button", "Joints", [h] {
            if (h) h->ShowHelper();
        });
}

void RegisterJointsVerbs(LuaHost& lua, Scene& /*scene*/) {
    lua.Register(
        "joints",
        [](lua_State* L) {
            // The world is looked up on each call and not captured at registration, so the verb
            // follows a change of world.
            auto* world = WorldController::instance;
            if (!world) throw std::runtime_error("no world in this scene");
            JointSystem* js = JointSystem::Get();
            nlohmann::json out = nlohmann::json::array();
            for (auto& j : world->jointsDataList)
                if (j) out.push_back(Describe(*j, js));
            lua::PushJson(L, out.dump());
            // Tells Lua how many results the function returns.
            return 1;
        },
        "joints() -> list of {id, type, name, center, pairs {id, a, b, hinge}, live, handles, "
        "useMotor, motorSpeed, "
        "useLimits, limitLow, limitHigh} of the world's joint records");
    lua.Register(
        "ropes",
        [](lua_State* L) {
            auto* world = WorldController::instance;
            if (!world) throw std::runtime_error("no world in this scene");
            static constexpr const char* kKinds[] = {"rope", "chain", "elastic", "bar", "spring"};
            // Collected once before the loop, so the scene is searched once per call and not once
            // per record.
            std::vector<Rope*> objects = world->scene()->FindAll<Rope>();
            nlohmann::json out = nlohmann::json::array();
            for (auto& r : world->ropesDataList) {
                if (!r) continue;
                int kind = static_cast<int>(r->ropeType);
                Rope* rope = nullptr;
                // A rope object belongs to a record when both share the same data pointer. Objects
                // due for destruction are passed over, so a record left with only those reports
                // `built` false and distance 0.
                for (Rope* o : objects)
                    if (o->data == r && !o->object()->destroyPending()) rope = o;
                Joint2D* j = rope ? rope->ropeJoint.get() : nullptr;
                // `length` is the record's maximum distance, while `distance` comes from the live
                // rope object. `built` true with `enabled` false means the joint exists but is
                // switched off.
                out.push_back({{"id", r->rope_id},
                               {"type", kind >= 0 && kind < 5 ? kKinds[kind] : "unknown"},
                               {"parts", {r->part_a_id, r->part_b_id}},
                               {"length", r->maxDistance},
                               {"distance", rope ? rope->dist : 0.f},
                               {"built", j != nullptr},
                               {"enabled", j != nullptr && j->enabled()}});
            }
            lua::PushJson(L, out.dump());
            return 1;
        },
        "ropes() -> list of {id, type, parts {a, b}, length, distance, built, enabled} of the "
        "world's rope records");
}

}  // namespace bw
