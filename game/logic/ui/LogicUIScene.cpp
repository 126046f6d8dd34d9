/*
 * Creates the scene's logic editor and gives Lua scripts a way to read, open and close it. The
 * editor's state and its drawing are two components on one object, and the menu entry, the view
 * and both verbs reach the state through `LogicUI::instance` each time they run. `logic_view`
 * copies the view lists into JSON without rebuilding them, so pixel positions are those stored by
 * the last drawing, and a graph change shows only after the refresh and the next drawn frame.
 */
#include <lua.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/script/LuaHost.h"
#include "game/logic/ui/LogicUI.h"
#include "game/logic/ui/LogicUIView.h"
#include "game/shell/MenuEntry.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/UIButton.h"

namespace bw {

LogicUI* BuildLogicUI(Scene& scene) {
    // A live editor is returned as it is, whatever `scene` is passed, so a repeated call adds no
    // second object or menu entry.
    if (LogicUI::instance) return LogicUI::instance;
    Object* o = scene.CreateObject("Logic Editor");
    auto* ui = o->AddComponent<LogicUI>();
    o->AddComponent<LogicUIView>();
    // The callback captures nothing and looks the editor up on each press, so it holds no pointer
    // that could outlive the component.
    AddMenuEntry(scene, "Logic Button", "Logic", [] {
        if (auto* l = LogicUI::instance) l->Open();
    });
    return ui;
}

namespace {

// Keeps the list's order, and an empty list gives an empty array, not null. `index` is the
// handle's own number; the view's widget names use the place in the list instead, so the two can
// differ.
nlohmann::json Handles(const std::vector<LogicHandle>& hs) {
    nlohmann::json out = nlohmann::json::array();
    for (auto& h : hs)
        out.push_back({{"index", h.index},
                       {"caption", h.purposeText},
                       {"x", h.centre.x},
                       {"y", h.centre.y},
                       {"radius", h.radius}});
    return out;
}

// `at` is in fractions of the work area, while `left`, `bottom`, `width` and `height` are pixels.
// `type` and `on` are set for gates only, so a script finds them nil on a part's box.
nlohmann::json Box(const LogicBoxUI& b) {
    nlohmann::json j{{"id", b.Id()},
                     {"gate", b.IsGate()},
                     {"name", b.partName},
                     {"at", {{"x", b.Anchor().x}, {"y", b.Anchor().y}}},
                     {"left", b.min.x},
                     {"bottom", b.min.y},
                     {"width", b.size.x},
                     {"height", b.size.y},
                     {"grabbing", b.Grabbing},
                     {"delete", b.deleteShown},
                     {"inputs", Handles(b.ourInputs)},
                     {"outputs", Handles(b.ourOutputs)}};
    if (b.logicAndOrReference) {
        int t = b.logicAndOrReference->Type;
        // A kind other than 0 or 1 is reported as its number, so 2 gives "2", while the view
        // titles such a box AND.
        j["type"] = t == 0 ? "AND" : t == 1 ? "OR" : std::to_string(t);
        j["on"] = b.logicAndOrReference->IsOn;
    }
    return j;
}

}  // namespace

void RegisterLogicUIVerbs(LuaHost& lua) {
    lua.Register(
        "logic_view",
        [](lua_State* L) {
            LogicUI* ui = LogicUI::instance;
            if (!ui) throw std::runtime_error("no logic editor in this scene");
            nlohmann::json boxes = nlohmann::json::array(), lines = nlohmann::json::array();
            for (auto* list : {&ui->logicAndOrList, &ui->logicPartsList})
                for (auto& b : *list) boxes.push_back(Box(b));
            for (auto& l : ui->logicConnectionsList) {
                // Every line must hold a connection here: `On()` accepts null, this dereference
                // doesn't.
                auto& c = *l.connection;
                // `drawn` is false when either handle is missing; the point at a missing end then
                // keeps its earlier value, since the view updates only the ends it has.
                lines.push_back({{"out", c.OutputPartID},
                                 {"out_pos", c.OutputID},
                                 {"in", c.InputPartID},
                                 {"in_pos", c.InputID},
                                 {"on", l.On()},
                                 {"drawn", l.output != nullptr && l.input != nullptr},
                                 {"delete", l.deleteShown},
                                 {"ax", l.pointA.x},
                                 {"ay", l.pointA.y},
                                 {"bx", l.pointB.x},
                                 {"by", l.pointB.y}});
            }
            nlohmann::json j{{"shown", ui->shown()},
                             {"scale", ui->viewScale},
                             {"finder", ui->finderShown},
                             {"connecting", ui->connecting.has_value()},
                             {"boxes", boxes},
                             {"lines", lines}};
            // `dump()` throws if a name or caption is not valid UTF-8.
            lua::PushJson(L, j.dump());
            return 1;
        },
        "logic_view() -> {shown, scale, finder, connecting, boxes={{id, gate, name, type, on, at, "
        "left, bottom, width, height, grabbing, delete, inputs={{index, caption, x, y, radius}}, "
        "outputs}}, lines={{out, out_pos, in, in_pos, on, drawn, delete, ax, ay, bx, by}}}: the "
        "logic "
        "editor as drawn (screen pixels, y up); gates first");
    lua.Register(
        "logic_open",
        [](lua_State* L) {
            LogicUI* ui = LogicUI::instance;
            if (!ui) throw std::runtime_error("no logic editor in this scene");
            // Only an explicit false closes. A missing or nil argument is tested first because
            // `lua_toboolean` would read it as false; 0 counts as true in Lua, so `logic_open(0)`
            // opens.
            if (lua_isnoneornil(L, 1) || lua_toboolean(L, 1))
                ui->Open();
            else
                ui->Close();
            return 0;
        },
        "logic_open([shown]): opens (or with false closes) the logic editor");
}

}  // namespace bw
