#pragma once
#include <array>
#include <memory>

#include "game/core/Part.h"
#include "game/parts/fields/FieldsSettings.h"

namespace bw {

class Collider2D;
class Object;

/// While its switch is on, pulls every part of the first material (metal) whose body is in its
/// reach toward itself, harder for heavier parts and weaker with distance, and is pulled back
/// as hard. Other materials are left alone.
class ElectroMagnet : public Part {
public:
    static constexpr std::array kSettingsRead = {FieldsSettings::kControlSwitch,
                                                 FieldsSettings::kPower, FieldsSettings::kFallOff};
    /// The material whose parts it pulls (metal, the first of the list).
    static constexpr int kPulledMaterial = 0;

    Ref<Switch> powerSwitch;
    bool magnetOn = false;
    /// The field's rings, shown and pulsing while on.
    Ref<Object> fieldTx;

    /// The pull on a part of `mass` kg at `offset` (part − magnet, units) for the settings: toward
    /// the magnet, zero when the distance or the fall-off is zero (no direction, no divisor).
    static Vector3 Pull(Vector3 offset, float mass, float power, float fallOff);

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    std::vector<std::pair<std::string, double>> LiveState() const override;
    void OnTriggerStay2D(Collider2D& other) override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;

private:
    int pulled_ = 0, pulling_ = 0;
    float force_ = 0, forcing_ = 0;
    float pulse_ = 0;
};

}  // namespace bw
