#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/records/JointData.h"
#include "game/records/JointPartPair.h"

namespace bw {

class Part;
class Scene;

/// What parts and the world need from live joints. The joints subsystem installs its own
/// (hinges, handles, screw objects); until then joints exist as records only: a pair counts as
/// live while its record is in the world's `jointsDataList`, and its parts are found by id.
class JointLinks {
public:
    virtual ~JointLinks() = default;

    /// The joint of the pair still has its object.
    virtual bool HasLiveJoint(const JointPartPair& pair);
    /// The joint record holding the pair, or null.
    virtual std::shared_ptr<JointData> JointOf(const JointPartPair& pair);
    virtual Part* FirstPart(const JointPartPair& pair);
    virtual Part* SecondPart(const JointPartPair& pair);
    /// Shows or hides the joint's handles (paused: shown).
    virtual void ShowHandles(JointPartPair& /*pair*/, bool /*show*/) {}
    /// Destroys the hinge made for the pair.
    virtual void DestroyHinge(JointPartPair& /*pair*/) {}
    /// Tells the pair that one of its parts is gone.
    virtual void PartGone(JointPartPair& /*pair*/, Part& /*part*/) {}
    /// Destroys every hinge made for a joint record that leaves the world.
    virtual void DestroyJoint(JointData& /*joint*/) {}
    /// Builds a joint record that enters the world (screw object, hinges, links both ways).
    virtual void BuildJoint(Scene& scene, const std::shared_ptr<JointData>& joint);
    /// Tells every joint object to destroy itself (the world is cleared).
    virtual void DestroyAll(Scene& /*scene*/) {}
    /// Every joint object in the world: its record and the current position of its screw object,
    /// as a capture takes them. Base: each record of `jointsDataList` at its saved centre.
    virtual std::vector<std::pair<std::shared_ptr<JointData>, Vector3>> JointObjects(Scene& scene);
};

}  // namespace bw
