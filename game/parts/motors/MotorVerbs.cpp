/*
 * Gives Lua scripts two verbs that change which things a motor part acts on. Both find parts by
 * identifier through the current world and answer malformed arguments by throwing. set_list writes
 * identifier lists straight into a setting and then has the part take its record again, while
 * slider_target leaves the checking and storing of the pair to SliderController::AddTarget. A
 * missing part or setting makes set_list return false, whereas slider_target treats it as an
 * error.
 */
#include "game/parts/motors/MotorVerbs.h"

#include <lua.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/script/LuaHost.h"
#include "game/core/WorldController.h"
#include "game/parts/motors/SliderController.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace {

WorldController& World() {
    if (!WorldController::instance) throw std::runtime_error("no world");
    return *WorldController::instance;
}

// A Lua list of whole numbers that fit an identifier; an error naming `what` otherwise.
std::vector<int32_t> IdList(lua_State* L, int idx, const char* what) {
    if (!lua_istable(L, idx)) throw std::runtime_error(std::string(what) + " must be a list");
    // Parsing runs with exceptions off: text that is not valid JSON gives a discarded value, which
    // is no array and so ends in the same "must be a list" error below.
    auto j = nlohmann::json::parse(lua::ToJson(L, idx), nullptr, false);
    std::vector<int32_t> out;
    // An empty Lua table reads as an empty object.
    if (j.is_object() && j.empty()) return out;
    if (!j.is_array()) throw std::runtime_error(std::string(what) + " must be a list");
    for (const auto& v : j) {
        if (!v.is_number_integer())
            throw std::runtime_error(std::string(what) + " must hold whole numbers");
        // Read at 64 bits first so the range check sees the whole number: 2147483648 is refused
        // here, where a direct 32-bit read would wrap it to a negative identifier.
        auto n = v.get<int64_t>();
        if (n < INT32_MIN || n > INT32_MAX)
            throw std::runtime_error(std::string(what) + " holds a number out of range");
        out.push_back(static_cast<int32_t>(n));
    }
    return out;
}

}  // namespace

void RegisterMotorVerbs(LuaHost& lua) {
    lua.Register(
        "set_list",
        [](lua_State* L) {
            Part* p = World().GetPartById(lua::Int(L, 1));
            std::string name = lua::String(L, 2);
            // The lists are read before the part and setting are checked, so a malformed list is
            // an error even when the part does not exist.
            std::vector<int32_t> ids = IdList(L, 3, "set_list: ids");
            // An absent or nil fourth argument leaves the second list as it was; an empty table
            // clears it.
            bool second = lua_gettop(L) >= 4 && !lua_isnil(L, 4);
            std::vector<int32_t> positions;
            if (second) positions = IdList(L, 4, "set_list: positions");
            auto s = p ? p->partData->GetSetting(name) : nullptr;
            if (!s) {
                lua_pushboolean(L, 0);
                return 1;
            }
            if (s->PartSettingType != PartSettingType::JointSelect &&
                s->PartSettingType != PartSettingType::Reference)
                throw std::runtime_error("set_list: \"" + name + "\" is not a list setting");
            s->indexListPrimary = ids;
            // The two lengths are not compared here. A slider controller skips an identifier that
            // has no position beside it.
            if (second) s->indexListSecondary = positions;
            // As after an edit in the settings list: the part takes its record again.
            p->RestoreFromData(p->partData);
            lua_pushboolean(L, 1);
            return 1;
        },
        "set_list(pid, name, ids[, positions]) -> true when the part has that list setting: sets "
        "its identifiers (and its second list)");

    lua.Register(
        "slider_target",
        [](lua_State* L) {
            auto* slider = dynamic_cast<SliderController*>(World().GetPartById(lua::Int(L, 1)));
            if (!slider) throw std::runtime_error("slider_target: no slider controller");
            Part* p = World().GetPartById(lua::Int(L, 2));
            if (!p) throw std::runtime_error("slider_target: no such part");
            int index = -1;
            const auto& list = p->partData->partSettings;
            // The exact Lua type is tested because lua_isnumber also accepts numeric strings: "3"
            // in quotes is looked up as a setting name, 3 is a position.
            if (lua_type(L, 3) == LUA_TNUMBER) {
                index = lua::Int(L, 3);
            } else {
                std::string name = lua::String(L, 3);
                // With no match the index stays -1, which AddTarget refuses. When several settings
                // share the name, the last one wins.
                for (size_t i = 0; i < list.size(); ++i)
                    if (list[i] && list[i]->SettingName == name) index = static_cast<int>(i);
            }
            if (!slider->AddTarget(*p, index))
                throw std::runtime_error("slider_target: the part has no such number setting");
            // AddTarget has just rebuilt settingsList, so this counts the targets found in the
            // world, not the stored identifiers.
            lua_pushinteger(L, static_cast<lua_Integer>(slider->settingsList.size()));
            return 1;
        },
        "slider_target(slider, pid, setting) -> the slider's target count: the slider drives "
        "that number setting (a name or its position, 0 first)");
}

}  // namespace bw
