#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/Part.h"

namespace bw {

/// On while its main body is above (mode 0) or below (mode 1) the trigger altitude.
class AltitudeSensor : public Part {
public:
    /// The lamp lit while the output is on.
    Ref<Object> signalOnMesh;

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartFixedStep() override;
};

}  // namespace bw
