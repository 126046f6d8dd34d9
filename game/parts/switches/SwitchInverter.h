#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/Part.h"

namespace bw {

/// A switch whose output is the opposite of its input: on while its lever is off.
class SwitchInverter : public Part {
public:
    /// The mounted input switch (also `partSwitches[0]`) and the lamp lit while the output is on.
    Ref<Switch> ourSwitch;
    Ref<Object> signalOnTx;

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    bool RunsAtmosphereRule() const override { return false; }
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;
};

}  // namespace bw
