/*
 * Gives Lua scripts control of the world through named verbs. Each verb takes its arguments from
 * the Lua stack, looks up the world, library or editor when it is called, and returns the number
 * of results it pushed. Lists and records are built as JSON text and handed to lua::PushJson. Bad
 * values and a missing subsystem are thrown as std::runtime_error, while an unknown part or
 * setting is an ordinary answer of nil or false.
 */
#include "game/CoreVerbs.h"

#include <algorithm>
#include <cmath>
#include <lua.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/script/LuaHost.h"
#include "game/core/Part.h"
#include "game/core/SimulationLimits.h"
#include "game/core/WorldController.h"
#include "game/editor/ClickController.h"
#include "game/history/SimulationControlUI.h"
#include "game/history/SimulationControlUIVerbs.h"
#include "game/library/PartsLibrary.h"
#include "game/project/WorldDataJson.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace {

// Throws instead of returning null, so the verbs can use the result directly. The instance is read
// anew on each call and not kept between calls.
WorldController& World() {
    if (!WorldController::instance) throw std::runtime_error("no world in this scene");
    return *WorldController::instance;
}

PartsLibrary& Library() {
    if (!PartsLibrary::instance) throw std::runtime_error("no parts library in this scene");
    return *PartsLibrary::instance;
}

// Field `key` (or array entry `at`) of the table at `idx` as a finite number.
float TableNumber(lua_State* L, int idx, const char* key, int at) {
    // The named field wins and the array slot is the fallback, so {x = 3, y = 4} and {3, 4} both
    // give 3 for "x" with slot 1. Each path leaves exactly one value on the stack to be popped.
    lua_getfield(L, idx, key);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_rawgeti(L, idx, at);
    }
    // lua_isnumber also accepts a string that reads as a number, such as "0.5". The value is
    // popped before the throw so that the stack is left as it was found.
    if (!lua_isnumber(L, -1)) {
        lua_pop(L, 1);
        throw std::runtime_error(std::string("set_setting: the table needs a number for ") + key);
    }
    double v = lua_tonumber(L, -1);
    lua_pop(L, 1);
    // The callers clamp the result, but std::clamp hands not-a-number back unchanged, so it has to
    // be stopped here.
    if (!std::isfinite(v))
        throw std::runtime_error("set_setting: the value must be a finite number");
    return static_cast<float>(v);
}

// A colour setting takes {r, g, b} (each kept in 0..1; alpha is always 1); any other setting
// takes its 2D value {x, y}, within the limits of a loaded file.
void SetSettingFromTable(lua_State* L, int idx, PartSetting& s) {
    // TableNumber pushes values while it reads, which would make a negative index point at
    // something else; an absolute index stays on the table.
    idx = lua_absindex(L, idx);
    // A colour lives in the first entry of points, as red, green and blue, and that entry is
    // created when the list is empty or holds null there. {2, 0.5, -1} is stored as 1, 0.5, 0.
    if (s.PartSettingType == PartSettingType::Color) {
        float r = std::clamp(TableNumber(L, idx, "r", 1), 0.f, 1.f);
        float g = std::clamp(TableNumber(L, idx, "g", 2), 0.f, 1.f);
        float b = std::clamp(TableNumber(L, idx, "b", 3), 0.f, 1.f);
        if (s.points.empty()) s.points.push_back(std::make_shared<SerializableVector3>());
        if (!s.points[0]) s.points[0] = std::make_shared<SerializableVector3>();
        *s.points[0] = SerializableVector3(r, g, b);
        return;
    }
    constexpr float kLimit = 10000000;
    float x = std::clamp(TableNumber(L, idx, "x", 1), -kLimit, kLimit);
    float y = std::clamp(TableNumber(L, idx, "y", 2), -kLimit, kLimit);
    // A new vector replaces the old one, so another holder of the previous pointer keeps its
    // values.
    s.Value2D = std::make_shared<SerializableVector2>(x, y);
}

}  // namespace

