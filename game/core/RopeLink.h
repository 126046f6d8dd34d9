#pragma once
#include <memory>

#include "engine/scene/Component.h"
#include "game/records/RopeData.h"
#include "game/shell/PlayState.h"

namespace bw {

class Part;

/// A rope object tied to two parts, as far as the world and the parts need it: its record, the
/// play-state switch and being told that one of its parts is gone. The rope behaviour derives
/// from it; the base only draws a straight cord between its knot points.
class RopeLink : public Component {
public:
    /// The record this rope was built from (shared with the world's `ropesDataList`).
    std::shared_ptr<RopeData> data;
    Ref<Part> partA, partB;

    /// Builds the rope between the record's parts; logs "Missing 1 or more parts" and stays
    /// unbuilt when either is not in the world.
    virtual void BuildFromData(std::shared_ptr<RopeData> d);
    /// Follows its parts into play or pause.
    virtual void SetPlayState(PlayState /*state*/, bool /*saveOrInherit*/) {}
    /// One of its parts is being destroyed.
    virtual void PartGone(Part& p);
    /// Ends the rope for good: its record leaves the world's rope list and frees its identifier,
    /// it leaves its parts' rope lists and its object is destroyed. Every way a rope ends comes
    /// here, so an undo snapshot never finds a record whose rope is gone.
    void Remove();
    /// Keeps the cord on its knots.
    void LateUpdate() override;
};

}  // namespace bw
