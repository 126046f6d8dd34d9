#pragma once
#include "game/parts/common/TorqueConnector.h"

namespace bw {

class Engine;

/// The engine's side of the belt tool: a press on its torque handle hands the pointer to the
/// tool, which tells the engine what it is drawn to.
class EngineBelt : public TorqueConnector {
public:
    Ref<Engine> engine;
    /// The driven part's `pid` when the belt tool took the press (-1: none).
    int drivenAtPress = -1;

    void SetHandlingConnection(bool on) override;
    void PartSelected(Part* p) override;
};

}  // namespace bw
