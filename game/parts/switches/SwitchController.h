#pragma once
#include <memory>

#include "game/core/Part.h"

namespace bw {

class Switch;

/// The plain switch part: a lever the player taps (or an on-screen button drives) and a lamp;
/// its output antenna carries the lever's state to the logic.
class SwitchController : public Part {
public:
    /// The mounted input switch (also `partSwitches[0]`).
    Ref<Switch> ourSwitch;

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    bool RunsAtmosphereRule() const override { return false; }

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;
};

}  // namespace bw
