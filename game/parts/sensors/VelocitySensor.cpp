/*
 * Compares the first body's vertical velocity with the set threshold in each fixed step and stores
 * the result as the output, which the lamp and `LiveState` read back. The velocity is signed: with
 * a threshold of 0, mode 0 is on while rising and mode 1 while falling.
 */
#include "game/parts/sensors/VelocitySensor.h"

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "game/parts/sensors/SensorSettings.h"
#include "game/parts/switches/SignalMounts.h"

namespace bw {

void VelocitySensor::OnPartFixedStep() {
    const float* threshold = SettingValue(*this, SensorSettings::kTriggerVelocity);
    const float* mode = SettingValue(*this, SensorSettings::kSensorMode);
    Rigidbody2D* body = partBodies.empty() ? nullptr : partBodies[0].get();
    if (!mode || !threshold || !body) return;  // nothing to compare: the output stays
    float v = body->velocity().y;
    switch (static_cast<int>(*mode)) {
        case 0:
            SetOutput(*this, v > *threshold);
            break;
        case 1:
            SetOutput(*this, v < *threshold);
            break;
        // There is no tolerance: 0.001 against a threshold of 0 gives off.
        case 2:
            SetOutput(*this, v == *threshold);
            break;
        default:
            break;
    }
    // Runs for held outputs too, so the lamp still matches in mode 3.
    if (Object* lamp = signalOnMesh.get()) lamp->SetActive(Output(*this));
}

void VelocitySensor::RestoreFromData(std::shared_ptr<PartData> d) {
    RestoreSignalPart(*this, std::move(d), true);
}

std::vector<std::pair<std::string, double>> VelocitySensor::LiveState() const {
    return {{SensorSettings::State::kOn, Output(*this) ? 1 : 0}};
}

}  // namespace bw
