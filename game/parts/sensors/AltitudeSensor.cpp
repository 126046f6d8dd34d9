/*
 * Compares the first body's world height with the set altitude in each fixed step and stores the
 * result as the part's output, which the lamp and `LiveState` then read back. Both comparisons are
 * strict, so a height equal to the threshold turns the output off in either mode.
 */
#include "game/parts/sensors/AltitudeSensor.h"

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "game/parts/sensors/SensorSettings.h"
#include "game/parts/switches/SignalMounts.h"

namespace bw {

void AltitudeSensor::OnPartFixedStep() {
    const float* mode = SettingValue(*this, SensorSettings::kSensorMode);
    const float* threshold = SettingValue(*this, SensorSettings::kTriggerAltitude);
    Rigidbody2D* body = partBodies.empty() ? nullptr : partBodies[0].get();
    if (!mode || !threshold || !body) return;  // nothing to compare: the output stays
    float height = body->position().y;
    switch (static_cast<int>(*mode)) {
        case 0:
            SetOutput(*this, height > *threshold);
            break;
        case 1:
            SetOutput(*this, height < *threshold);
            break;
        // A mode other than 0 or 1 keeps the last output.
        default:
            break;
    }
    if (Object* lamp = signalOnMesh.get()) lamp->SetActive(Output(*this));
}

void AltitudeSensor::RestoreFromData(std::shared_ptr<PartData> d) {
    RestoreSignalPart(*this, std::move(d), false);
}

std::vector<std::pair<std::string, double>> AltitudeSensor::LiveState() const {
    return {{SensorSettings::State::kOn, Output(*this) ? 1 : 0}};
}

}  // namespace bw
