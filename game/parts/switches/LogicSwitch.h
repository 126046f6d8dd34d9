#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/Part.h"

namespace bw {

/// A switch with two inputs whose output combines them: both on ("Logic Type" 0, AND) or
/// either on (any other value, OR).
class LogicSwitch : public Part {
public:
    Ref<Switch> ourSwitchA, ourSwitchB;
    /// The lamp lit while the output is on.
    Ref<Object> outputOnMesh;

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;
};

}  // namespace bw
