#pragma once
#include <cstdint>

namespace bw {

/// Kind of a part setting; decides which fields carry meaning. Values are part of the file format.
enum class PartSettingType : int32_t {
    Float = 0,
    Boolean = 1,
    Switch = 2,
    Scaler = 3,
    Axis2D = 4,
    Reference = 5,
    Options = 6,
    Color = 7,
    Material = 8,
    JointSelect = 9,
};

}  // namespace bw
