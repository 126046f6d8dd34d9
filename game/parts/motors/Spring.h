#pragma once
#include <array>

#include "game/core/Part.h"
#include "game/parts/motors/MotorSettings.h"

namespace bw {

class SliderJoint2D;
class SpringJoint2D;

/// A plain spring between two plates; its stiffness is its template's. The coil is drawn from
/// the bottom plate to the top one every step.
class Spring : public Part {
public:
    static constexpr std::array<const char*, 0> kSettingsRead = {};

    Ref<Object> springMeshTransform;
    /// The ends the coil runs between (the top is the part's second body).
    Ref<Object> top, bottom;
    Ref<SpringJoint2D> springJoint;
    /// Keeps the plates facing each other along the part's up axis.
    Ref<SliderJoint2D> sliderJoint;

    /// The coil's length now, in the part's own units.
    float CoilLength() const;

    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartFixedStep() override;
};

}  // namespace bw
