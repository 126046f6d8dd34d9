#pragma once
#include <array>

#include "engine/math/Vector2.h"
#include "game/core/Part.h"
#include "game/parts/fields/FieldsSettings.h"

namespace bw {

class Object;
class TargetJoint2D;

/// Holds its place in the air: switched on in play it keeps to the point where it was, upright,
/// and "Move Control" moves that point by "Move Speed" per step at full deflection. Off, it is
/// an ordinary body.
class HoverPoint : public Part {
public:
    static constexpr std::array kSettingsRead = {
        FieldsSettings::kControlSwitch, FieldsSettings::kMoveControl, FieldsSettings::kMoveSpeed};

    Ref<Switch> controlSwitch;
    /// Pulls body 0 toward `targetP`.
    Ref<TargetJoint2D> targetJoint2D;
    /// The held point, world units.
    Vector2 targetP;
    /// The glow that shows while it holds.
    Ref<Object> glowTx;

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;
};

}  // namespace bw
