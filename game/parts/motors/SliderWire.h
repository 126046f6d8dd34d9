#pragma once
#include "game/parts/common/TorqueConnector.h"

namespace bw {

class SliderController;

/// The slider controller's side of the wire a player draws from its antenna: a press on the
/// antenna hands the pointer to the belt tool, and a release over another part's value handle
/// makes that handle's setting one of the slider's targets (the handle nearest the release).
class SliderWire : public TorqueConnector {
public:
    Ref<SliderController> slider;
    /// The line drawn from the antenna to the pointer while the wire is being drawn.
    Ref<Object> drawnWire;
    /// The part under the pointer now (null: none).
    Ref<Part> candidate;
    bool drawing = false;

    void SetHandlingConnection(bool on) override;
    void PartSelected(Part* p) override;
    void Update() override;
};

}  // namespace bw
