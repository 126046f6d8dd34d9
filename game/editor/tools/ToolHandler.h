#pragma once
#include <vector>

#include "engine/math/Vector3.h"

namespace bw {

class ClickController;
class Collider2D;
class Part;
class Rigidbody2D;

/// What the point query under the pointer found, handed to the tool after it ran.
struct PointQuery {
    /// Bodies and colliders of the solid colliders that belong to a part, in query order.
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    /// Solid colliders under the point, parts or not.
    int solid = 0;
};

/// The press, drag and release behaviour of one tool mode. The editor runs the point query and
/// calls the tool in use at each step; what no tool takes (placing an armed part on empty space,
/// taking hold of the part hit) the editor does itself. Handlers keep no state of their own: what
/// lasts from press to release lives on the `ClickController`.
class ToolHandler {
public:
    virtual ~ToolHandler() = default;

    /// The world point the press acts on (the centred wheel snaps it to the part's centre).
    virtual Vector3 Aim(ClickController& /*cc*/, Vector3 P) { return P; }
    /// A collider under the point (triggers too), before the editor looks at it; may hand the
    /// pointer to another tool for the rest of the press.
    virtual void BeforeHit(ClickController& /*cc*/, Collider2D& /*c*/) {}
    /// A solid collider under the point and its part (null when it belongs to none).
    virtual void OnSolid(ClickController& /*cc*/, Collider2D& /*c*/, Part* /*part*/) {}
    /// After the editor looked at a collider; true ends the query: the tool took the press.
    virtual bool AfterHit(ClickController& /*cc*/, Collider2D& /*c*/) { return false; }
    /// After the query; true when the tool is done with the press, false lets the editor place an
    /// armed part on empty space or take hold of the part hit.
    virtual bool OnQueried(ClickController& /*cc*/, const PointQuery& /*q*/, Vector3 /*P*/,
                           bool /*pressed*/) {
        return false;
    }
    /// The library index of the shape this tool draws on empty space, or -1.
    virtual int EmptySpaceTemplate() const { return -1; }
    /// The query runs again at every drag of the pointer, not only at the press.
    virtual bool QueriesWhileDragging() const { return false; }
    /// The move tool's ways: a drag pans the view or pulls the part held, a quick tap opens the
    /// part's settings.
    virtual bool MovesAndHolds() const { return false; }
};

}  // namespace bw
