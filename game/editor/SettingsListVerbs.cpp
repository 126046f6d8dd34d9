/*
 * Gives Lua scripts verbs that read a part's settings and work the settings list and the joint
 * panel through their sliders, buttons and toggles. A row change goes through ListOf, which opens
 * the list on the part and gives its rows time to get ready, and then SetRow, which drives the
 * control that fits the setting's kind. Replies are JSON built by DescribeRow or
 * DescribeJointPanel from the stored data, not from the arguments. Failed changes throw
 * std::runtime_error with the verb's name in front, while `settings` answers nil for an unknown
 * part.
 */
#include "game/editor/SettingsListVerbs.h"

#include <cmath>
#include <lua.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/scene/Object.h"
#include "engine/script/LuaHost.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/editor/AdvancedSettingsPanel.h"
#include "game/editor/ClickController.h"
#include "game/editor/EasySlider.h"
#include "game/editor/EditJointPanel.h"
#include "game/editor/JointSelectorRow.h"
#include "game/editor/JointSelectorUI.h"
#include "game/editor/PartSettings.h"
#include "game/editor/rows/SettingBoolean.h"
#include "game/editor/rows/SettingColor.h"
#include "game/editor/rows/SettingFloat.h"
#include "game/editor/rows/SettingJointSelect.h"
#include "game/editor/rows/SettingOptions.h"
#include "game/editor/rows/SettingScaler.h"
#include "game/joints/DynamicJoint.h"
#include "game/joints/JointSystem.h"
#include "game/logic/CustomControl.h"
#include "game/logic/CustomControlCanvas.h"
#include "game/records/PartData.h"
#include "game/records/PartSetting.h"
#include "game/shell/CanvasController.h"
#include "game/shell/RadioButton.h"
#include "game/shell/RadioButtons.h"
#include "game/shell/ToggleButton.h"