// The parts and objects verbs capture the scene by reference, so it has to live for as long as
// scripts can call them.
void RegisterCoreVerbs(LuaHost& lua, Scene& scene) {
    RegisterSimulationVerbs(lua);
    lua.Register(
        "catalogue",
        [](lua_State* L) {
            nlohmann::json out = nlohmann::json::array();
            // An entry counts as enabled only when both flags are set. add_part itself tests just
            // buildable, so an entry listed as not enabled is not always refused there.
            for (auto& t : Library().availableParts)
                out.push_back({{"index", t->index},
                               {"name", t->PartName},
                               {"category", t->category},
                               {"enabled", t->_enabled && t->buildable}});
            lua::PushJson(L, out.dump());
            return 1;
        },
        "catalogue() -> list of {index, name, category, enabled} of every library number");

    lua.Register(
        "add_part",
        [](lua_State* L) {
            int index = lua::Int(L, 1);
            double dx = lua::Number(L, 2), dy = lua::Number(L, 3);
            // The test is written as a negated "within" because comparisons with not-a-number are
            // false, so such a point fails it too. It runs on the doubles, before they are
            // narrowed to float.
            if (!(std::fabs(dx) <= SimulationLimits::kWorldExtent &&
                  std::fabs(dy) <= SimulationLimits::kWorldExtent))
                throw std::runtime_error("add_part: the point must be finite and within ±100000");
            float x = static_cast<float>(dx), y = static_cast<float>(dy);
            PartsLibrary& lib = Library();
            // This lookup has to come before the editor is armed: the same index is used below as
            // a direct subscript into availableParts.
            const PartTemplate* t = lib.GetPrefab(index);
            if (!t || !t->buildable)
                throw std::runtime_error("no buildable part number " + std::to_string(index));
            auto* editor = ClickController::instance;
            if (!editor) throw std::runtime_error("add_part: no editor in the scene");
            // The player's "Tap To Add": armed, then placed as a tap on empty space places it
            // (with its undo step), at the given world point.
            editor->AddPart(lib.availableParts[static_cast<size_t>(index)]);
            Part* p = editor->PlacePart({x, y, 0});
            if (!p)
                throw std::runtime_error("part number " + std::to_string(index) +
                                         " could not be made");
            lua_pushinteger(L, p->partData->pid);
            return 1;
        },
        "add_part(index, x, y) -> pid: places a copy of library number index at a world point (an "
        "undo step)");

    lua.Register(
        "parts",
        [&scene](lua_State* L) {
            std::string out = "[";
            for (Part* p : scene.FindAll<Part>()) {
                // DescribePart gives JSON text, so the array is joined by hand. A length above 1
                // means that something already follows the bracket; with no parts the result is
                // "[]".
                if (out.size() > 1) out += ",";
                out += WorldDataJson::DescribePart(*p);
            }
            lua::PushJson(L, out + "]");
            return 1;
        },
        "parts() -> list of {pid, template, name, bodies, layer, playState, settings}");

    lua.Register(
        "part",
        [](lua_State* L) {
            Part* p = World().GetPartById(lua::Int(L, 1));
            if (!p) {
                lua_pushnil(L);
                return 1;
            }
            lua::PushJson(L, WorldDataJson::DescribePart(*p));
            return 1;
        },
        "part(pid) -> the part as parts() lists it, or nil");

    lua.Register(
        "set_setting",
        [](lua_State* L) {
            Part* p = World().GetPartById(lua::Int(L, 1));
            std::string name = lua::String(L, 2);
            auto s = p ? p->partData->GetSetting(name) : nullptr;
            // The type of the third argument picks the form. A table for an unknown part or
            // setting returns false without being looked into, while the number form checks its
            // value first and so can throw even when the part does not exist.
            if (lua_istable(L, 3)) {
                if (!s) {
                    lua_pushboolean(L, 0);
                    return 1;
                }
                SetSettingFromTable(L, 3, *s);
                lua_pushboolean(L, 1);
                return 1;
            }
            double value = lua::Number(L, 3);
            if (!std::isfinite(value))
                throw std::runtime_error("set_setting: the value must be a finite number");
            if (!s) {
                lua_pushboolean(L, 0);
                return 1;
            }
            // The clamp to ±1e30 keeps the cast within float range: 1e300 becomes 1e30 instead of
            // overflowing. SettingValue then has the last word on what this setting stores.
            s->Value = SimulationLimits::SettingValue(
                *s, static_cast<float>(std::clamp(value, -1e30, 1e30)));
            // A size setting re-applies the record, as its slider does.
            if (s->PartSettingType == PartSettingType::Scaler) p->RestoreFromData(p->partData);
            lua_pushboolean(L, 1);
            return 1;
        },
        "set_setting(pid, name, value | {x, y} | {r, g, b}) -> true when the part has that "
        "setting");

    lua.Register(
        "part_state",
        [](lua_State* L) {
            Part* p = World().GetPartById(lua::Int(L, 1));
            if (!p) {
                lua_pushnil(L);
                return 1;
            }
            nlohmann::json out = nlohmann::json::object();
            out["pid"] = p->partData->pid;
            // JSON has no infinity or not-a-number, so such a value is reported as 0 and the
            // script still gets a number under each key.
            for (const auto& [key, value] : p->LiveState())
                out[key] = std::isfinite(value) ? value : 0.0;
            lua::PushJson(L, out.dump());
            return 1;
        },
        "part_state(pid) -> what the part does right now (forces this step, on, popped, ...), "
        "or nil");

    lua.Register(
        "clear",
        [](lua_State*) {
            World().ClearConfirmed();
            return 0;
        },
        "clear(): removes every part, rope and joint (as confirming \"Clear all items?\")");

    lua.Register(
        "load_data",
        [](lua_State* L) {
            // A table is turned into JSON text first, so both forms pass through the same parser.
            // A parse error is thrown before LoadSave, which leaves the current world untouched.
            std::string text = lua_type(L, 1) == LUA_TTABLE ? lua::ToJson(L, 1) : lua::String(L, 1);
            auto data = WorldDataJson::Parse(text);
            if (!data) throw std::runtime_error("load_data: " + data.error);
            World().LoadSave(*data);
            return 0;
        },
        "load_data(json or table): restores a project {partsData, ropesData, jointsData, ...}");

    lua.Register(
        "ids",
        [](lua_State* L) {
            nlohmann::json out = nlohmann::json::array();
            // Copied and sorted so that the list comes out in ascending order however the world
            // keeps its ids.
            std::vector<int> ids(World().usedIds.begin(), World().usedIds.end());
            std::sort(ids.begin(), ids.end());
            for (int id : ids) out.push_back(id);
            lua::PushJson(L, out.dump());
            return 1;
        },
        "ids() -> the identifiers handed out in this run");

    lua.Register(
        "objects",
        [&scene](lua_State* L) {
            std::string name = lua::String(L, 1);
            nlohmann::json out = nlohmann::json::array();
            for (Object* o : scene.objects()) {
                // Objects already marked for destruction are still in the scene's list and are
                // skipped here. Inactive ones are kept and reported with active set to false; a
                // name without a match gives an empty list.
                if (!o || o->destroyPending() || o->name != name) continue;
                Vector3 at = o->transform.position();
                out.push_back({{"x", at.x}, {"y", at.y}, {"active", o->activeInHierarchy()}});
            }
            lua::PushJson(L, out.dump());
            return 1;
        },
        "objects(name) -> {x, y, active} of every live scene object of that name (a template's "
        "name, e.g. \"Explosion\")");
}

}  // namespace bw
