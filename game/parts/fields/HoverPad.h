#pragma once
#include <array>

#include "engine/math/Color.h"
#include "game/core/Part.h"
#include "game/parts/fields/FieldsSettings.h"

namespace bw {

class MeshRenderer;

/// Floats over ground, water and parts: within "Hover Distance" of a surface straight below it,
/// it lifts itself (from "Hover Force" at the surface to nothing at that height, at most 1000 N
/// per surface), damps its vertical speed, lines up with the surface and pushes a part under it
/// down as hard as it lifts. Its glow reaches down to the surface while it is within reach.
class HoverPad : public Part {
public:
    static constexpr std::array kSettingsRead = {FieldsSettings::kControlSwitch,
                                                 FieldsSettings::kHoverForce,
                                                 FieldsSettings::kHoverDistance};
    /// The most lift one surface gives, newtons.
    static constexpr float kMaxLift = 1000;

    Ref<Switch> controlSwitch;
    /// The glow under the pad: shown within reach, its length the height above the surface.
    Ref<MeshRenderer> beamMeshRenderer;
    /// The glow's colour at the height of "Hover Distance" and right at the surface.
    Color beamFar{0.2f, 0.5f, 1.0f, 0.15f}, beamClose{0.5f, 0.95f, 1.0f, 0.75f};

    /// The lift at `dist` above a surface for `force` and `distance`: none at or beyond the
    /// distance, and none at all without one (a zero height divides nothing).
    static float Lift(float dist, float force, float distance);
    /// Turns `body` to `degrees` (the nearest way round) within the next step of `dt` through its
    /// angular velocity, so that its linear motion stays its own.
    static void TurnTo(Rigidbody2D& body, float degrees, float dt);

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;

private:
    void ShowBeam(bool show, float length, Color c);
    bool on_ = false;
    int hovering_ = 0;
    float height_ = -1;
    float lift_ = 0;
};

}  // namespace bw
