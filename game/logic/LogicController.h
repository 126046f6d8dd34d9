#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "game/records/LogicData.h"

namespace bw {

class Part;

/// The logic graph: parts (by identifier), AND/OR gates and the connections between a part's
/// antennas, the gates and other parts' mounted switches. Once per frame, in both play states,
/// the connections are evaluated in list order and the switches they reach are forced; so a
/// signal crosses a gate in the same frame only when the connection into the gate comes before
/// the one out of it. Every connection names ends that exist: additions naming a missing part or
/// gate are refused, a taken-over graph drops them, and a destroyed part takes every connection
/// naming it along. One per scene.
class LogicController : public Component {
public:
    /// The live graph, or null.
    static LogicController* instance;

    /// Where a new box starts in the logic editor (fractions of its area).
    static constexpr float kNewBoxX = 0.05f, kNewBoxY = 0.95f;

    /// The parts shown in the logic editor, in the order added.
    const std::vector<std::shared_ptr<LogicPartReference>>& PartsList() const { return parts_; }
    /// The gates, in the order added.
    const std::vector<std::shared_ptr<LogicAndOrReference>>& AndOrList() const { return gates_; }
    /// The connections in evaluation order (the order they were added).
    const std::vector<std::shared_ptr<LogicConnection>>& ConnectionsList() const {
        return connections_;
    }

    /// Runs after every change of the lists (an editor refreshes its view from it); not for the
    /// signals the evaluation writes.
    std::function<void()> changed;
    /// Where a new box goes (fractions of the editor's area); unset: the start position. The
    /// editor gives a place no box holds yet.
    std::function<SerializableVector2()> newBoxPlace;

    /// Adds a reference to `p` with its box at the start position. Refused (false) when one
    /// exists already or the part has neither a mounted switch nor an antenna.
    bool AddPart(Part& p);
    /// Some reference names `p`.
    bool IsPartAdded(const Part& p) const;
    /// A new AND gate (its output on until first evaluated) with a fresh "AndOr" identifier.
    std::shared_ptr<LogicAndOrReference> AddAndOr();
    /// Appends a connection (not yet carrying a signal). Refused (false) when the same four
    /// numbers are connected already, or an end names no part of the world and no gate.
    bool AddConnection(int inputPartId, int inputId, int outputPartId, int outputId,
                       LogicConnectionType connectionType);
    /// A connection with these four numbers exists.
    bool IsConnectionAdded(int inputPartId, int inputId, int outputPartId, int outputId) const;
    /// Removes this very connection; false when it is not in the list.
    bool RemoveConnection(const LogicConnection* con);
    /// Removes the last connection matching all four numbers; false when none does.
    bool RemoveConnection(int inputPartId, int inputId, int outputPartId, int outputId);
    /// Removes a part's box: every connection into or out of its part, then the reference.
    bool RemoveReference(const LogicPartReference* ref);
    /// Removes a gate: every connection into or out of it, then the gate. Its identifier is not
    /// handed out again in this run.
    bool RemoveReference(const LogicAndOrReference* gate);
    /// A part is being destroyed: every reference to it and every connection naming it go
    /// (connections without a reference too).
    void RemoveReferenceToPart(const Part& p);
    /// The first gate with this identifier, or null.
    std::shared_ptr<LogicAndOrReference> GetAndOrById(int id) const;
    /// Sets a gate's kind: 0 AND, 1 OR (other values keep its output as it is). False for no
    /// such gate.
    bool SetGateType(int id, int type);
    /// Moves a box in the logic editor (fractions of its area). The reference gets a new position
    /// record: undo steps that share the old one keep where the box was.
    static void UpdatePosition(LogicPartReference& ref, float x, float y);
    static void UpdatePosition(LogicAndOrReference& gate, float x, float y);
    /// Takes over a project's graph: copies of its references to parts that exist and carry a
    /// switch or an antenna (one per part), of its gates (one per identifier), and of its
    /// connections in order whose two ends exist (signals as stored). Null entries are skipped.
    void Inherit(const LogicData& data);
    /// Empties the graph (the world was cleared).
    void Clear();

    /// One evaluation of every connection in list order (what each frame runs).
    void Evaluate();
    /// Evaluates a gate from the signals its incoming connections carry now: inputs 0 and 1
    /// start off, the last connection into an input wins; returns its output.
    bool EvaluateGate(const LogicAndOrReference& gate);

    void Awake() override;
    /// Evaluates the graph.
    void Update() override;
    void OnDestroy() override;
    ~LogicController() override;

private:
    // What a connection's ends were found to be; rebuilt after every change.
    struct Links {
        Ref<Part> outputPart, inputPart;
        int outputGate = -1, inputGate = -1;  // positions in gates_
    };
    void Resolve();
    void Changed();
    /// Drops every connection with an end `id`; true when any went.
    bool DropConnectionsNaming(int id);
    bool EvaluateGateAt(size_t gate);
    /// A part of the world with pid `id` that is not on its way out, or null.
    static Part* LivePart(int id);

    std::vector<std::shared_ptr<LogicPartReference>> parts_;
    std::vector<std::shared_ptr<LogicAndOrReference>> gates_;
    std::vector<std::shared_ptr<LogicConnection>> connections_;
    std::vector<Links> links_;                     // parallel to connections_
    std::vector<std::vector<size_t>> gateInputs_;  // per gate: connections into it, in order
    bool dirty_ = true;
};

}  // namespace bw
