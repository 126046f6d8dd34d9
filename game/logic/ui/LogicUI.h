#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "game/records/LogicData.h"

namespace bw {

class Part;
class LuaHost;
class Scene;
class Texture;

/// One handle of a box: an input (a mounted switch, or a gate input) or an output (an antenna,
/// or the gate's output). `centre` is where it was last drawn (screen pixels, y up).
struct LogicHandle {
    /// The part's `pid` or the gate's `LogicId`.
    int ownerId = 0;
    bool gate = false;
    /// The switch or antenna position, or the gate's input/output number.
    int index = 0;
    /// The switch's or antenna's description (English; shown through the phrase table).
    std::string purposeText;
    Vector2 centre;
    float radius = 0;
};

/// A box drawn for a part or a gate; `min`/`size` as last drawn (screen pixels, y up).
struct LogicBoxUI {
    std::shared_ptr<LogicPartReference> partReference;         // a part's box
    std::shared_ptr<LogicAndOrReference> logicAndOrReference;  // a gate's box
    /// The part's name (English) and its library picture (may be null) for a part's box.
    std::string partName;
    std::shared_ptr<Texture> partIcon;
    std::vector<LogicHandle> ourInputs, ourOutputs;
    bool Grabbing = false;
    /// Its delete cross is shown.
    bool deleteShown = true;
    Vector2 buttonOffset;
    Vector2 min, size;

    int Id() const;
    bool IsGate() const { return logicAndOrReference != nullptr; }
    /// The box's upper left corner in fractions of the work area.
    Vector2 Anchor() const;
};

/// A connection line between two handles (either may be missing when its box is).
struct LogicConnectionUI {
    std::shared_ptr<LogicConnection> connection;
    const LogicHandle* output = nullptr;
    const LogicHandle* input = nullptr;
    Vector2 pointA, pointB;
    /// Its delete button is shown.
    bool deleteShown = true;
    bool On() const { return connection && connection->SendOn; }
};

/// The logic editor: a zoomable work area showing the logic graph as boxes and lines, rebuilt
/// from the graph's lists at the end of the frame after every change. Lines are drawn from an
/// output handle to an input handle; boxes move by their title. One per scene.
class LogicUI : public Component {
public:
    /// The live editor, or null.
    static LogicUI* instance;
    static constexpr float kMinScale = 1, kMaxScale = 4;

    /// Zoom: 1 shows the whole work area, up to 4 shows four times as much, smaller.
    float viewScale = 1;
    /// How far the content is moved within the work area (pixels, y up).
    Vector2 pan;
    /// The finder's list is shown.
    bool finderShown = false;
    /// The work area's rectangle as last drawn (screen pixels, y up); the pointer verbs' and the
    /// box moves' frame of reference.
    Vector2 areaMin, areaSize{1000, 600};
    /// The room a new box is given (pixels at zoom 1); the view sets it from its text size. A
    /// part's box takes `kBoxShare` of its width, the rest is the gap to the next.
    Vector2 cellSize{288, 176};
    static constexpr float kBoxShare = 15.f / 18;

    std::vector<LogicBoxUI> logicPartsList, logicAndOrList;
    std::vector<LogicConnectionUI> logicConnectionsList;

    /// The output a line is being drawn from, if any, and its free end (screen pixels, y up).
    std::optional<LogicHandle> connecting;
    Vector2 connectingEnd;

    /// Called with (this, true) while the editor is open, so the world ignores the pointer.
    std::function<void(const void*, bool)> suppressInputs;

    bool shown() const { return shown_; }
    /// Shows the editor scrolled to the top left and refreshes it.
    void Open();
    /// Opens the editor with `p` given a box (when it has inputs or outputs).
    void OpenFor(Part& p);
    void Close();

    /// Asks for a rebuild of the view at the end of this frame.
    void RefreshView();
    /// Rebuilds the view lists from the graph now.
    void Rebuild();
    /// Gives `p` a box (when it has none) and refreshes. New boxes take `FreeAnchor()`.
    bool AddPart(Part& p);
    /// A new gate, then a refresh.
    int AddAndOr();
    /// Where a new box goes: the first place of a grid of `cellSize` cells, from the upper left,
    /// that no box holds (in fractions of the work area), so new boxes never cover each other.
    Vector2 FreeAnchor() const;
    bool IsPartControlled(const Part& p) const;
    /// The handle drawn for output `oid` of part or gate `pid` (the last part box wins), or null.
    const LogicHandle* FindOutputHandle(int pid, int oid) const;
    const LogicHandle* FindInputHandle(int pid, int iid) const;
    /// Starts a line from this output handle.
    void NewOutputConnection(const LogicHandle& output);
    /// The drawn line ends on `input`: connects it (of the type its two ends make) and refreshes.
    /// True when a connection was added. The line being drawn goes either way.
    bool ReleaseHandle(const LogicHandle& input);
    /// The pointer was let go at `at` (screen pixels, y up): on an input handle the connection is
    /// made first, then the line being drawn goes.
    bool ReleaseAt(Vector2 at);
    /// Sets a gate's kind (0 AND, 1 OR).
    void SetDropDownValue(int gateId, int d);
    /// Removes a box with its connections, or one connection.
    void RemoveBox(const LogicBoxUI& box);
    void RemoveLine(const LogicConnectionUI& line);
    /// Shows or hides the delete button of a box (and of the lines at it) or of a line.
    void ShowDelete(LogicBoxUI& box, bool s);
    void ShowDelete(LogicConnectionUI& line, bool s);
    /// Hides every delete button; a refresh shows them again.
    void HideDeletes();
    /// Grabbing a box by the pointer at `at` (screen pixels, y up); moving it while held.
    void SetGrab(LogicBoxUI& box, bool s, Vector2 at);
    void DragGrabbed(Vector2 at);
    /// Mouse wheel notches (positive away from the player) and pinch change (pixels).
    void Zoom(float wheel, float pinch = 0);
    /// The same, keeping the content under the pointer at `about` (screen pixels, y up) in place.
    void ZoomAt(float wheel, float pinch, Vector2 about);
    /// Wheel notches not yet applied: the view eases them in over a few frames.
    float pendingWheel = 0;
    /// The part's library picture (its own when it has one), or null.
    static std::shared_ptr<Texture> PartIcon(const Part& p);
    /// The parts of the world with a mounted switch or an antenna, in world order.
    std::vector<Part*> FinderParts() const;

    /// Where a box's upper left corner is drawn for an anchor (screen pixels, y up).
    Vector2 AnchorToScreen(Vector2 anchor) const;
    Vector2 ScreenToAnchor(Vector2 at) const;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    ~LogicUI() override;

private:
    LogicBoxUI* Grabbed();
    bool shown_ = false;
    bool refreshPending_ = false;
};

/// Puts the logic editor into the scene with its entry in the menu; returns it.
LogicUI* BuildLogicUI(Scene& scene);
/// `logic_view`: the editor's boxes, handles and lines as drawn.
void RegisterLogicUIVerbs(LuaHost& lua);

}  // namespace bw
