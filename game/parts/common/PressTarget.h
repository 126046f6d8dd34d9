#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace bw {

class Object;

/// What a press of the pointer on one of a part's colliders does, said by the part kind itself:
/// the editor asks the targets above the collider it hit and knows no tags, handles or switches.
/// A target either acts at once (a switch toggles) or hands the pointer to a tool for the rest of
/// the press (a torque handle starts drawing a belt).
class PressTarget : public Component {
public:
    /// Whether a press on `hit` (this target's object or one below it) is meant for this target.
    virtual bool TakesPressOn(const Object& hit) const = 0;
    /// The tool (its console name, e.g. "torque") the pointer belongs to while the press lasts;
    /// empty when the target acts at once in `Pressed`.
    virtual std::string PressTool() const { return {}; }
    /// The player pressed on the target.
    virtual void Pressed() {}
    /// The press that handed the pointer to `PressTool` ended.
    virtual void Released() {}

    /// The first target on `hit` or its parents that takes a press on it, or null.
    static PressTarget* Find(const Object& hit);
};

}  // namespace bw
