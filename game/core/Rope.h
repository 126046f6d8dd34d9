#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "game/core/RopeLink.h"

namespace bw {

class Joint2D;
class LineRenderer;
class MeshRenderer;
class Rigidbody2D;

/// A finished rope of any kind: the joint its kind builds between the two tied bodies (a cord
/// that may go slack, a rigid bar, a band that only pulls, a spring), the cord drawn between the
/// knots every frame, and its own end when either body is gone.
class Rope : public RopeLink {
public:
    Ref<Rigidbody2D> body1, body2;
    /// The joint built for the kind (on body 1's object); none before both knots are tied.
    Ref<Joint2D> ropeJoint;
    bool setKnot1 = false, setKnot2 = false;
    /// The cord: a patterned strip from knot 1 to knot 2 (every kind but the spring, whose coil
    /// is the object's line), and the knot markers, shown on the plain rope only.
    Ref<MeshRenderer> cord_renderer, knot1_renderer, knot2_renderer;
    /// The current cord length, world units.
    float dist = 0;

    void BuildFromData(std::shared_ptr<RopeData> d) override;
    /// Parts tied by a rope share a play state.
    void SetPlayState(PlayState state, bool saveOrInherit) override;
    /// The record the rope was built from.
    const std::shared_ptr<RopeData>& GetData() const { return data; }
    /// Body 1 and body 2 (either null once gone).
    std::pair<Rigidbody2D*, Rigidbody2D*> GetBodies() const;
    /// A saw blade touched the cord: the rope lets go of its second part.
    void CutAt();
    /// With no part the rope leaves both parts' rope lists; with a part, the other part's list
    /// (the caller empties the part's own).
    void RemovePart(Part* part);

    /// Gives a cord the look of its kind: a thin rope, heavy chain, red band, stiff bar or coil.
    static void Dress(LineRenderer& line, RopeType type);
    /// The cord's width and tint for the kind.
    static float CordWidth(RopeType type);
    static Color CordColor(RopeType type);
    /// Whether the cord passes within `reach` of the world point (the erase tool's test).
    bool Touches(Vector2 p, float reach) const;
    /// The cord's points from k1 to k2 for the kind (a spring's coil zigzags between them).
    static std::vector<Vector3> CordPoints(RopeType type, Vector2 k1, Vector2 k2);

    void LateUpdate() override;
    void OnDestroy() override;

private:
    void SetupRope();
    void DressCord();
    void PlaceCord(Vector2 k1, Vector2 k2);
};

}  // namespace bw