namespace bw {

namespace {

using nlohmann::json;

const char* KindName(PartSettingType t) {
    static const char* kNames[] = {"Float",     "Boolean", "Switch", "Scaler",   "Axis2D",
                                   "Reference", "Options", "Color",  "Material", "JointSelect"};
    // The enum's numeric value is the index, so the table must keep the enum's order, and the
    // bound of 10 must grow with it. A value outside the table reads as "Unknown".
    int i = static_cast<int>(t);
    return i >= 0 && i < 10 ? kNames[i] : "Unknown";
}

/// What a row shows of its setting.
json DescribeRow(Part& p, const PartSetting& s) {
    json row = {{"name", s.SettingName.value_or("")}, {"kind", KindName(s.PartSettingType)}};
    switch (s.PartSettingType) {
        case PartSettingType::Axis2D:
            row["value"] = {{"x", s.Value2D ? s.Value2D->x : 0.f},
                            {"y", s.Value2D ? s.Value2D->y : 0.f}};
            break;
        case PartSettingType::Color: {
            // A colour is kept in the first point, with x, y and z as red, green and blue. With no
            // point, or a null one, the row reads as white (1, 1, 1).
            const SerializableVector3* c =
                !s.points.empty() && s.points.front() ? s.points.front().get() : nullptr;
            row["value"] = {{"r", c ? c->x : 1.f}, {"g", c ? c->y : 1.f}, {"b", c ? c->z : 1.f}};
            break;
        }
        case PartSettingType::JointSelect:
            row["value"] = s.indexListPrimary;
            break;
        default:
            // JSON has no NaN or infinity and the library would write null for them, so a script
            // gets 0 and can rely on a number here.
            row["value"] = std::isfinite(s.Value) ? s.Value : 0.f;
    }
    if (s.PartSettingType == PartSettingType::Options) {
        json names = json::array();
        if (s.stringOptions)
            for (auto& o : *s.stringOptions) names.push_back(o.value_or(""));
        row["options"] = names;
    }
    if (s.StringValue) row["title"] = *s.StringValue;
    // The cast gives null both when the setting has no control and when it is of another type; the
    // "control" key is then left out.
    if (auto* c = dynamic_cast<CustomControl*>(p.GetCustomControl(&s)))
        row["control"] = CustomControlCanvas::KindName(c->kind());
    return row;
}

void RunFrames(lua_State* L, int n) {
    // Waiting goes through the script global `frames`. If that is not a function, the value is
    // popped again, so the Lua stack is as it was, and no frame passes.
    lua_getglobal(L, "frames");
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_pushinteger(L, n);
    lua_call(L, 1, 0);
}

float Finite(const char* verb, const json& v) {
    if (!v.is_number())
        throw std::runtime_error(std::string(verb) + ": the value must be a number");
    double d = v.get<double>();
    if (!std::isfinite(d))
        throw std::runtime_error(std::string(verb) + ": the value must be a finite number");
    return static_cast<float>(d);
}

/// Moves a slider as a drag would, once it takes moves.
void Slide(const char* verb, EasySlider* s, const json& v) {
    if (!s) throw std::runtime_error(std::string(verb) + ": the row has no slider");
    s->SetSliderValue(Finite(verb, v));
}

void Choose(const char* verb, RadioButtons* group, const json& v) {
    float f = Finite(verb, v);
    // The choice is a rounded index into the group's buttons: 1.6 picks button 2 and 0.4 picks
    // button 0. Boolean rows come through here too, so they take an index; a Lua true is not a
    // number and Finite throws. The button is clicked rather than its state being set, so the
    // press takes the same path as a player's.
    int i = static_cast<int>(std::lround(f));
    if (!group || i < 0 || i >= static_cast<int>(group->buttons.size()) || !group->buttons[i])
        throw std::runtime_error(std::string(verb) + ": no choice " + std::to_string(i));
    group->buttons[static_cast<size_t>(i)]->ClickButton();
}

json Channel(const json& v, const char* key, int place) {
    // Reads one part of a colour given either by place or by key. What is absent comes back as
    // null, which SetRow takes as "leave this slider alone".
    if (v.is_array()) return place < static_cast<int>(v.size()) ? v[place] : json();
    return v.contains(key) ? v[key] : json();
}

/// The list open on the part, opened as its small panel's "Settings" button does.
AdvancedSettingsPanel& ListOf(const char* verb, lua_State* L, Part& p) {
    auto* list = AdvancedSettingsPanel::instance;
    if (!list) throw std::runtime_error(std::string(verb) + ": the scene has no settings list");
    // A list already open on this part is kept as it is. Otherwise the small panel opens it if
    // that panel is focused on the same part; if not, the list is opened directly.
    if (!list->IsOpen() || list->part.get() != &p) {
        auto* small = PartSettings::instance;
        if (small && small->focusPart.get() == &p)
            small->ShowSettings();
        else
            list->OpenPanel(&p);
    }
    // Sliders take moves once their set-up frames are over.
    for (int i = 0; i < 6; ++i) {
        // One row that is not ready is enough to wait another frame, and an empty list counts as
        // ready. The wait ends after six rounds without an error, so the list is returned even if
        // a row is still setting up.
        bool ready = true;
        for (auto& r : list->rows)
            if (r && !r->Ready()) ready = false;
        if (ready) break;
        RunFrames(L, 1);
    }
    return *list;
}

void SetRow(const char* verb, PartSettingRow& row, const json& v) {
    PartSetting& s = *row.setting;
    // A string is taken as a title before the kind is looked at, so a row of any kind with a title
    // field accepts one. To change the value itself the script has to pass a number, table or
    // list.
    if (v.is_string()) {
        if (!row.TitleField())
            throw std::runtime_error(std::string(verb) + ": row \"" + row.infoText +
                                     "\" has no title");
        row.SetTitle(v.get<std::string>());
        return;
    }
    // The static casts below do no checking: they rely on the list having built the row class that
    // belongs to the setting's kind. A kind that gets a new row class needs its case changed here
    // as well.
    switch (s.PartSettingType) {
        case PartSettingType::Float:
            return Slide(verb, static_cast<SettingFloat&>(row).slider.get(), v);
        case PartSettingType::Scaler:
            return Slide(verb, static_cast<SettingScaler&>(row).slider.get(), v);
        case PartSettingType::Boolean:
            return Choose(verb, static_cast<SettingBoolean&>(row).RadioButtons.get(), v);
        case PartSettingType::Options:
            return Choose(verb, static_cast<SettingOptions&>(row).RadioButtons.get(), v);
        case PartSettingType::Color: {
            auto& c = static_cast<SettingColor&>(row);
            if (!v.is_object() && !v.is_array())
                throw std::runtime_error(std::string(verb) + ": a colour is {r, g, b}");
            // Sliders and keys share one index, so both arrays must stay in the order red, green,
            // blue. A partial colour is allowed: {g = 0.5} moves the green slider and leaves the
            // other two.
            EasySlider* sliders[] = {c.sliderRed.get(), c.sliderGreen.get(), c.sliderBlue.get()};
            const char* keys[] = {"r", "g", "b"};
            for (int i = 0; i < 3; ++i)
                if (json ch = Channel(v, keys[i], i); !ch.is_null()) Slide(verb, sliders[i], ch);
            return;
        }
        case PartSettingType::JointSelect: {
            // An empty Lua table reads as an empty object.
            if (!v.is_array() && !(v.is_object() && v.empty()))
                throw std::runtime_error(std::string(verb) + ": joints are a list of ids");
            // The selector's rows are read after ShowList, so that they are the ones for this
            // setting.
            static_cast<SettingJointSelect&>(row).ShowList();
            auto* ui = JointSelectorUI::instance;
            if (!ui) return;
            for (auto& r : ui->rows) {
                if (!r || !r->jointData || !r->ourToggle) continue;
                bool want = false;
                // Ids are compared as doubles, so 3 and 3.0 match the same joint. Ids with no row
                // in the selector are ignored, and an empty list leaves `want` false throughout,
                // which unticks whatever is ticked.
                for (auto& id : v)
                    if (id.is_number() && id.get<double>() == r->jointData->joint_id) want = true;
                // Toggle inverts, so it is called just where the tick differs. With joints 3 and 4
                // ticked, 5 unticked and the list {3, 5}, joint 3 is left alone while 4 and 5 are
                // toggled.
                if (r->ourToggle->Enabled != want) r->ourToggle->Toggle();
            }
            ui->Close();
            return;
        }
        default:
            throw std::runtime_error(std::string(verb) + ": row \"" + row.infoText +
                                     "\" takes only a title");
    }
}

json DescribeJointPanel(EditJointPanel& panel) {
    DynamicJoint* j = panel.dynamicJoint.get();
    // Null stands for "nothing to describe": the panel is closed, or its joint or the joint's data
    // is gone. The joint_panel verb turns it into nil.
    if (!panel.IsOpen() || !j || !j->jointData) return json();
    const JointData& d = *j->jointData;
    // Looks at the object's own active flag, which tells whether that slider line is switched on
    // within the panel.
    auto shown = [](const Ref<Object>& o) { return o && o->activeSelf(); };
    return {{"id", d.joint_id},
            {"name", d.JointName.value_or("")},
            {"motor", d._useMotor},
            {"speed", d._motorSpeed},
            {"limits", d._useLimits},
            {"low", d._limitLow},
            {"high", d._limitHigh},
            {"speed_shown", shown(panel.motorLimitsObj)},
            {"limits_shown", shown(panel.limitLowObj) && shown(panel.limitHighObj)},
            {"part",
             panel.jointPart && panel.jointPart->partData ? panel.jointPart->partData->pid : 0}};
}

}  // namespace

// Each verb is registered with its help text, and its return value is the number of results it
// left on the Lua stack. World, panel and controller instances are looked up at call time, so the
// verbs can be registered before those exist.
void RegisterSettingsListVerbs(LuaHost& lua, Scene& /*scene*/) {
    lua.Register(
        "settings",
        [](lua_State* L) {
            auto* world = WorldController::instance;
            Part* p = world ? world->GetPartById(lua::Int(L, 1)) : nullptr;
            if (!p || !p->partData) {
                lua_pushnil(L);
                return 1;
            }
            json rows = json::array();
            // Reads the part's data directly and opens nothing. Settings of kinds the list has no
            // row for are skipped, so the names given here match what set_row can look up.
            for (auto& s : p->partData->partSettings)
                if (s && AdvancedSettingsPanel::HasRow(s->PartSettingType))
                    rows.push_back(DescribeRow(*p, *s));
            lua::PushJson(L, rows.dump());
            return 1;
        },
        "settings(pid) -> the rows of the part's settings list: {name, kind, value, title, "
        "options, control}, or nil");

    lua.Register(
        "set_row",
        [](lua_State* L) {
            auto* world = WorldController::instance;
            Part* p = world ? world->GetPartById(lua::Int(L, 1)) : nullptr;
            if (!p || !p->partData) throw std::runtime_error("set_row: no such part");
            std::string name = lua::String(L, 2);
            // The value is parsed before ListOf runs, so a value that fails to parse leaves the
            // list on screen untouched.
            json v = json::parse(lua::ToJson(L, 3));
            AdvancedSettingsPanel& list = ListOf("set_row", L, *p);
            PartSettingRow* row = list.Row(name);
            if (!row || !row->setting)
                throw std::runtime_error("set_row: the list has no row \"" + name + "\"");
            SetRow("set_row", *row, v);
            // The setting is read again after the change, so the script sees what was stored even
            // where that differs from what it asked for.
            lua::PushJson(L, DescribeRow(*p, *row->setting).dump());
            return 1;
        },
        "set_row(pid, name, value | title | {r, g, b} | {ids}) -> the row after changing it "
        "through the part's open settings list");

    lua.Register(
        "rename_part",
        [](lua_State* L) {
            auto* world = WorldController::instance;
            Part* p = world ? world->GetPartById(lua::Int(L, 1)) : nullptr;
            if (!p || !p->partData) throw std::runtime_error("rename_part: no such part");
            std::string name = lua::String(L, 2);
            ListOf("rename_part", L, *p).UpdatePartName(name);
            return 0;
        },
        "rename_part(pid, name): types the name into the part's open settings list");

    lua.Register(
        "edit_joint",
        [](lua_State* L) {
            auto* world = WorldController::instance;
            auto joint = world ? world->GetJointById(lua::Int(L, 1)) : nullptr;
            JointSystem* js = JointSystem::Get();
            DynamicJoint* dj = joint && js ? js->GetDynamicJoint(*joint) : nullptr;
            if (!dj) throw std::runtime_error("edit_joint: no such joint");
            // `world` cannot be null here: without it there would be no joint, and the check above
            // would have thrown.
            if (world->playState != PlayState::Pause)
                throw std::runtime_error("edit_joint: joints are edited while paused");
            auto* cc = ClickController::instance;
            // One error covers three cases: no click controller, no linked `editJoint` action, and
            // an action that reports failure.
            if (!cc || !cc->editJoint || !cc->editJoint(*dj->object()))
                throw std::runtime_error("edit_joint: the scene has no joint panel");
            // As a tap with the joint tool does.
            if (auto* canvas = CanvasController::instance) canvas->HideItems();
            cc->OpenSettings(nullptr);
            lua::PushJson(L, DescribeJointPanel(*EditJointPanel::instance).dump());
            return 1;
        },
        "edit_joint(id) -> opens the joint panel on the joint as a tap with the joint tool does; "
        "returns joint_panel()");

    lua.Register(
        "joint_panel",
        [](lua_State* L) {
            auto* panel = EditJointPanel::instance;
            if (!panel) throw std::runtime_error("joint_panel: the scene has no joint panel");
            // Without a table the verb just reports, even on a closed panel. Changes are applied
            // one after another, so a failing slider value throws after earlier ones have taken
            // effect: {name = "A", speed = "x"} renames the joint and then fails.
            if (lua_istable(L, 1)) {
                if (!panel->IsOpen()) throw std::runtime_error("joint_panel: the panel is closed");
                json t = json::parse(lua::ToJson(L, 1));
                // Since Toggle inverts, asking for a state the button already has does nothing. A
                // value that is not a boolean is ignored, unlike a wrong slider value, which
                // throws.
                auto flip = [](ToggleButton* b, const json& v) {
                    if (b && v.is_boolean() && b->Enabled != v.get<bool>()) b->Toggle();
                };
                if (t.contains("name") && t["name"].is_string())
                    panel->SetName(t["name"].get<std::string>());
                // The toggles are handled before the sliders, so in {motor = true, speed = 50} the
                // motor is switched before its speed is moved.
                if (t.contains("motor")) flip(panel->useMotorToggle.get(), t["motor"]);
                if (t.contains("limits")) flip(panel->useLimitsToggle.get(), t["limits"]);
                if (t.contains("speed"))
                    Slide("joint_panel", panel->motorSpeedSlider.get(), t["speed"]);
                if (t.contains("low")) Slide("joint_panel", panel->limitLowSlider.get(), t["low"]);
                if (t.contains("high"))
                    Slide("joint_panel", panel->limitHighSlider.get(), t["high"]);
            }
            json out = DescribeJointPanel(*panel);
            if (out.is_null())
                lua_pushnil(L);
            else
                lua::PushJson(L, out.dump());
            return 1;
        },
        "joint_panel([{name=, motor=, limits=, speed=, low=, high=}]) -> nil when closed, else "
        "{id, name, motor, speed, limits, low, high, speed_shown, limits_shown, part}; a table "
        "changes the panel's controls first as a player would");
}

}  // namespace bw
