#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace bw {

/// The kind of input an output is meant for; shown by the logic editor only.
enum class SignalFor : int32_t { Switch = 0, Slider = 1, Motor = 2 };

/// The output point of a part: one on/off signal that the part computes in its physics step and
/// the logic graph reads once per frame.
class Antenna : public Component {
public:
    /// The output signal; written by the owning part only.
    bool sendOn = false;
    /// The label of this output in the logic editor.
    std::string description;
    SignalFor _SignalFor = SignalFor::Switch;
};

}  // namespace bw
