#pragma once
#include <array>
#include <memory>

#include "engine/math/Vector2.h"
#include "game/core/Part.h"
#include "game/parts/fields/BeamEffector.h"
#include "game/parts/fields/FieldsSettings.h"

namespace bw {

class MeshRenderer;
class Object;
class PartSetting;

/// The area of a gravity beam: every body in it falls with the beam's gravity scale, and its
/// part is left alone by the atmosphere rule until the body leaves again.
class GravityEffector : public BeamEffector {
public:
    /// Gravity scale given to the bodies inside.
    float UseGravity = 1;

    static void SetBodyGravity(Rigidbody2D& body, float g);

protected:
    void Hold(Rigidbody2D& body) override;
    void Release(Rigidbody2D& body) override;
};

/// Projects a column from its emitter in which bodies fall with the gravity scale "Gravity"
/// (-1 lifts them, 0 lets them float). The column grows out to "Beam Length" while the switch is
/// on and shrinks away when it is off; its pattern streams the way the gravity pulls.
class GravityBeam : public Part {
public:
    static constexpr std::array kSettingsRead = {
        FieldsSettings::kControlSwitch, FieldsSettings::kBeamLength, FieldsSettings::kBeamWidth,
        FieldsSettings::kGravity};

    std::shared_ptr<PartSetting> lengthSetting, widthSetting;
    /// The column: its area (with the effector) and picture.
    Ref<Object> beamTx;
    Ref<GravityEffector> gravityEffector;
    Ref<Switch> powerSwitch;
    Ref<MeshRenderer> beamMeshRenderer;
    /// The pattern's scroll.
    Vector2 offset;
    bool on = true;

    /// Widens the part by "Beam Width"; its switch keeps its size.
    void SetSize();
    /// `v` turned by `angle` degrees.
    static Vector2 RotateVector(Vector2 v, float angle);

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;

private:
    void CacheSettings();
};

}  // namespace bw
