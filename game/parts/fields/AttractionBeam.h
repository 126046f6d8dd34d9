#pragma once
#include <array>
#include <memory>
#include <vector>

#include "game/core/Part.h"
#include "game/parts/fields/BeamEffector.h"
#include "game/parts/fields/FieldsSettings.h"

namespace bw {

class MeshRenderer;
class Object;
class PartSetting;

/// The area of an attraction beam: bodies in it are weightless, heavily damped and drawn toward
/// the beam's emitter; leaving, they fall again.
class AttractionBeamEffector : public BeamEffector {
public:
    /// Drag while weightless in the beam, per second.
    static constexpr float kHeldDrag = 35;
    /// The pull, units/s² toward the emitter.
    float PullForce = 0.25f;

    /// Gravity scale `g` (drag kHeldDrag when it is 0, else none) and one pull toward the emitter.
    void SetBodyEffected(Rigidbody2D& body, float g);

protected:
    void Hold(Rigidbody2D& body) override;
    void Release(Rigidbody2D& body) override;
};

/// Projects a widening cone from its emitter that draws bodies in toward it, as big as "Beam
/// Length" while the switch is on and shrinking away when it is off.
class AttractionBeam : public Part {
public:
    static constexpr std::array kSettingsRead = {
        FieldsSettings::kControlSwitch, FieldsSettings::kBeamLength, FieldsSettings::kForce};

    std::shared_ptr<PartSetting> lengthSetting;
    Ref<AttractionBeamEffector> attractionBeamEffector;
    Ref<Switch> powerSwitch;
    /// The cone: its area (with the effector) and picture.
    Ref<Object> beamTx;
    Ref<MeshRenderer> beamMeshRenderer;
    bool on = true;

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;
};

}  // namespace bw
