/*
 * Keeps ordered lists of part boxes, gates and connections, and turns them once per frame into
 * forced switches. A change to the lists ends in Changed, which marks the lookup tables stale. The
 * next evaluation has Resolve translate the identifiers into links_ and gateInputs_, then walks
 * the connections, storing each signal in SendOn for the gates to read. Those tables go by
 * position in the lists, so a list must not be reordered or shortened without Changed.
 */
#include "game/logic/LogicController.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/logic/Antenna.h"
#include "game/logic/Switch.h"

namespace bw {

LogicController* LogicController::instance = nullptr;

namespace {

template <class T>
T* At(const std::vector<Ref<T>>& list, int i) {
    if (i < 0 || static_cast<size_t>(i) >= list.size()) return nullptr;
    return list[static_cast<size_t>(i)].get();
}

bool HasSignals(const Part& p) {
    for (auto& s : p.partSwitches)
        if (s) return true;
    for (auto& a : p.partAntennas)
        if (a) return true;
    return false;
}

std::shared_ptr<SerializableVector2> StartPosition() {
    return std::make_shared<SerializableVector2>(LogicController::kNewBoxX,
                                                 LogicController::kNewBoxY);
}

std::shared_ptr<SerializableVector2> NewBoxPosition(const LogicController& graph) {
    if (graph.newBoxPlace) return std::make_shared<SerializableVector2>(graph.newBoxPlace());
    return StartPosition();
}

// The live parts by pid (the first wins, as a search would answer), built once per question
// that needs more than a handful of look-ups.
std::unordered_map<int, Part*> PartsByPid() {
    std::unordered_map<int, Part*> out;
    if (auto* w = WorldController::instance)
        for (Part* p : w->Parts())
            if (p->partData && !p->object()->destroyPending()) out.emplace(p->partData->pid, p);
    return out;
}

}  // namespace

void LogicController::Awake() {
    // A second graph destroys its own object and never takes the pointer; the tests in OnDestroy
    // and the destructor then keep it from clearing the first one's.
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void LogicController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

LogicController::~LogicController() {
    if (instance == this) instance = nullptr;
}

void LogicController::Update() {
    if (instance == this) Evaluate();
}

Part* LogicController::LivePart(int id) {
    auto* w = WorldController::instance;
    if (!w) return nullptr;
    for (Part* p : w->Parts())
        if (p->partData && p->partData->pid == id && !p->object()->destroyPending()) return p;
    return nullptr;
}

void LogicController::Changed() {
    // Set before the callback runs, so a callback that evaluates a gate gets rebuilt tables.
    dirty_ = true;
    if (changed) changed();
}

bool LogicController::AddPart(Part& p) {
    if (IsPartAdded(p) || !HasSignals(p) || !p.partData) return false;
    auto r = std::make_shared<LogicPartReference>();
    r->PartId = p.partData->pid;
    r->AnchoredPosition = NewBoxPosition(*this);
    parts_.push_back(std::move(r));
    Changed();
    return true;
}

bool LogicController::IsPartAdded(const Part& p) const {
    if (!p.partData) return false;
    int pid = p.partData->pid;
    return std::any_of(parts_.begin(), parts_.end(), [&](auto& r) { return r->PartId == pid; });
}

std::shared_ptr<LogicAndOrReference> LogicController::AddAndOr() {
    auto* w = WorldController::instance;
    if (!w) return nullptr;
    auto g = std::make_shared<LogicAndOrReference>();
    g->LogicId = w->GenerateUniqueID("AndOr");
    g->AnchoredPosition = NewBoxPosition(*this);
    g->Type = 0;
    g->IsOn = true;
    gates_.push_back(g);
    Changed();
    return g;
}

bool LogicController::AddConnection(int inputPartId, int inputId, int outputPartId, int outputId,
                                    LogicConnectionType connectionType) {
    // The type is not compared: the same four numbers with another connection type still count as
    // a duplicate.
    if (IsConnectionAdded(inputPartId, inputId, outputPartId, outputId)) return false;
    auto exists = [&](int id) { return GetAndOrById(id) || LivePart(id); };
    if (!exists(inputPartId) || !exists(outputPartId)) return false;
    auto c = std::make_shared<LogicConnection>();
    c->InputPartID = inputPartId;
    c->InputID = inputId;
    c->OutputPartID = outputPartId;
    c->OutputID = outputId;
    c->ConnectionType = connectionType;
    c->SendOn = false;
    connections_.push_back(std::move(c));
    Changed();
    return true;
}

bool LogicController::IsConnectionAdded(int inputPartId, int inputId, int outputPartId,
                                        int outputId) const {
    return std::any_of(connections_.begin(), connections_.end(), [&](auto& c) {
        return c->InputPartID == inputPartId && c->InputID == inputId &&
               c->OutputPartID == outputPartId && c->OutputID == outputId;
    });
}

bool LogicController::RemoveConnection(const LogicConnection* con) {
    auto it = std::find_if(connections_.begin(), connections_.end(),
                           [&](auto& c) { return c.get() == con; });
    if (it == connections_.end()) return false;
    connections_.erase(it);
    Changed();
    return true;
}

bool LogicController::RemoveConnection(int inputPartId, int inputId, int outputPartId,
                                       int outputId) {
    for (auto it = connections_.rbegin(); it != connections_.rend(); ++it) {
        const LogicConnection& c = **it;
        if (c.InputPartID == inputPartId && c.InputID == inputId &&
            c.OutputPartID == outputPartId && c.OutputID == outputId) {
            // base() of a reverse iterator points one element further on, so stepping once first
            // gives the element itself. With matches at 1 and 3, the one at 3 goes.
            connections_.erase(std::next(it).base());
            Changed();
            return true;
        }
    }
    return false;
}

// Keeps the order of the remaining connections, which is their evaluation order. Changed is left
// to the caller, which must call it when the answer is true, because links_ no longer lines up
// with the shortened list.
bool LogicController::DropConnectionsNaming(int id) {
    auto gone = std::remove_if(connections_.begin(), connections_.end(), [&](auto& c) {
        return c->InputPartID == id || c->OutputPartID == id;
    });
    bool any = gone != connections_.end();
    connections_.erase(gone, connections_.end());
    return any;
}

bool LogicController::RemoveReference(const LogicPartReference* ref) {
    auto it = std::find_if(parts_.begin(), parts_.end(), [&](auto& r) { return r.get() == ref; });
    if (it == parts_.end()) return false;
    DropConnectionsNaming((*it)->PartId);
    parts_.erase(it);
    Changed();
    return true;
}

bool LogicController::RemoveReference(const LogicAndOrReference* gate) {
    auto it = std::find_if(gates_.begin(), gates_.end(), [&](auto& g) { return g.get() == gate; });
    if (it == gates_.end()) return false;
    DropConnectionsNaming((*it)->LogicId);
    gates_.erase(it);
    Changed();
    return true;
}

void LogicController::RemoveReferenceToPart(const Part& p) {
    if (!p.partData) return;
    int pid = p.partData->pid;
    bool any = DropConnectionsNaming(pid);
    auto gone =
        std::remove_if(parts_.begin(), parts_.end(), [&](auto& r) { return r->PartId == pid; });
    any = any || gone != parts_.end();
    parts_.erase(gone, parts_.end());
    if (any) Changed();
}

std::shared_ptr<LogicAndOrReference> LogicController::GetAndOrById(int id) const {
    for (auto& g : gates_)
        if (g->LogicId == id) return g;
    return nullptr;
}

bool LogicController::SetGateType(int id, int type) {
    auto g = GetAndOrById(id);
    if (!g) return false;
    g->Type = type;
    Changed();
    return true;
}

void LogicController::UpdatePosition(LogicPartReference& ref, float x, float y) {
    ref.AnchoredPosition = std::make_shared<SerializableVector2>(x, y);
}

void LogicController::UpdatePosition(LogicAndOrReference& gate, float x, float y) {
    gate.AnchoredPosition = std::make_shared<SerializableVector2>(x, y);
}

void LogicController::Clear() {
    bool any = !parts_.empty() || !gates_.empty() || !connections_.empty();
    parts_.clear();
    gates_.clear();
    connections_.clear();
    if (any) Changed();
}

// Expects the world's parts to be in place already, because anything naming a pid not found now is
// dropped. Boxes and gates come before the connections, which are checked against the gate
// identifiers gathered here. One change is reported at the end, even for an empty graph.
void LogicController::Inherit(const LogicData& data) {
    parts_.clear();
    gates_.clear();
    connections_.clear();
    std::unordered_map<int, Part*> live = PartsByPid();

    std::unordered_set<int> referenced;
    for (auto& r : data.PartReferences) {
        if (!r) continue;
        auto it = live.find(r->PartId);
        if (it == live.end() || !HasSignals(*it->second)) continue;
        if (!referenced.insert(r->PartId).second) continue;  // one box per part
        auto copy = r->MakeCopy();
        if (!copy->AnchoredPosition) copy->AnchoredPosition = StartPosition();
        parts_.push_back(std::move(copy));
    }
    std::unordered_set<int> gateIds;
    for (auto& g : data.AndOrReferences) {
        if (!g || !gateIds.insert(g->LogicId).second) continue;
        auto copy = g->MakeCopy();
        if (!copy->AnchoredPosition) copy->AnchoredPosition = StartPosition();
        gates_.push_back(std::move(copy));
    }
    auto exists = [&](int id) { return gateIds.count(id) || live.count(id); };
    for (auto& c : data.Connections) {
        if (!c || !exists(c->InputPartID) || !exists(c->OutputPartID)) continue;
        if (IsConnectionAdded(c->InputPartID, c->InputID, c->OutputPartID, c->OutputID)) continue;
        connections_.push_back(c->MakeCopy());
    }
    Changed();
}

// Translates each connection's identifiers into gate positions or part references, so that walking
// the connections needs no search. With gates 7 and 9 in the list, a connection out of 9 gets
// outputGate 1. dirty_ is cleared first because the removal path sets it again through Changed and
// then runs another round.
void LogicController::Resolve() {
    dirty_ = false;
    std::unordered_map<int, size_t> gateAt;
    for (size_t g = 0; g < gates_.size(); ++g) gateAt.emplace(gates_[g]->LogicId, g);
    std::unordered_map<int, Part*> live;
    bool partsLooked = false;
    // A gate wins over a part with the same identifier. The table of parts is built at the first
    // identifier that is no gate, so a graph of gates alone never walks the world.
    auto find = [&](int id, int& gate, Ref<Part>& part) {
        if (auto it = gateAt.find(id); it != gateAt.end()) {
            gate = static_cast<int>(it->second);
            return true;
        }
        if (!partsLooked) {
            live = PartsByPid();
            partsLooked = true;
        }
        auto it = live.find(id);
        if (it == live.end()) return false;
        part = it->second;
        return true;
    };
    links_.assign(connections_.size(), Links{});
    gateInputs_.assign(gates_.size(), {});
    std::vector<size_t> missing;
    for (size_t i = 0; i < connections_.size(); ++i) {
        const LogicConnection& c = *connections_[i];
        Links& l = links_[i];
        bool out = find(c.OutputPartID, l.outputGate, l.outputPart);
        bool in = find(c.InputPartID, l.inputGate, l.inputPart);
        if (!out || !in) missing.push_back(i);
        // Indices arrive in rising order, which is what lets the last connection into an input win
        // in EvaluateGateAt.
        if (l.inputGate >= 0) gateInputs_[static_cast<size_t>(l.inputGate)].push_back(i);
    }
    // What is listed as missing gets erased from the back: with 1 and 3 missing, taking 1 first
    // would move the other to 2.
    if (missing.empty()) return;
    // A part that left without telling the graph: its connections go with it.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        connections_.erase(connections_.begin() + static_cast<std::ptrdiff_t>(*it));
    // Positions have shifted, so both tables are built again from the shorter list.
    Changed();
    Resolve();
}

// An input without a connection stays off, so an AND with one input wired gives off. If two
// connections reach input 0, the first on and the second off, input 0 ends off. Other input
// numbers are ignored.
bool LogicController::EvaluateGateAt(size_t gate) {
    bool input[2] = {false, false};
    for (size_t i : gateInputs_[gate]) {
        const LogicConnection& c = *connections_[i];
        if (c.InputID == 0 || c.InputID == 1) input[c.InputID] = c.SendOn;
    }
    LogicAndOrReference& g = *gates_[gate];
    if (g.Type == 1)
        g.IsOn = input[0] || input[1];
    else if (g.Type == 0)
        g.IsOn = input[0] && input[1];
    return g.IsOn;
}

bool LogicController::EvaluateGate(const LogicAndOrReference& gate) {
    if (dirty_) Resolve();
    for (size_t g = 0; g < gates_.size(); ++g)
        if (gates_[g].get() == &gate) return EvaluateGateAt(g);
    return gate.IsOn;
}

void LogicController::Evaluate() {
    if (dirty_) Resolve();
    // Ends found gone are only noted during the walk, since erasing here would shift connections_
    // against links_.
    std::vector<int> gone;
    for (size_t i = 0; i < connections_.size(); ++i) {
        LogicConnection& c = *connections_[i];
        const Links& l = links_[i];
        bool have = false, signal = false;
        if (l.outputGate >= 0) {
            // The gate is worked out from the signals stored at this moment. If its own connection
            // is at 0 and the one feeding it at 1, it sees the feeding signal of the previous
            // pass. A gate with no connection out of it is not evaluated here and keeps its IsOn.
            signal = EvaluateGateAt(static_cast<size_t>(l.outputGate));
            have = true;
        } else if (Part* p = l.outputPart.get()) {
            if (Antenna* a = At(p->partAntennas, c.OutputID)) {
                signal = a->sendOn;
                have = true;
            }
        } else {
            // Resolve found this end, so an empty reference means the part has left since.
            gone.push_back(c.OutputPartID);
            continue;
        }
        // An output position the part does not have carries nothing.
        c.SendOn = have && signal;
        if (l.inputGate >= 0) continue;
        Part* target = l.inputPart.get();
        if (!target) {
            gone.push_back(c.InputPartID);
            continue;
        }
        // Without an antenna at that position the switch is left alone, not forced off. The test
        // comes after the one for a lost target, so a part that has left is still noticed.
        if (!have) continue;
        // If several connections reach one switch, the call for the last in the list comes last.
        if (Switch* sw = At(target->partSwitches, c.InputID)) sw->ForceSwitch(signal);
    }
    bool any = false;
    // The call stands left of the || so that it runs for every identifier, even once any is true.
    for (int id : gone) any = DropConnectionsNaming(id) || any;
    if (any) Changed();
}

}  // namespace bw
