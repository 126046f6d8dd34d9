#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/Part.h"

namespace bw {

/// Compares its main body's vertical velocity with the trigger velocity: on while greater
/// (mode 0), less (1) or exactly equal (2); mode 3 leaves the output as it is.
class VelocitySensor : public Part {
public:
    /// The lamp lit while the output is on.
    Ref<Object> signalOnMesh;

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartFixedStep() override;
};

}  // namespace bw
