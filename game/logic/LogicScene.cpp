/*
 * Joins the on-screen controls to the rest of the scene and lets scripts read and change them.
 * Building creates the area once and hands out callbacks: an edit of the area leads to an undo
 * step, and a part's request for a control leads to the area's `Create`. The script verbs hold no
 * pointers of their own; they look up the world, the area and the canvas when called. Bad
 * arguments and refused additions leave as exceptions, while structured answers are built as JSON
 * and pushed to Lua.
 */
#include "game/logic/LogicScene.h"

#include <lua.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/script/LuaHost.h"
#include "engine/ui/ControlRects.h"
#include "game/core/Part.h"
#include "game/core/PrefabController.h"
#include "game/core/WorldController.h"
#include "game/history/SimulationControlUI.h"
#include "game/logic/Antenna.h"
#include "game/logic/CustomButton.h"
#include "game/logic/CustomControlCanvas.h"
#include "game/logic/Joystick.h"
#include "game/logic/Switch.h"
#include "game/records/PartSetting.h"
#include "game/shell/CanvasController.h"

namespace bw {

namespace {

// A missing world and an unknown id end in the same exception, so the verbs get a reference they
// need not test.
Part& PartById(lua_State* L, int idx) {
    int pid = lua::Int(L, idx);
    Part* p = WorldController::instance ? WorldController::instance->GetPartById(pid) : nullptr;
    if (!p) throw std::runtime_error("no part " + std::to_string(pid));
    return *p;
}

// Throws where there is no area, so `controls` tells "no area here" apart from an area that holds
// no controls, which gives an empty list.
CustomControlCanvas& Area() {
    if (!CustomControlCanvas::instance)
        throw std::runtime_error("no on-screen controls area in this scene");
    return *CustomControlCanvas::instance;
}

// The lookup is by the setting's name. An unknown name throws, so what comes back is non-null and
// can go straight to the area.
std::shared_ptr<PartSetting> SettingOf(Part& p, const std::string& name) {
    auto s = p.partData ? p.partData->GetSetting(name) : nullptr;
    if (!s)
        throw std::runtime_error("part " + std::to_string(p.partData->pid) + " has no setting \"" +
                                 name + "\"");
    return s;
}

// The shape of `value` depends on the control: a joystick gives an object with x and y, the others
// a single number, 0 when no setting is bound.
nlohmann::json Describe(const CustomControl& c) {
    nlohmann::json value;
    if (auto* j = dynamic_cast<const Joystick*>(&c))
        value = {{"x", j->JoystickAxis.x}, {"y", j->JoystickAxis.y}};
    else
        value = c.setting ? c.setting->Value : 0.f;
    nlohmann::json out = {
        {"kind", CustomControlCanvas::KindName(c.kind())},
        {"part", c.part && c.part->partData ? c.part->partData->pid : -1},
        {"setting", c.setting ? c.setting->SettingName.value_or("") : ""},
        {"anchor", {{"x", c.anchor().x}, {"y", c.anchor().y}}},
        {"value", value},
        {"grab", c.grabButton},
        {"on_screen", ControlRects::shared().Find(c.ControlName()).has_value()},
    };
    // Only buttons carry this key, so a script has to expect it to be absent on other kinds.
    if (auto* b = dynamic_cast<const CustomButton*>(&c)) out["picture_on"] = b->pictureOn();
    return out;
}

}  // namespace

CustomControlCanvas* BuildCustomControls(Scene& scene) {
    // A repeated call stops here, before any callback is set again.
    if (CustomControlCanvas::instance) return CustomControlCanvas::instance;
    // Without a canvas controller the object is created with a null parent, so the canvas has to
    // be built first for the area to sit on it.
    Object* parent = CanvasController::instance ? CanvasController::instance->object() : nullptr;
    Object* o = scene.CreateObject("Custom Controls", parent);
    auto* area = o->AddComponent<CustomControlCanvas>();
    // The history is looked up at the time of the edit, so it may be built after the area; an edit
    // made while there is none records no step.
    area->edited = [] {
        if (auto* sim = SimulationControlUI::instance) sim->AddSave();
    };
    // Unlike the edit callback, this hook is set only if the prefab controller already exists now.
    // Built too early, the area would leave `createControl` as it was.
    if (auto* prefabs = PrefabController::instance)
        prefabs->createControl = [](Part& p, std::shared_ptr<PartSetting> s,
                                    PartControlKind k) -> PartControl* {
            // Looks the area up for each request instead of capturing it; with no area the part
            // gets null for its control.
            auto* a = CustomControlCanvas::instance;
            return a ? a->Create(p, std::move(s), k) : nullptr;
        };
    // Play looks for controls where they live.
    if (auto* sim = SimulationControlUI::instance) sim->customControlsRect = o;
    return area;
}

void RegisterLogicVerbs(LuaHost& lua, Scene& /*scene*/) {
    lua.Register(
        "switches",
        [](lua_State* L) {
            Part& p = PartById(L, 1);
            nlohmann::json out = nlohmann::json::array();
            for (size_t i = 0; i < p.partSwitches.size(); ++i) {
                Switch* sw = p.partSwitches[i].get();
                // An emptied slot is left out but the numbering is kept: with slot 1 of three
                // gone, the indexes are 0 and 2. They therefore still match the slots that a
                // setting's `IndexValue` refers to.
                if (!sw) continue;
                // `value` comes from the setting and `on` from what the lever shows. The two are
                // separate states; a switch with no setting reports value 0 whatever its lever
                // shows.
                out.push_back(
                    {{"index", i},
                     {"setting", sw->setting ? sw->setting->SettingName.value_or("") : ""},
                     {"value", sw->setting ? sw->setting->Value : 0.f},
                     {"on", sw->shownOn()},
                     {"description", sw->description}});
            }
            lua::PushJson(L, out.dump());
            return 1;
        },
        "switches(pid) -> the part's mounted switches: {index, setting, value, on, description}");
    lua.Register(
        "antennas",
        [](lua_State* L) {
            Part& p = PartById(L, 1);
            nlohmann::json out = nlohmann::json::array();
            // As with switches, gaps are skipped without renumbering, so an index stays usable as
            // an output slot.
            for (size_t i = 0; i < p.partAntennas.size(); ++i)
                if (Antenna* a = p.partAntennas[i].get())
                    out.push_back(
                        {{"index", i}, {"sendOn", a->sendOn}, {"description", a->description}});
            lua::PushJson(L, out.dump());
            return 1;
        },
        "antennas(pid) -> the part's outputs: {index, sendOn, description}");
    lua.Register(
        "controls",
        [](lua_State* L) {
            nlohmann::json out = nlohmann::json::array();
            for (CustomControl* c : Area().Controls()) out.push_back(Describe(*c));
            lua::PushJson(L, out.dump());
            return 1;
        },
        "controls() -> every on-screen control: {kind, part, setting, anchor={x, y}, value, grab, "
        "on_screen}");
    lua.Register(
        "controls_view",
        [](lua_State* L) {
            // Works without a canvas too: the answer is then mode "Sandbox" with `view` false. Any
            // mode other than custom controls is also reported as "Sandbox".
            auto* canvas = CanvasController::instance;
            Object* view = canvas ? canvas->customControlsView.get() : nullptr;
            Vector2 screen = Input::screenSize();
            nlohmann::json out = {
                {"mode", canvas && canvas->controlMode == ControlMode::CustomControls
                             ? "CustomControls"
                             : "Sandbox"},
                {"view", view && view->activeSelf()},
                {"width", screen.x},
                {"height", screen.y}};
            lua::PushJson(L, out.dump());
            return 1;
        },
        "controls_view() -> {mode, view, width, height}: whether play shows the controls view, and "
        "the screen size");
    lua.Register(
        "add_control",
        [](lua_State* L) {
            // The part, the setting and the kind are resolved in that order before the area is
            // touched, so a bad argument leaves the controls unchanged.
            Part& p = PartById(L, 1);
            auto s = SettingOf(p, lua::String(L, 2));
            std::string kindName = lua::String(L, 3);
            auto kind = CustomControlCanvas::KindByName(kindName);
            if (!kind)
                throw std::runtime_error("no control kind \"" + kindName +
                                         "\" (button, toggle, slider, joystick)");
            // The area's reason for refusing becomes the text of the exception. The verb thus
            // returns true or throws, and a script does not get false from it.
            std::string why;
            if (!Area().Add(p, s, *kind, &why)) throw std::runtime_error(why);
            lua_pushboolean(L, 1);
            return 1;
        },
        "add_control(pid, setting, kind) -> true: puts a button, toggle, slider or joystick for "
        "the setting on the screen");
    lua.Register(
        "remove_control",
        [](lua_State* L) {
            Part& p = PartById(L, 1);
            auto s = SettingOf(p, lua::String(L, 2));
            // A setting without a control is an ordinary false here, whereas an unknown part or
            // setting throws.
            lua_pushboolean(L, Area().Remove(p, s));
            return 1;
        },
        "remove_control(pid, setting) -> whether a control was taken off the screen");
}

}  // namespace bw
