/*
 * Creates the logic graph once, ties it to the world and the simulation control through callbacks,
 * and offers it to scripts as verbs. The callbacks carry loading, part removal, clearing and the
 * reading of the lists. An editing verb checks its arguments and throws on bad ones, then calls
 * the controller, and adds a save step only after the controller accepted the edit. Callbacks and
 * verbs look the graph up when they run, so they hold no pointer to it.
 */
#include "game/logic/LogicGraphScene.h"

#include <lua.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/script/LuaHost.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/history/SimulationControlUI.h"
#include "game/logic/LogicController.h"
#include "game/logic/LogicGraphScene.h"

namespace bw {

namespace {

LogicController& Graph() {
    if (!LogicController::instance) throw std::runtime_error("no logic graph in this scene");
    return *LogicController::instance;
}

const char* TypeName(LogicConnectionType t) {
    switch (t) {
        case LogicConnectionType::PartToPart:
            return "PartToPart";
        case LogicConnectionType::PartToAndOr:
            return "PartToAndOr";
        case LogicConnectionType::AndOrToPart:
            return "AndOrToPart";
        case LogicConnectionType::AndOrToAndOr:
            return "AndOrToAndOr";
    }
    // Reached for a stored number that matches no named value.
    return "?";
}

// A null position record reads as (0, 0).
nlohmann::json Position(const std::shared_ptr<SerializableVector2>& p) {
    return {{"x", p ? p->x : 0.f}, {"y", p ? p->y : 0.f}};
}

void Edited() {
    if (auto* sim = SimulationControlUI::instance) sim->AddSave();
}

// One end of a connection named by a script: a part (with its antenna or switch at `pos`) or a
// gate (output 0, inputs 0 and 1). Positions that name nothing are refused here; the graph
// itself keeps such connections from files, where they force nothing.
struct End {
    Part* part = nullptr;
    bool gate = false;
};

// Looks for a gate first, as Resolve does, so an identifier shared with a part means the gate. On
// return exactly one of part and gate is set. Positions count from 0: a part with two antennas
// accepts outputs 0 and 1 and refuses 2.
End Find(int id, int pos, bool output) {
    End e;
    const char* what = output ? "output" : "input";
    if (Graph().GetAndOrById(id)) {
        e.gate = true;
        if (output ? pos != 0 : (pos != 0 && pos != 1))
            throw std::runtime_error("gate " + std::to_string(id) + " has no " + what + " " +
                                     std::to_string(pos));
        return e;
    }
    e.part = WorldController::instance ? WorldController::instance->GetPartById(id) : nullptr;
    if (!e.part) throw std::runtime_error("no part or gate " + std::to_string(id));
    size_t n = output ? e.part->partAntennas.size() : e.part->partSwitches.size();
    if (pos < 0 || static_cast<size_t>(pos) >= n)
        throw std::runtime_error("part " + std::to_string(id) + " has no " +
                                 (output ? "antenna " : "switch ") + std::to_string(pos));
    return e;
}

}  // namespace

// Call it once the world and the simulation control exist. The callbacks are set only on what is
// there at that moment, and a later call returns the existing graph without setting them.
LogicController* BuildLogicGraph(Scene& scene) {
    if (LogicController::instance) return LogicController::instance;
    auto* graph = scene.CreateObject("Logic")->AddComponent<LogicController>();
    if (auto* w = WorldController::instance) {
        // The graph is looked up at each call because a captured pointer would outlive a destroyed
        // graph. Null data leaves the current graph as it is.
        w->takeLogic = [](std::shared_ptr<LogicData> d) {
            if (auto* g = LogicController::instance; g && d) g->Inherit(*d);
        };
        // RemoveReferenceToPart reads the identifier from the part's partData, so this has to run
        // before that is released.
        w->forgetPart = [](Part& p) {
            if (auto* g = LogicController::instance) g->RemoveReferenceToPart(p);
        };
        w->clearLogic = [] {
            if (auto* g = LogicController::instance) g->Clear();
        };
    }
    if (auto* sim = SimulationControlUI::instance)
        sim->logicLists = [] {
            LogicLists l;
            if (auto* g = LogicController::instance) {
                l.parts = g->PartsList();
                l.gates = g->AndOrList();
                l.connections = g->ConnectionsList();
            }
            return l;
        };
    return graph;
}

void RegisterLogicGraphVerbs(LuaHost& lua) {
    lua.Register(
        "logic",
        [](lua_State* L) {
            LogicController& g = Graph();
            // Made arrays explicitly: a default json value is null, so an empty graph would
            // otherwise answer null in place of empty lists.
            nlohmann::json parts = nlohmann::json::array(), gates = nlohmann::json::array(),
                           cons = nlohmann::json::array();
            for (auto& r : g.PartsList())
                parts.push_back({{"pid", r->PartId}, {"at", Position(r->AnchoredPosition)}});
            // A type other than 0 and 1 is given as its number in text, so 5 reads "5".
            for (auto& a : g.AndOrList())
                gates.push_back({{"id", a->LogicId},
                                 {"type", a->Type == 0   ? "AND"
                                          : a->Type == 1 ? "OR"
                                                         : std::to_string(a->Type)},
                                 {"on", a->IsOn},
                                 {"at", Position(a->AnchoredPosition)}});
            for (auto& c : g.ConnectionsList())
                cons.push_back({{"out", c->OutputPartID},
                                {"out_pos", c->OutputID},
                                {"in", c->InputPartID},
                                {"in_pos", c->InputID},
                                {"type", TypeName(c->ConnectionType)},
                                {"sendOn", c->SendOn}});
            lua::PushJson(
                L,
                nlohmann::json{{"parts", parts}, {"gates", gates}, {"connections", cons}}.dump());
            return 1;
        },
        "logic() -> {parts={{pid, at}}, gates={{id, type, on, at}}, connections={{out, out_pos, "
        "in, in_pos, type, sendOn}}}: the logic graph, connections in evaluation order");
    lua.Register(
        "logic_add_part",
        [](lua_State* L) {
            int pid = lua::Int(L, 1);
            Part* p =
                WorldController::instance ? WorldController::instance->GetPartById(pid) : nullptr;
            if (!p) throw std::runtime_error("no part " + std::to_string(pid));
            // Tested here because AddPart answers false for this case as well as for a box that
            // exists; the script gets an error for the one and false for the other.
            if (p->partSwitches.empty() && p->partAntennas.empty())
                throw std::runtime_error("part " + std::to_string(pid) +
                                         " has no switch or antenna");
            bool added = Graph().AddPart(*p);
            if (added) Edited();
            lua_pushboolean(L, added);
            return 1;
        },
        "logic_add_part(pid) -> whether the part was added to the logic graph (false: it was "
        "there already)");
    lua.Register(
        "logic_add_gate",
        [](lua_State* L) {
            auto gate = Graph().AddAndOr();
            if (!gate) throw std::runtime_error("no world to give the gate an identifier");
            Edited();
            lua_pushinteger(L, gate->LogicId);
            return 1;
        },
        "logic_add_gate() -> the identifier of a new AND gate");
    lua.Register(
        "logic_connect",
        [](lua_State* L) {
            int outId = lua::Int(L, 1), outPos = lua::Int(L, 2);
            int inId = lua::Int(L, 3), inPos = lua::Int(L, 4);
            LogicController& g = Graph();
            // Both ends are checked before anything is changed, so a bad position adds neither
            // boxes nor a connection.
            End out = Find(outId, outPos, true), in = Find(inId, inPos, false);
            // The kind follows from the ends alone: an antenna into a gate gives PartToAndOr.
            LogicConnectionType type = out.gate ? (in.gate ? LogicConnectionType::AndOrToAndOr
                                                           : LogicConnectionType::AndOrToPart)
                                                : (in.gate ? LogicConnectionType::PartToAndOr
                                                           : LogicConnectionType::PartToPart);
            // The editor shows a connection between boxes: the parts get theirs.
            bool any = false;
            // AddPart stands left of the || so that it runs for both parts. False is no error
            // here, as the box may exist already.
            if (out.part) any = g.AddPart(*out.part) || any;
            if (in.part) any = g.AddPart(*in.part) || any;
            // The controller takes the input end first, the verb the output end: logic_connect(12,
            // 0, 7, 1) becomes AddConnection(7, 1, 12, 0, type).
            bool added = g.AddConnection(inId, inPos, outId, outPos, type);
            // A new box counts as an edit even if the connection existed; boxes and connection
            // share one save step.
            if (added || any) Edited();
            lua_pushboolean(L, added);
            return 1;
        },
        "logic_connect(outId, outPos, inId, inPos) -> whether a connection was added (false: it "
        "exists already) from a part's antenna or a gate's output 0 to a part's switch or a "
        "gate's input 0 or 1");
    lua.Register(
        "logic_remove",
        [](lua_State* L) {
            LogicController& g = Graph();
            bool removed = false;
            // With four arguments one connection is meant, given output end first and turned round
            // for RemoveConnection. With fewer, only the first is read, as an identifier.
            if (lua_gettop(L) >= 4) {
                removed = g.RemoveConnection(lua::Int(L, 3), lua::Int(L, 4), lua::Int(L, 1),
                                             lua::Int(L, 2));
            } else {
                int id = lua::Int(L, 1);
                // The shared pointer keeps the gate alive while the controller erases its own.
                if (auto gate = g.GetAndOrById(id)) {
                    removed = g.RemoveReference(gate.get());
                } else {
                    for (auto& r : g.PartsList())
                        if (r->PartId == id) {
                            // This erases from the list being walked, which invalidates r, so the
                            // loop must end right after.
                            removed = g.RemoveReference(r.get());
                            break;
                        }
                }
            }
            if (removed) Edited();
            lua_pushboolean(L, removed);
            return 1;
        },
        "logic_remove(id) or logic_remove(outId, outPos, inId, inPos) -> whether anything went: "
        "a part's box or a gate with every connection into or out of it, or one connection");
    lua.Register(
        "logic_gate_type",
        [](lua_State* L) {
            int id = lua::Int(L, 1);
            std::string type = lua::String(L, 2);
            if (type != "AND" && type != "OR")
                throw std::runtime_error("a gate is \"AND\" or \"OR\", not \"" + type + "\"");
            if (!Graph().SetGateType(id, type == "AND" ? 0 : 1))
                throw std::runtime_error("no gate " + std::to_string(id));
            // Saved even when the gate already had this type, since SetGateType answers only
            // whether the gate exists.
            Edited();
            lua_pushboolean(L, 1);
            return 1;
        },
        "logic_gate_type(id, \"AND\"|\"OR\") -> true: sets what the gate combines with");
}

}  // namespace bw
