/*
 * Shows the logic graph as boxes and lines and turns pointer actions into changes of that graph.
 * The graph is the source: the lists here are a view rebuilt from it, and edits go to the graph
 * first, then to the history, then mark the view stale. `LateUpdate` does the pending rebuild, so
 * boxes stay in place while an action is still using them. Boxes are built before lines, because a
 * line points at handles inside them. Positions are stored as anchors, fractions of the area, and
 * converted to screen points through the shared pan and scale.
 */
#include "game/logic/ui/LogicUI.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/history/SimulationControlUI.h"
#include "game/library/PartTemplate.h"
#include "game/library/PartsLibrary.h"
#include "game/logic/Antenna.h"
#include "game/logic/LogicController.h"
#include "game/logic/Switch.h"
#include "game/shell/CanvasController.h"

namespace bw {

LogicUI* LogicUI::instance = nullptr;

namespace {

void Edited() {
    if (auto* sim = SimulationControlUI::instance) sim->AddSave();
}

// A part waiting to be destroyed can still be found by id, but counts as gone here, so it gets no
// box.
Part* LivePart(int pid) {
    Part* p = WorldController::instance ? WorldController::instance->GetPartById(pid) : nullptr;
    if (!p || !p->object() || p->object()->destroyPending()) return nullptr;
    return p;
}

// A record without a stored position is drawn at the default place for new boxes.
Vector2 Position(const std::shared_ptr<SerializableVector2>& p) {
    return p ? Vector2{p->x, p->y} : Vector2{LogicController::kNewBoxX, LogicController::kNewBoxY};
}

// The edge counts as a hit: with radius 5, an offset of (3, 4) gives 25 <= 25. A handle whose
// radius is 0 cannot be hit, not even at its centre.
bool Inside(const LogicHandle& h, Vector2 at) {
    float dx = at.x - h.centre.x, dy = at.y - h.centre.y;
    return h.radius > 0 && dx * dx + dy * dy <= h.radius * h.radius;
}

}  // namespace

// Gates and parts answer with ids of their own records. 0 stands for a box with neither, and
// `Rebuild` also reads 0 as "no box held".
int LogicBoxUI::Id() const {
    if (logicAndOrReference) return logicAndOrReference->LogicId;
    return partReference ? partReference->PartId : 0;
}

Vector2 LogicBoxUI::Anchor() const {
    return Position(logicAndOrReference ? logicAndOrReference->AnchoredPosition
                    : partReference     ? partReference->AnchoredPosition
                                        : nullptr);
}

void LogicUI::Awake() {
    instance = this;
    // The hooks are set only here, so the graph has to exist before this component wakes;
    // otherwise graph changes would not refresh the view.
    if (auto* g = LogicController::instance) {
        // The editor follows every change of the graph, whoever made it.
        auto before = g->changed;
        // The earlier listener is kept and runs first. The editor is looked up by `instance`
        // rather than captured, so the hook can outlive it.
        g->changed = [before] {
            if (before) before();
            if (auto* ui = LogicUI::instance) ui->RefreshView();
        };
        // New boxes, whoever adds them (the editor or a script), take a free place.
        g->newBoxPlace = [] {
            Vector2 at = LogicUI::instance
                             ? LogicUI::instance->FreeAnchor()
                             : Vector2{LogicController::kNewBoxX, LogicController::kNewBoxY};
            return SerializableVector2(at.x, at.y);
        };
    }
}

void LogicUI::OnDestroy() {
    // Clears the pointer only if it is still ours, so the end of one editor does not unhook
    // another that has taken its place.
    if (instance == this) instance = nullptr;
}

LogicUI::~LogicUI() {
    if (instance == this) instance = nullptr;
}

// Opening starts with no pan and no half-drawn line, but keeps the last zoom. A call while already
// open changes none of this.
void LogicUI::Open() {
    if (shown_) return;
    shown_ = true;
    pan = {};
    pendingWheel = 0;
    connecting.reset();
    if (auto* c = CanvasController::instance) c->HideItems();
    if (suppressInputs) suppressInputs(this, true);
    // Built at once instead of waiting for `LateUpdate`, so the boxes exist as soon as this
    // returns.
    Rebuild();
}

void LogicUI::OpenFor(Part& p) {
    Open();
    // A part with neither inputs nor outputs has nothing to connect: the editor opens, but no box
    // is added.
    if (!p.partSwitches.empty() || !p.partAntennas.empty()) AddPart(p);
}

// Lets go of a held box and a half-drawn line, so the next opening does not begin in the middle of
// a drag. Input and canvas items are given back in the reverse order of `Open`.
void LogicUI::Close() {
    if (!shown_) return;
    shown_ = false;
    finderShown = false;
    connecting.reset();
    for (auto* list : {&logicPartsList, &logicAndOrList})
        for (auto& b : *list) b.Grabbing = false;
    if (suppressInputs) suppressInputs(this, false);
    if (auto* c = CanvasController::instance) c->ShowItems();
}

// Only marks the view. Several changes in a frame cost one rebuild, and a caller's reference to a
// box in the lists, as in `RemoveBox`, stays valid until then.
void LogicUI::RefreshView() { refreshPending_ = true; }

void LogicUI::LateUpdate() {
    if (refreshPending_) Rebuild();
}

// Boxes are made anew, so state kept only on them is lost, except the grab, which is carried over
// by hand. Pointers to boxes or handles must not be kept across this call.
void LogicUI::Rebuild() {
    refreshPending_ = false;
    // A box being moved stays held through the rebuild.
    int grabbed = 0;
    // The kind is saved beside the id because gates and parts live in separate lists, and the held
    // box is looked for in just one of them.
    bool grabbedGate = false;
    Vector2 offset;
    if (LogicBoxUI* g = Grabbed()) {
        grabbed = g->Id();
        grabbedGate = g->IsGate();
        offset = g->buttonOffset;
    }
    // Lines go together with the boxes, since their handle pointers lead into the boxes' lists.
    logicConnectionsList.clear();
    logicPartsList.clear();
    logicAndOrList.clear();
    LogicController* graph = LogicController::instance;
    if (!graph) return;
    for (auto& gate : graph->AndOrList()) {
        LogicBoxUI b;
        b.logicAndOrReference = gate;
        // A gate has inputs 0 and 1 and the single output 0; connections refer to these numbers.
        for (int i = 0; i < 2; ++i) b.ourInputs.push_back({gate->LogicId, true, i, "", {}, 0});
        b.ourOutputs.push_back({gate->LogicId, true, 0, "", {}, 0});
        logicAndOrList.push_back(std::move(b));
    }
    for (auto& ref : graph->PartsList()) {
        Part* p = LivePart(ref->PartId);
        if (!p) continue;  // its part is gone: so is the box
        LogicBoxUI b;
        b.partReference = ref;
        b.partName = p->partData->PartName.value_or("");
        b.partIcon = PartIcon(*p);
        // A handle's index is its slot number. An empty slot still gets a handle, with no label,
        // so the ones after it keep the numbers that connections use.
        for (size_t i = 0; i < p->partSwitches.size(); ++i)
            b.ourInputs.push_back({ref->PartId,
                                   false,
                                   static_cast<int>(i),
                                   p->partSwitches[i] ? p->partSwitches[i]->description : "",
                                   {},
                                   0});
        for (size_t i = 0; i < p->partAntennas.size(); ++i)
            b.ourOutputs.push_back({ref->PartId,
                                    false,
                                    static_cast<int>(i),
                                    p->partAntennas[i] ? p->partAntennas[i]->description : "",
                                    {},
                                    0});
        logicPartsList.push_back(std::move(b));
    }
    // Resolved last, when the handles exist. An end whose box or slot is missing stays null, for
    // example when the part is gone, so users of a line must test both ends.
    for (auto& con : graph->ConnectionsList()) {
        LogicConnectionUI line;
        line.connection = con;
        line.output = FindOutputHandle(con->OutputPartID, con->OutputID);
        line.input = FindInputHandle(con->InputPartID, con->InputID);
        logicConnectionsList.push_back(line);
    }
    // If the held box is no longer in the graph, no box matches and the grab simply ends.
    if (grabbed)
        for (auto& b : grabbedGate ? logicAndOrList : logicPartsList)
            if (b.Id() == grabbed) {
                b.Grabbing = true;
                b.buttonOffset = offset;
            }
}

bool LogicUI::AddPart(Part& p) {
    LogicController* graph = LogicController::instance;
    // A refusal by the graph returns before the undo step, so the history gets no empty entry.
    if (!graph || !graph->AddPart(p)) return false;
    Edited();
    RefreshView();
    return true;
}

int LogicUI::AddAndOr() {
    LogicController* graph = LogicController::instance;
    auto gate = graph ? graph->AddAndOr() : nullptr;
    // 0 tells the caller that no gate was made.
    if (!gate) return 0;
    Edited();
    RefreshView();
    return gate->LogicId;
}

Vector2 LogicUI::FreeAnchor() const {
    // A place is a cell of the room a box takes, in as many columns as fit across the area,
    // going down; a box whose corner lies in a cell holds it.
    float cellW = cellSize.x / std::max(areaSize.x, 1.f),
          cellH = cellSize.y / std::max(areaSize.y, 1.f);
    // The last column's box has to fit; the gap after it may not.
    int columns = std::max(
        1,
        static_cast<int>((1 - LogicController::kNewBoxX - kBoxShare * cellW) / cellW + 1 + 1e-3f));
    std::vector<Vector2> held;
    if (LogicController* graph = LogicController::instance) {
        for (auto& g : graph->AndOrList()) held.push_back(Position(g->AnchoredPosition));
        for (auto& r : graph->PartsList()) held.push_back(Position(r->AnchoredPosition));
    }
    // The loop ends because a box blocks at most one cell: it must lie less than half a cell away
    // on both axes. With three boxes, the fourth cell is free at the latest.
    for (int k = 0;; ++k) {
        // Cells fill row by row: with 4 columns, k = 5 is column 1 of row 1. Anchors grow upwards,
        // so later rows subtract, and a crowded graph can reach below the area.
        Vector2 at{LogicController::kNewBoxX + static_cast<float>(k % columns) * cellW,
                   LogicController::kNewBoxY - static_cast<float>(k / columns) * cellH};
        bool taken = std::any_of(held.begin(), held.end(), [&](Vector2 h) {
            return std::abs(h.x - at.x) < cellW / 2 && std::abs(h.y - at.y) < cellH / 2;
        });
        if (!taken) return at;
    }
}

bool LogicUI::IsPartControlled(const Part& p) const {
    return LogicController::instance && LogicController::instance->IsPartAdded(p);
}

namespace {

// The search goes by id and slot, parts first. A part box with the id settles the result even when
// the slot is out of range: that gives null, and the gates are not tried.
const LogicHandle* FindHandle(const std::vector<LogicBoxUI>& parts,
                              const std::vector<LogicBoxUI>& gates, int pid, int id, bool output) {
    const LogicHandle* found = nullptr;
    bool boxFound = false;
    for (auto& b : parts)
        if (b.Id() == pid) {
            boxFound = true;
            auto& hs = output ? b.ourOutputs : b.ourInputs;
            found = id >= 0 && static_cast<size_t>(id) < hs.size() ? &hs[id] : nullptr;
        }
    if (boxFound) return found;
    for (auto& b : gates)
        if (b.Id() == pid) {
            auto& hs = output ? b.ourOutputs : b.ourInputs;
            return id >= 0 && static_cast<size_t>(id) < hs.size() ? &hs[id] : nullptr;
        }
    return nullptr;
}

}  // namespace

const LogicHandle* LogicUI::FindOutputHandle(int pid, int oid) const {
    return FindHandle(logicPartsList, logicAndOrList, pid, oid, true);
}

const LogicHandle* LogicUI::FindInputHandle(int pid, int iid) const {
    return FindHandle(logicPartsList, logicAndOrList, pid, iid, false);
}

// Keeps a copy of the handle, so a rebuild during the drag does not affect it. The loose end
// starts on the handle and the line has no length at first.
void LogicUI::NewOutputConnection(const LogicHandle& output) {
    connecting = output;
    connectingEnd = output.centre;
}

bool LogicUI::ReleaseHandle(const LogicHandle& input) {
    if (!connecting) return false;
    // Copied out before the reset, which would destroy it. The drag is over from here on, whether
    // or not the graph accepts the connection.
    LogicHandle out = *connecting;
    connecting.reset();
    LogicController* graph = LogicController::instance;
    if (!graph) return false;
    // The type follows from the two ends: a gate's output dropped on a part's input is
    // `AndOrToPart`.
    LogicConnectionType type =
        out.gate
            ? (input.gate ? LogicConnectionType::AndOrToAndOr : LogicConnectionType::AndOrToPart)
            : (input.gate ? LogicConnectionType::PartToAndOr : LogicConnectionType::PartToPart);
    // The input end comes first in this call although the line was drawn from the output; both
    // pairs are plain integers, so a swap would still compile.
    bool added = graph->AddConnection(input.ownerId, input.index, out.ownerId, out.index, type);
    if (added) Edited();
    RefreshView();
    return added;
}

bool LogicUI::ReleaseAt(Vector2 at) {
    if (!connecting) return false;
    // The handle under the pointer takes the line before the line goes.
    for (auto* list : {&logicPartsList, &logicAndOrList})
        for (auto& b : *list)
            for (auto& h : b.ourInputs)
                if (Inside(h, at)) {
                    // The copy makes the call independent of the box list that `h` refers into.
                    LogicHandle input = h;
                    return ReleaseHandle(input);
                }
    connecting.reset();
    return false;
}

void LogicUI::SetDropDownValue(int gateId, int d) {
    LogicController* graph = LogicController::instance;
    auto gate = graph ? graph->GetAndOrById(gateId) : nullptr;
    // Choosing the type the gate already has must not add an undo step.
    if (!gate || gate->Type == d) return;
    graph->SetGateType(gateId, d);
    Edited();
    RefreshView();
}

void LogicUI::RemoveBox(const LogicBoxUI& box) {
    LogicController* graph = LogicController::instance;
    if (!graph) return;
    // The box shares ownership of its record, so the record outlives its removal from the graph
    // until the view is rebuilt.
    bool removed = box.logicAndOrReference ? graph->RemoveReference(box.logicAndOrReference.get())
                   : box.partReference     ? graph->RemoveReference(box.partReference.get())
                                           : false;
    if (removed) Edited();
    RefreshView();
}

void LogicUI::RemoveLine(const LogicConnectionUI& line) {
    LogicController* graph = LogicController::instance;
    if (graph && line.connection && graph->RemoveConnection(line.connection.get())) Edited();
    RefreshView();
}

// Marks the box and the lines that start or end at it. Id and kind must both match, so a part's
// line is not marked for a gate with the same number.
void LogicUI::ShowDelete(LogicBoxUI& box, bool s) {
    box.deleteShown = s;
    for (auto& line : logicConnectionsList) {
        bool at =
            (line.output && line.output->ownerId == box.Id() &&
             line.output->gate == box.IsGate()) ||
            (line.input && line.input->ownerId == box.Id() && line.input->gate == box.IsGate());
        if (at) line.deleteShown = s;
    }
}

void LogicUI::ShowDelete(LogicConnectionUI& line, bool s) { line.deleteShown = s; }

void LogicUI::HideDeletes() {
    for (auto* list : {&logicPartsList, &logicAndOrList})
        for (auto& b : *list) b.deleteShown = false;
    for (auto& line : logicConnectionsList) line.deleteShown = false;
}

// The pointer leads into the box lists and is good only until the next rebuild.
LogicBoxUI* LogicUI::Grabbed() {
    for (auto* list : {&logicPartsList, &logicAndOrList})
        for (auto& b : *list)
            if (b.Grabbing) return &b;
    return nullptr;
}

void LogicUI::SetGrab(LogicBoxUI& box, bool s, Vector2 at) {
    if (s) {
        // The offset is the grip in anchor units. Pointer (0.5, 0.6) on a box at (0.4, 0.7) gives
        // (0.1, -0.1); moving the pointer to (0.6, 0.6) then puts the box at (0.5, 0.7), without a
        // jump at the start.
        Vector2 a = ScreenToAnchor(at), upper = box.Anchor();
        box.buttonOffset = {a.x - upper.x, a.y - upper.y};
        box.Grabbing = true;
        return;
    }
    // A release without a grab moves nothing and adds no undo step.
    if (!box.Grabbing) return;
    // The last move has to come before the flag is cleared, because `DragGrabbed` finds its box by
    // that flag. The whole drag becomes one undo step.
    DragGrabbed(at);
    box.Grabbing = false;
    Edited();
}

void LogicUI::DragGrabbed(Vector2 at) {
    LogicBoxUI* b = Grabbed();
    if (!b) return;
    Vector2 a = ScreenToAnchor(at);
    float x = a.x - b->buttonOffset.x, y = a.y - b->buttonOffset.y;
    Vector2 now = b->Anchor();
    if (now.x == x && now.y == y) return;
    if (b->logicAndOrReference)
        LogicController::UpdatePosition(*b->logicAndOrReference, x, y);
    else if (b->partReference)
        LogicController::UpdatePosition(*b->partReference, x, y);
}

// A pinch takes precedence over the wheel. Positive input lowers the scale, which enlarges the
// content because drawing divides by it: from 1.5, one wheel step or a pinch of 5 gives 1.4.
void LogicUI::Zoom(float wheel, float pinch) {
    float s = viewScale;
    if (pinch != 0)
        s -= pinch * 0.02f;
    else
        s -= wheel * 0.1f;
    // Must come before the clamp, which would let a NaN through and spoil later conversions.
    if (!std::isfinite(s)) s = viewScale;
    viewScale = std::clamp(s, kMinScale, kMaxScale);
}

void LogicUI::ZoomAt(float wheel, float pinch, Vector2 about) {
    // Taken before the scale changes; afterwards the same screen point would name another anchor.
    Vector2 held = ScreenToAnchor(about);
    Zoom(wheel, pinch);
    // The anchor under the pointer is drawn under it again.
    Vector2 now = AnchorToScreen(held);
    // Shifts by the drift the zoom caused: if the held point is now drawn at x 130 and the pointer
    // is at 100, the pan drops by 30.
    pan = {pan.x + about.x - now.x, pan.y + about.y - now.y};
}

// The part's own icon goes before its template's; without either the result is null, and the box
// has no picture.
std::shared_ptr<Texture> LogicUI::PartIcon(const Part& p) {
    if (p.partIcon) return p.partIcon;
    auto* lib = PartsLibrary::instance;
    const PartTemplate* t = lib ? lib->GetPrefab(p.partData->PartPrefab) : nullptr;
    return t ? t->Icon() : nullptr;
}

// Offers only live parts with at least one input or output, the same condition under which
// `OpenFor` adds a box.
std::vector<Part*> LogicUI::FinderParts() const {
    std::vector<Part*> out;
    if (!WorldController::instance) return out;
    for (Part* p : WorldController::instance->Parts())
        if (p && !p->object()->destroyPending() &&
            (!p->partSwitches.empty() || !p->partAntennas.empty()))
            out.push_back(p);
    return out;
}

Vector2 LogicUI::AnchorToScreen(Vector2 anchor) const {
    // Anchors count from the area's lower left; the content shrinks towards its upper left.
    float top = areaMin.y + areaSize.y;
    // In an area of 1000 by 500 at the origin, with no pan and scale 2, anchor (0.5, 0) lands at
    // (250, 250) and the top edge stays at 500.
    return {areaMin.x + pan.x + anchor.x * areaSize.x / viewScale,
            top + pan.y - (1 - anchor.y) * areaSize.y / viewScale};
}

// Inverse of `AnchorToScreen`: in the same area (250, 250) gives (0.5, 0) again. The lower bound
// of 1 avoids a division by zero while the area has no size.
Vector2 LogicUI::ScreenToAnchor(Vector2 at) const {
    float top = areaMin.y + areaSize.y;
    float w = std::max(areaSize.x, 1.f), h = std::max(areaSize.y, 1.f);
    return {(at.x - areaMin.x - pan.x) * viewScale / w, 1 - (top + pan.y - at.y) * viewScale / h};
}

}  // namespace bw
